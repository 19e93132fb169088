// The displacement kinds on the sample battle's ground at 30 frames a
// second: each motion as positions by frame, the states, locks and layer
// each holds and gives back (at its end, when it is stopped early, when its
// unit dies on the way), walls that stop the unit, and the single actions
// that move their own unit.
#include "effects/DisplacementHighEffActions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <tuple>
#include <string>
#include <vector>

#include "actions/ActionManager.h"
#include "actions/MissileActionWorld_test.h"
#include "battle/GameManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TagManager.h"
#include "units/CrickTime.h"
#include "units/StateType.h"

namespace OmbrelClient::Character::test {
namespace {

using AM = ActionManager;

class DisplacementTest : public MissileWorld {
 protected:
  void TearDown() override {
    Battle::GameManager::SetGameState(Battle::GameState::Game_None);
    MissileWorld::TearDown();
  }
  // The kind's action: the dispatch for the kinds it starts, else the creator.
  std::shared_ptr<BaseAction> Start(const std::string& id, const std::vector<Unit>& targets, const Unit& caster) {
    Mark();
    const auto list = List(targets);
    if (id == "60005") return AM::Tow(id, list, caster);
    if (id == "60006") return AM::HookBack(id, list, caster);
    return AM::StartHighEffect(id, 1, list, caster, std::nullopt, nullptr, true);
  }
  static Vector3 Pos(const Unit& u) { return u->transform()->position(); }
  static int Layer(const Unit& u) { return u->gameObject()->layer(); }
  static int Named(const char* layer) { return engine::LayerMask::NameToLayer(layer); }
  static void Wall(Vector3 at, Vector3 size) {
    engine::GameObject::Create("wall")->transform()->set_position(at);
    engine::GameObject::Find("wall")->AddComponent<engine::BoxCollider>()->size = size;
  }
  // Frames until none of the unit's displacement states is held.
  int RunWhileHeld(const Unit& u, StateType s, const std::function<void()>& each = {}, int limit = 300) {
    return RunUntilFrame(
        [&] {
          if (!u->In(s)) return true;
          if (each) each();
          return false;
        },
        limit);
  }
  // Everything a displacement may hold is given back.
  static void ExpectReleased(const Unit& u, int layer) {
    for (StateType s : {StateType::JiFei, StateType::WeiYi, StateType::JiTui, StateType::QianYin})
      EXPECT_EQ(u->State(s).count, 0) << static_cast<int>(s);
    EXPECT_TRUE(u->isCanMove);
    EXPECT_TRUE(u->isCanAIControl);
    EXPECT_TRUE(u->isEnableActionHighEff);
    EXPECT_EQ(Layer(u), layer);
  }
};

TEST_F(DisplacementTest, KnockUpLiftsFor19StepsToItsTopAndLandsExactlyWhereItStarted) {
  auto caster = Hero("caster", {0, 0, 0});
  auto target = Hero("target", {3, 0, 2});
  const int layer = Layer(target);
  auto action = Start("60001", {target}, caster);
  ASSERT_TRUE(action);
  EXPECT_EQ(target->State(StateType::JiFei).count, 1) << "held from the start";
  EXPECT_FALSE(target->isCanMove);
  // Frame 1 is the routine's first step (it takes the base); every later
  // frame one step of 0.01 s; the 19th lands it.
  std::vector<float> heights;
  const int end = RunWhileHeld(target, StateType::JiFei, [&] {
    if (Frame() == 0) return;
    heights.push_back(std::round(Pos(target).y * 10) / 10);
    EXPECT_NEAR(Pos(target).x, 3, 1e-4);
    EXPECT_NEAR(Pos(target).z, 2, 1e-4);
  });
  EXPECT_EQ(end, 20);
  const std::vector<float> expected{0,   0.9, 1.7, 2.4, 3.0, 3.5, 3.9, 4.2, 4.4, 4.5,
                                    4.5, 4.4, 4.2, 3.9, 3.5, 3.0, 2.4, 1.7, 0.9};
  EXPECT_EQ(heights, expected);
  EXPECT_EQ(Pos(target), Vector3(3, 0, 2)) << "exactly on its start";
  ExpectReleased(target, layer);
  EXPECT_TRUE(action->isDestroyed()) << "the group ends with its last sub-action";
  // The lock's cool-downs still hold the unit until 1.5 s after the start.
  EXPECT_FALSE(target->CanMove());
  // (the unit's timers count from the frame after the start.)
  RunTo(46);
  EXPECT_FALSE(target->CanMove());
  EXPECT_GT(target->crickTime->waitCool, 0);
  RunTo(47);
  EXPECT_TRUE(target->CanMove());
}

TEST_F(DisplacementTest, DisplacementFollowsTheUnitsFacingUntilItsDistanceItsTimeAStunOrTheEnd) {
  struct Case {
    const char* name;
    const char* id;
    int stopAt;  // frame at which the stop is applied (0: none)
    bool stun;   // the stop: a stun, else the end of the battle
    int end;     // frame of the last step
  } cases[] = {
      // 0.2 a step: at least 3 from the start after 15 steps (frames 2..16).
      {"its distance", "60002", 0, false, 16},
      // 0.033 s a step: at least 0.5 s after 16 steps.
      {"its time", "60003", 0, false, 17},
      {"a stun on the way", "60003", 6, true, 6},
      {"the end of the battle", "60002", 9, false, 9},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto target = Hero(std::string("target") + std::to_string(n), {4.0f * n, 0, 0});
    ++n;
    const int layer = Layer(target);
    target->transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));  // facing +x
    const Vector3 start = Pos(target);
    auto action = Start(c.id, {target}, target);
    ASSERT_TRUE(action);
    EXPECT_EQ(Layer(target), Named("ChongZhuang"));
    EXPECT_FALSE(target->isEnableActionHighEff);
    std::vector<float> moved;  // distance from the start, by frame from frame 1
    const int end = RunWhileHeld(target, StateType::WeiYi, [&] {
      if (Frame() == 0) return;
      moved.push_back(Pos(target).x - start.x);
      EXPECT_NEAR(Pos(target).z, start.z, 1e-4) << "along the facing only";
      if (Frame() == c.stopAt - 1) {
        if (c.stun)
          target->State(StateType::YunXuan).Add();
        else
          Battle::GameManager::SetGameState(Battle::GameState::Game_Over);
      }
    });
    EXPECT_EQ(end, c.end);
    for (size_t i = 0; i < moved.size(); ++i) EXPECT_NEAR(moved[i], 0.2f * i, 1e-3) << "frame " << i + 1;
    // The last step moves, then ends; at the game's end the units' colliders
    // are off already, so that step moves nothing.
    const int steps = c.stopAt && !c.stun ? c.end - 2 : c.end - 1;
    EXPECT_NEAR(Pos(target).x - start.x, 0.2f * steps, 1e-3);
    if (c.stopAt && !c.stun) {
      // The game's end stops every unit by itself; the displacement gave back its own.
      EXPECT_EQ(target->State(StateType::WeiYi).count, 0);
      EXPECT_TRUE(target->isEnableActionHighEff);
      EXPECT_EQ(Layer(target), layer);
    } else {
      ExpectReleased(target, layer);
    }
    if (c.stun) target->State(StateType::YunXuan).Remove();
    Battle::GameManager::SetGameState(Battle::GameState::Game_None);
  }
}

