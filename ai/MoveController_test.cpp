/*
 * Drives sample units through moves and turns and checks where they end up and which messages they
 * send. MoveWorld sets up the managers and spawns units; Bus records the chosen message kinds for
 * as long as it lives. Units update through the game state, so the tests that wait for a walk or a
 * turn set Game_Playing and put Game_None back at the end, since the state is not part of the
 * world they build. Tests that only look at what a command decides leave it alone.
 */
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ai/MoveController.h"
#include "battle/GameManager.h"
#include "config_data/AttrType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/bus/MobaMessageManager.h"
#include "core/tasks/Task.h"
#include "core/tasks/TaskManager.h"
#include "engine/data/ObjectFile.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "skills/HeroAttackController.h"
#include "testsupport/ClientWorld.h"
#include "units/DataManager.h"
#include "units/EntityFacadeForUnitComponentManager.h"
#include "units/Hero.h"
#include "units/UnitComponentManager.h"

namespace OmbrelClient::AI {
namespace {

using Character::AttrType;
using Character::Entity;
using Unit = engine::Ref<Entity>;
using engine::Vector3;

// The unit bus messages seen: (code, unit id, parameter as text).
struct Bus {
  struct Entry {
    int32_t code, unit;
    engine::Variant param;
  };
  std::vector<Entry> seen;
  std::vector<int32_t> codes;
  // One function object serves both AddListener and RemoveListener. It holds the address of this
  // Bus, so a Bus must stay where it was built.
  Message::MobaMessageFunc func{
      [this](const std::shared_ptr<Message::MobaMessage>& m) { seen.push_back({m->ID(), m->UnitID(), m->Param()}); }};
  explicit Bus(std::vector<int32_t> kinds) : codes(std::move(kinds)) {
    for (int32_t c : codes) Message::EntityMessageManager::AddListener(c, func);
  }
  // Without this, the messages of a later test would call into a Bus that is gone.
  ~Bus() {
    for (int32_t c : codes) Message::EntityMessageManager::RemoveListener(c, func);
  }
  size_t Count(int32_t k) const {
    size_t n = 0;
    for (const auto& e : seen) n += e.code == k;
    return n;
  }
};

void Give(const Unit& unit, AttrType attr, float value) {
  unit->data->SetProperty(Character::DataPoolType::CurrentData, static_cast<int32_t>(attr), value);
}

struct MoveWorld {
  test::ClientWorld world;
  int32_t nextId = 10;
  MoveWorld() {
    engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
    engine::GameObject::Create("GlobalObject")->AddComponent<Message::MobaMessageManager>();
  }
  // A sample unit, initialised, at the position, moving `speed` per second.
  engine::Ref<Character::Hero> Spawn(Vector3 at = {}, float speed = 3, const char* name = "SampleHero") {
    auto tpl = engine::ObjectFile::LoadTemplate(engine::test::World::SourceDir() + "/sample/templates/" + name +
                                                ".prefab.json");
    auto go = engine::Instantiate(tpl);
    go->transform()->set_position(at);
    auto unit = go->GetComponent<Character::Hero>();
    // Ids run from 11 and do not repeat within a world, which the slot test needs to tell who
    // holds a slot.
    unit->unique_id = ++nextId;
    if (!unit->atkController)
      unit->atkController = unit->FacadeUnitComponentManager()->AddUnitComponent<Skills::HeroAttackController>();
    unit->UnitInit();
    // Written after UnitInit, so the init cannot put another value over it.
    Give(unit, AttrType::MoveSpeed, speed);
    return unit;
  }
  // Runs frames (the units update through the game-state switch) until done.
  bool Until(const std::function<bool()>& done, int frames = 200) { return world.RunUntil(done, frames); }
};

TEST(MoveControllerTest, AMovingUnitGetsItsAgentAtInitBehindTheAIManager) {
  MoveWorld w;
  auto unit = w.Spawn();
  auto keys = unit->mUnitComponentManager->keys();
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.back(), "NavgationMeshAgent") << "appended during the init broadcast";
  auto at = [&](const char* k) { return std::find(keys.begin(), keys.end(), k) - keys.begin(); };
  EXPECT_LT(at("SkillManager"), at("MoveController"));
  EXPECT_LT(at("MoveController"), at("AIManager"));
  ASSERT_TRUE(unit->GetNavgationAgent());
  EXPECT_EQ(unit->GetNavgationAgent()->state(), NavgationMeshAgent::NavgationState::None);
  unit->UnitInit();  // a second init keeps the one agent
  EXPECT_EQ(unit->mUnitComponentManager->keys().size(), keys.size());
}

TEST(MoveControllerTest, MoveToPointWalksStraightToTheStopDistanceAndReportsStartAndEnd) {
  MoveWorld w;
  Battle::GameManager::SetGameState(Battle::GameState::Game_Playing);
  Bus bus({Message::EntityMessageType::Entity_Move_Start, Message::EntityMessageType::Entity_Move_End,
           Message::EntityMessageType::Entity_Control_Interrupt_Skill});
  auto unit = w.Spawn();
  unit->MoveToPoint(Vector3{6, 0, 0}, -1);
  EXPECT_TRUE(unit->isMoving());
  EXPECT_FALSE(unit->CheckReached());
  EXPECT_FLOAT_EQ(unit->GetNavgationAgent()->stopDistance(), 0.1f) << "-1 becomes 0.1";
  const int32_t start = engine::Time::frameCount();
  ASSERT_TRUE(w.Until([&] { return !unit->isMoving(); }));
  const int32_t frames = engine::Time::frameCount() - start;
  // 6 less the stop distance of 0.1 leaves 5.9 to walk, which at 3 per second takes just under 2
  // s, or 59 frames.
  EXPECT_NEAR(frames, 5.9 / 3 * 30, 2) << "at 3 per second on a 30 fps clock";
  const Vector3 p = unit->transform()->position();
  EXPECT_NEAR(p.x, 5.9f, 0.01f);
  EXPECT_NEAR(p.z, 0.0f, 1e-4f);
  EXPECT_GT(unit->transform()->forward().x, 0.99f) << "faces its way";
  EXPECT_FALSE(unit->CheckReached()) << "only a moving unit reaches";
  // One more frame, so that messages sent during the last step are delivered before they are
  // counted.
  w.world.RunFrames(1);
  EXPECT_EQ(bus.Count(Message::EntityMessageType::Entity_Move_Start), 1u);
  EXPECT_EQ(bus.Count(Message::EntityMessageType::Entity_Move_End), 1u);
  ASSERT_EQ(bus.Count(Message::EntityMessageType::Entity_Control_Interrupt_Skill), 2u);
  // Taken by position: the two interrupts must be the first messages seen, ahead of the move
  // start.
  EXPECT_EQ(bus.seen[0].param.ToString(), "3") << "a move interrupts with Force first";
  EXPECT_EQ(bus.seen[1].param.ToString(), "1") << "then the search with Initiative";
  Battle::GameManager::SetGameState(Battle::GameState::Game_None);
}

TEST(MoveControllerTest, MovesThatMayNotRunDoNothingAndInterruptNothing) {
  MoveWorld w;
  Bus bus({Message::EntityMessageType::Entity_Control_Interrupt_Skill, Message::EntityMessageType::Entity_Move_Start});
  auto unit = w.Spawn();
  auto other = w.Spawn({5, 0, 0});
  // The cases share one unit and undo what they change, so a later one is refused for its own
  // reason and not for a leftover.
  struct Case {
    const char* what;
    std::function<void()> act;
  } cases[] = {
      {"no point", [&] { unit->MoveToPoint(std::nullopt, 1); }},
      {"no target", [&] { unit->MoveToTarget(Unit(), 1); }},
      {"no node", [&] { unit->MoveToPoint(engine::Ref<engine::Transform>(), 1); }},
      {"cannot move", [&] {
         unit->SetCanMove(false);
         unit->MoveToPoint(Vector3{3, 0, 0}, 1);
         unit->MoveToTarget(other, 1);
         unit->SetCanMove(true);
       }},
      {"waiting", [&] {
         unit->SetWaitCool(5, true);
         unit->MoveToPoint(Vector3{3, 0, 0}, 1);
         unit->SetWaitCool(0, true);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    EXPECT_FALSE(unit->isMoving());
  }
  w.world.RunFrames(1);
  EXPECT_TRUE(bus.seen.empty());
}

TEST(MoveControllerTest, ANearbyMarkerStartsNothingAndAStopEndsOnce) {
  MoveWorld w;
  Bus bus({Message::EntityMessageType::Entity_Move_Start, Message::EntityMessageType::Entity_Move_End});
  auto unit = w.Spawn({1, 0, 1});
  unit->MoveToPoint(Vector3{1.1f, 5, 1.1f}, 0);  // 0.14 away on the ground
  // Nothing starts although the stop distance asked for is 0, and the height of 5 does not count
  // as distance.
  EXPECT_FALSE(unit->isMoving());
  auto agent = unit->GetNavgationAgent();
  agent->OnStop();
  agent->OnStop();  // the registry's second call in the same pass
  w.world.RunFrames(1);
  EXPECT_EQ(bus.Count(Message::EntityMessageType::Entity_Move_Start), 0u);
  EXPECT_EQ(bus.Count(Message::EntityMessageType::Entity_Move_End), 1u) << "a never-moved agent ends once";
}

TEST(MoveControllerTest, MoveToTargetUsesTheAttackRangeAndPicksTheKindByDistance) {
  MoveWorld w;
  auto unit = w.Spawn();
  Give(unit, AttrType::AttackRange, 2);
  // A distance below the stop distance plus 10 is near. With 2.5 the border is 12.5, so 12.4 is
  // near and 12.5 itself is far; with 3 it is 13, so 5 is near and 20 far. Near targets give a
  // stop distance of 0, because the walk goes right onto a slot.
  struct Case {
    float at, stop;
    float wantStop;
    DistanceToTargetType kind;
  } cases[] = {
      // Range 2 + the target's radius 0.5 = 2.5; near: onto a slot around the target.
      {12.4f, -1, 0, DistanceToTargetType::NearByTarget},
      {12.5f, -1, 2.5f, DistanceToTargetType::FarFromTarget},
      {20, 3, 3, DistanceToTargetType::FarFromTarget},
      {5, 3, 0, DistanceToTargetType::NearByTarget},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    auto target = w.Spawn({c.at, 0, 0});
    unit->MoveToTarget(target, c.stop);
    auto agent = unit->GetNavgationAgent();
    EXPECT_FLOAT_EQ(agent->stopDistance(), c.wantStop);
    EXPECT_EQ(agent->navKind(), c.kind);
    EXPECT_EQ(agent->mTarget().raw(), target.raw());
    // Ends the walk before its target is destroyed, so the next case does not begin with a move
    // toward a unit that is gone.
    unit->StopMove();
    engine::Destroy(target->gameObjectRef());
  }
}

TEST(MoveControllerTest, AFollowedTargetIsChasedWhereItGoes) {
  MoveWorld w;
  Battle::GameManager::SetGameState(Battle::GameState::Game_Playing);
  auto unit = w.Spawn({}, 6);
  auto target = w.Spawn({8, 0, 0}, 0);
  Give(unit, AttrType::AttackRange, 3);  // reach 3.5: the slots lie on a ring of radius 2.6
  unit->MoveToTarget(target, -1);
  EXPECT_EQ(unit->GetNavgationAgent()->navKind(), DistanceToTargetType::NearByTarget);
  // At 6 per second, five frames cover about 1 of the at least 5.4 to the ring, so the unit is
  // still walking when the target jumps.
  w.world.RunFrames(5);
  target->transform()->set_position({0, 0, 6});  // the marker goes with it
  w.world.RunFrames(1);
  // The agent's goal has moved along without a new request: it still lies 2.6 from the target's
  // new place.
  EXPECT_NEAR(Vector3::Distance(unit->GetNavgationAgent()->TargetPosition(), {0, 0, 6}), 2.6f, 1e-3f);
  unit->MoveToTarget(target, -1);  // as the AI asks again: a path to where the slot is now
  ASSERT_TRUE(w.Until([&] { return !unit->isMoving(); }));
  const Vector3 d = target->transform()->position() - unit->transform()->position();
  EXPECT_NEAR(std::sqrt(d.x * d.x + d.z * d.z), 2.6f, 0.01f) << "on its slot";
  const auto* ring = target->moveController()->mDestination->Ring(26);
  ASSERT_TRUE(ring);
  // Just one, though the unit asked twice: a repeated request must not leave an earlier slot
  // taken.
  EXPECT_EQ(std::count_if(ring->begin(), ring->end(), [&](const auto& p) { return p.takeupUID == unit->unique_id; }), 1);
  unit->MoveToPoint(Vector3{-5, 0, 0}, 1);
  // Looks for a holder of whatever id, so the slot must be free and not just handed to another
  // unit.
  EXPECT_EQ(std::count_if(ring->begin(), ring->end(), [](const auto& p) { return p.isTakeup; }), 0)
      << "turning elsewhere frees the slot";
  Battle::GameManager::SetGameState(Battle::GameState::Game_None);
}

TEST(MoveControllerTest, TurnsAreFastSmoothOrNone) {
  MoveWorld w;
  Battle::GameManager::SetGameState(Battle::GameState::Game_Playing);
  auto unit = w.Spawn();
  // Fast: at once, upright even toward a point above.
  EXPECT_FALSE(unit->TurnToTarget(Vector3{0, 5, -3}, true, false));
  EXPECT_NEAR(unit->transform()->forward().z, -1.0f, 1e-4f);
  EXPECT_NEAR(unit->transform()->forward().y, 0.0f, 1e-4f);
  // Nearly ahead, or on the unit's own ground spot: nothing to do.
  EXPECT_FALSE(unit->TurnToTarget(Vector3{0.2f, 0, -3}, false, false));
  // The point before lies about 4 degrees off the way the unit faces, well inside the limit; this
  // one is straight overhead and gives no direction.
  EXPECT_FALSE(unit->TurnToTarget(Vector3{0, 7, 0}, false, false));
  // Smooth: a task that turns over a few frames and holds the agent still.
  auto first = unit->TurnToTarget(Vector3{3, 0, 0}, false, false);
  // From -z to +x is a right angle, far past the limit, so a task has to start.
  ASSERT_TRUE(first);
  auto second = unit->TurnToTarget(Vector3{0, 0, 3}, false, false);
  ASSERT_TRUE(second);
  EXPECT_FALSE(first->Running()) << "a new turn stops the running one";
  ASSERT_TRUE(w.Until([&] { return !second->Running(); }, 30));
  // Asks for the general direction only, since a smooth turn is limited in time and may end short
  // of its goal.
  EXPECT_GT(unit->transform()->forward().z, 0.5f);
  unit->MoveToPoint(Vector3{0, 0, 5}, 0.1f);
  // Three frames at 3 per second give up to 0.3 of movement, enough to tell a released agent from
  // a held one.
  w.world.RunFrames(3);
  EXPECT_GT(unit->transform()->position().z, 0.0f) << "the agent moves again after the turn";
  unit->set_isLive(false);
  EXPECT_FALSE(unit->TurnToTarget(Vector3{-3, 0, 0}, true, false));
  // A fast turn toward -x would have brought z down to 0, so a z still above 0.5 shows that none
  // happened.
  EXPECT_GT(unit->transform()->forward().z, 0.5f) << "a dead unit does not turn";
  Battle::GameManager::SetGameState(Battle::GameState::Game_None);
}

TEST(MoveControllerTest, WithoutAnAgentTheDefaultsAnswer) {
  MoveWorld w;
  auto go = engine::GameObject::Create("still");
  go->transform()->set_position({1, 2, 3});
  auto unit = go->AddComponent<Character::CommonEntity>();  // not a moving unit: no agent
  unit->UnitInit();
  ASSERT_TRUE(unit->moveController());
  EXPECT_FALSE(unit->GetNavgationAgent());
  EXPECT_FALSE(unit->isMoving());
  // True without an agent, whereas a resting unit that has one answers false.
  EXPECT_TRUE(unit->CheckReached());
  EXPECT_TRUE(unit->IsPointWalkable({9, 9, 9}));
  EXPECT_EQ(unit->GetNearestWalkableNode({9, 9, 9}), (Vector3{1, 2, 3}));
  EXPECT_FALSE(unit->AssignNavTarget(unit, DistanceToTargetType::FarFromTarget));
  EXPECT_EQ(unit->GetTagsChange(), 0);
  EXPECT_FALSE(unit->moveController()->GetArroundPoint(unit));
  unit->MoveToPoint(Vector3{5, 0, 0}, 1);
  EXPECT_FALSE(unit->isMoving());
}

}  // namespace
}  // namespace OmbrelClient::AI