TEST_F(DisplacementTest, AWallStopsTheDisplacedUnitAndAnUnlimitedDisplacementThatCannotGoOnEnds) {
  auto target = Hero("target", {0, 0, 0});
  const int layer = Layer(target);
  Wall({0, 1, 2}, {4, 4, 1});  // its near face at z 1.5
  auto action = Start("60002", {target}, target);
  const int end = RunWhileHeld(target, StateType::WeiYi);
  // Stopped at the wall (its face minus the unit's radius) well short of 3;
  // without a time limit it would hold the unit for ever.
  EXPECT_GT(end, 0);
  EXPECT_LT(end, 20);
  EXPECT_NEAR(Pos(target).z, 1.0f, 0.1f);
  ExpectReleased(target, layer);
}

TEST_F(DisplacementTest, NoMotionAsksTheNavigationMeshSoAUnitNearItsEdgeIsCarriedPastIt) {
  struct Case {
    const char* name;
    const char* id;
    float z;  // where it ends, as it would on the mesh
  } cases[] = {{"knock-back", "60004", 12.5f}, {"displacement", "60002", 11.5f}};
  // Walkable ground 20 by 20 around the origin: its edge at z 10.
  engine::NavMesh::Clear();
  engine::NavMesh::Add(engine::NavMeshData::FlatGround(0, 0, 20, 20));
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const float x = 4.0f * n++;
    auto caster = Hero(std::string("pusher") + c.name, {x, 0, 6});
    auto target = Hero(std::string("pushed") + c.name, {x, 0, 8.5f});
    engine::NavMeshHit hit;
    ASSERT_TRUE(engine::NavMesh::SamplePosition(Pos(target), hit, 0.5f, engine::NavMesh::AllAreas));
    Start(c.id, {target}, std::string(c.id) == "60004" ? caster : target);
    RunUntilFrame([&] { return !target->In(StateType::JiTui) && !target->In(StateType::WeiYi); });
    // (the displacement's last 0.2 step may go past its 3, summed in floats.)
    EXPECT_GE(Pos(target).z, c.z - 0.01f);
    EXPECT_LE(Pos(target).z, c.z + 0.21f);
    EXPECT_FALSE(engine::NavMesh::SamplePosition(Pos(target), hit, 0.5f, engine::NavMesh::AllAreas))
        << "left off the mesh";
  }
}

TEST_F(DisplacementTest, KnockBackPushesEveryTargetAlongTheCastersFacingAndAWallStopsOnlyTheUnit) {
  auto caster = Hero("caster", {0, 0, 0});  // facing +z
  auto left = Hero("left", {-3, 0, 1});
  auto right = Hero("right", {3, 0, -1});
  auto walled = Hero("walled", {8, 0, 0});
  Wall({8, 1, 2.5f}, {2, 4, 1});  // its near face at z 2
  const int layer = Layer(left);
  auto action = Start("60004", {left, right, walled}, caster);
  ASSERT_TRUE(action);
  EXPECT_EQ(left->State(StateType::JiTui).count, 1);
  EXPECT_FALSE(left->isCanMove);
  // The node runs 60 a second, then 1.2 times faster each frame, never past
  // the end point 4 ahead: 2 in frame 1, the last 2 in frame 2.
  std::vector<float> z;
  const int end = RunWhileHeld(left, StateType::JiTui, [&] { z.push_back(Pos(left).z); });
  EXPECT_EQ(end, 3);
  EXPECT_EQ(z, (std::vector<float>{1, 3, 5}));
  for (const auto& [unit, x, endZ] : {std::tuple{left, -3.0f, 5.0f}, std::tuple{right, 3.0f, 3.0f},
                                      std::tuple{walled, 8.0f, 1.5f}}) {
    SCOPED_TRACE(NameOf(unit));
    EXPECT_NEAR(Pos(unit).x, x, 1e-3);
    EXPECT_NEAR(Pos(unit).z, endZ, 0.1f);
    EXPECT_NEAR(Pos(unit).y, 0.1f, 1e-4) << "put down at 0.1";
    ExpectReleased(unit, layer);
  }
  EXPECT_TRUE(action->isDestroyed());
}

TEST_F(DisplacementTest, TowClosesItsFractionOfTheGapEachStepUntilWithinOneOfTheCaster) {
  auto caster = Hero("caster", {0, 0, 0});
  auto target = Hero("target", {0, 0, 10});
  const int layer = Layer(target);
  auto action = Start("60005", {target}, caster);
  ASSERT_TRUE(action);
  std::vector<float> gap;
  const int end = RunWhileHeld(target, StateType::QianYin, [&] { gap.push_back(Pos(target).z); });
  // One pull a frame from frame 0's routine start on, 0.01 s of the tow's
  // own count each; the sum of a hundred 0.01 falls short of 1, so 102 steps.
  EXPECT_EQ(end, 102);
  ASSERT_GT(gap.size(), 25u);
  float expected = 10;
  for (size_t i = 0; i < 20; ++i) {
    EXPECT_NEAR(gap[i], expected, 1e-3) << "frame " << i;
    expected *= 0.9f;
  }
  EXPECT_GT(Pos(target).z, 0.9f) << "no pull within 1 of the caster";
  EXPECT_LT(Pos(target).z, 1.0f);
  ExpectReleased(target, layer);
}

TEST_F(DisplacementTest, TowWithoutALiveCasterPullsNoMoreButLastsItsTime) {
  auto caster = Hero("caster", {0, 0, 0});
  auto target = Hero("target", {0, 0, 10});
  auto action = Start("60005", {target}, caster);
  RunTo(3);
  const float at = Pos(target).z;
  caster->set_isLive(false);
  const int end = RunWhileHeld(target, StateType::QianYin);
  EXPECT_EQ(end, 102);
  EXPECT_NEAR(Pos(target).z, at, 1e-4) << "no pull after the caster fell";
}

TEST_F(DisplacementTest, HookBackPullsAtItsSpeedOnItsOwnLayerAndSetsNoState) {
  auto caster = Hero("caster", {0, 0, 0});
  auto target = Hero("target", {0, 0, 10});
  const int layer = Layer(target);
  auto action = Start("60006", {target}, caster);
  ASSERT_TRUE(action);
  EXPECT_EQ(Layer(target), Named("ChongZhuang"));
  EXPECT_FALSE(target->isCanMove);
  std::vector<float> z;
  const int end = RunUntilFrame([&] {
    if (action->isDestroyed()) return true;
    z.push_back(Pos(target).z);
    return false;
  });
  // 0.1 × the start's frame time × 60 = 0.2 a step, one step a frame from
  // frame 1, 52 steps of 0.02 s of its own count (fifty 0.02 fall short of
  // 1); the pull stops once the gap is 1 or less (the last one starts from
  // just above 1, summed in floats).
  EXPECT_EQ(end, 52);
  for (size_t i = 0; i < 40; ++i) EXPECT_NEAR(z[i], 10 - 0.2f * i, 1e-3) << "frame " << i;
  EXPECT_NEAR(Pos(target).z, 0.8f, 1e-3);
  ExpectReleased(target, layer);
}

struct Early {
  const char* name;
  const char* id;
  std::optional<StateType> state;  // what the kind holds (hook back: its layer only)
  int stopAt;                      // a frame while it moves
};

TEST_F(DisplacementTest, StoppedEarlyOrWithItsUnitDeadEachKindGivesBackExactlyWhatItTook) {
  const Early kinds[] = {
      {"knock-up", "60001", StateType::JiFei, 6},   {"displacement", "60002", StateType::WeiYi, 6},
      {"knock-back", "60004", StateType::JiTui, 1}, {"tow", "60005", StateType::QianYin, 6},
      {"hook back", "60006", std::nullopt, 6},
  };
  auto caster = Hero("caster", {0, 0, 0});
  int n = 0;
  for (const auto& k : kinds)
    for (bool dies : {false, true}) {
      SCOPED_TRACE(std::string(k.name) + (dies ? ", its unit dies" : ", stopped"));
      auto target = Hero("t" + std::to_string(n), {4.0f * (n + 1), 0, -30});
      ++n;
      const int layer = Layer(target);
      auto action = Start(k.id, {target}, caster);
      ASSERT_TRUE(action);
      RunTo(k.stopAt);
      if (k.state) {
        EXPECT_EQ(target->State(*k.state).count, 1);
      }
      if (dies) {
        target->set_isLive(false);
        world.RunFrames(2);
        EXPECT_TRUE(action->isDestroyed()) << "a dead unit's motion ends at its next step";
      } else {
        action->Destroy();
      }
      ExpectReleased(target, layer);
      EXPECT_NEAR(Pos(target).y, k.state == StateType::JiTui ? 0.1f : 0.0f, 1e-4) << "on the ground";
      const Vector3 at = Pos(target);
      world.RunFrames(3);
      EXPECT_EQ(Pos(target), at) << "nothing moves it any more";
    }
}

TEST_F(DisplacementTest, AUnitAlreadyInTheStateOrInvincibleRefusesAndKeepsItsRunningEffect) {
  auto caster = Hero("caster", {0, 0, 0});
  auto target = Hero("target", {0, 0, 6});
  auto first = Start("60001", {target}, caster);
  world.RunFrames(4);
  const float y = Pos(target).y;
  auto second = Start("60001", {target}, caster);
  EXPECT_EQ(target->State(StateType::JiFei).count, 1) << "the second one took nothing";
  world.RunFrames(1);
  EXPECT_GT(Pos(target).y, y) << "the first one goes on";

  auto immune = Hero("immune", {4, 0, 6});
  immune->State(StateType::WuDi).Add();
  for (const char* id : {"60001", "60004", "60005", "60006"}) {
    SCOPED_TRACE(id);
    Start(id, {immune}, caster);
    EXPECT_EQ(Layer(immune), Layer(caster));
    EXPECT_TRUE(immune->isCanMove);
  }
  // Displacement is refused only by its own state.
  Start("60002", {immune}, immune);
  EXPECT_EQ(immune->State(StateType::WeiYi).count, 1);
}

TEST_F(DisplacementTest, FlyingKickClosesAThirdOfTheGapEachFrameAndEndsOnArrivalOrAtAWall) {
  struct Case {
    const char* name;
    bool wall;
    int end;
  } cases[] = {{"to its point", false, 9}, {"into a wall", true, 1}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const float x = 10.0f * n++;
    auto hero = Hero(std::string("kicker") + c.name, {x, 0, 0});
    const int layer = Layer(hero);
    if (c.wall) Wall({x, 1, 2.2f}, {2, 4, 1});
    Mark();
    auto kick = std::dynamic_pointer_cast<FlyingkickAction>(AM::Flyingkick("60007", hero, Vector3{x, 0, 6}));
    ASSERT_TRUE(kick);
    EXPECT_EQ(kick->speed, 10) << "set before its first step";
    EXPECT_EQ(Layer(hero), layer) << "the layer changes with the first step";
    std::vector<float> z;
    const int end = RunUntilFrame([&] {
      if (kick->isDestroyed()) return true;
      if (Frame() > 0) {
        EXPECT_EQ(Layer(hero), Named("ChongZhuang"));
        z.push_back(Pos(hero).z);
      }
      return false;
    });
    EXPECT_EQ(end, c.end);
    if (!c.wall) {
      float expected = 0;
      for (size_t i = 0; i < z.size(); ++i) {
        expected += (6 - expected) * 0.33f;
        EXPECT_NEAR(z[i], expected, 1e-3) << "frame " << i + 1;
      }
      EXPECT_NEAR(Pos(hero).z, 6, 0.165f);
    } else {
      EXPECT_LT(Pos(hero).z, 1.3f);
    }
    EXPECT_TRUE(kick->isReachedTarget);
    EXPECT_EQ(Layer(hero), layer);
  }
}

TEST_F(DisplacementTest, JumpRisesAndFallsToItsPointAndANearPointMovesOneUnitAlongTheFacing) {
  struct Case {
    const char* name;
    Vector3 point;
    Vector3 lands;  // horizontal position, within 0.5
  } cases[] = {
      {"a far point", {0, 0, 5}, {0, 0.1f, 5}},
      {"a near point", {0, 0, 0.4f}, {0, 0.1f, 1.4f}},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 off{20.0f * n++, 0, 0};
    auto hero = Hero(std::string("jumper") + c.name, off);
    Mark();
    auto jump = AM::Jump("60008", hero, off + c.point);
    ASSERT_TRUE(jump);
    std::vector<float> y;
    const int end = RunUntilFrame([&] {
      if (jump->isDestroyed()) return true;
      y.push_back(Pos(hero).y);
      return false;
    });
    ASSERT_GT(end, 0);
    EXPECT_NEAR(Pos(hero).y, 0.1f, 1e-4);
    EXPECT_NEAR(Pos(hero).x, off.x + c.lands.x, 0.5f);
    EXPECT_NEAR(Pos(hero).z, c.lands.z, 0.5f);
    if (c.point.z > 1) {
      // Up, then down: the highest point lies strictly inside the flight.
      const auto top = std::max_element(y.begin(), y.end()) - y.begin();
      EXPECT_GT(y[top], 0.5f);
      EXPECT_GT(top, 1);
      EXPECT_LT(top, static_cast<long>(y.size()) - 1);
    }
    EXPECT_FALSE(engine::GameObject::Find("repelGo")) << "its guide node is gone";
  }
  EXPECT_FALSE(AM::Jump("60008", Hero("nowhere", {50, 0, 0}), std::nullopt)) << "no point, no jump";
}

TEST_F(DisplacementTest, AKickOrAJumpEndedOnTheWayGivesBackItsLayerAndPutsItsUnitDown) {
  auto kicker = Hero("kicker", {0, 0, 0});
  const int layer = Layer(kicker);
  Mark();
  auto kick = AM::Flyingkick("60007", kicker, Vector3{0, 0, 6});
  RunTo(2);
  ASSERT_EQ(Layer(kicker), Named("ChongZhuang"));
  kick->Destroy();
  EXPECT_EQ(Layer(kicker), layer);
  const Vector3 kickedTo = Pos(kicker);
  world.RunFrames(3);
  EXPECT_EQ(Pos(kicker), kickedTo);

  // Without a character controller nothing can carry the unit: the kick ends
  // at its first step instead of stepping for ever.
  auto stuck = Hero("stuck", {-10, 0, 0});
  engine::DestroyImmediate(stuck->mcharacterController);
  Mark();
  auto still = AM::Flyingkick("60007", stuck, Vector3{-10, 0, 6});
  EXPECT_EQ(RunUntilFrame([&] { return still->isDestroyed(); }), 1);
  EXPECT_EQ(Pos(stuck), Vector3(-10, 0, 0));
  EXPECT_EQ(Layer(stuck), layer);

  auto jumper = Hero("jumper", {10, 0, 0});
  Mark();
  auto jump = AM::Jump("60008", jumper, Vector3{10, 0, 8});
  RunTo(8);
  ASSERT_GT(Pos(jumper).y, 0.5f) << "in the air";
  jump->Destroy();
  EXPECT_NEAR(Pos(jumper).y, 0.1f, 1e-4);
  const Vector3 jumpedTo = Pos(jumper);
  world.RunFrames(3);
  EXPECT_EQ(Pos(jumper), jumpedTo);
  EXPECT_FALSE(engine::GameObject::Find("repelGo")) << "its guide node is gone";
}

}  // namespace
}  // namespace OmbrelClient::Character::test
