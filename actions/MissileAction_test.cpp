// The plain missile on the simulated clock: its steps, its goal, its hit
// and end, the instant kind, the launch delay, a stop from outside, the
// damage relay, and how a target that dies or vanishes in flight is handled.
#include "actions/MissileAction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "actions/DamageAction.h"
#include "actions/LinkMissileAction.h"
#include "actions/MissileActionWorld_test.h"
#include "actions/PlayEffectAction.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Objects.h"

namespace OmbrelClient::Character::test {
namespace {

// At a step time of 0.033 s this is 0.33 units, and half of it, 0.165, is the arrival distance the
// tests check against.
constexpr float kStep = 10 * MissileAction::kStepTime;  // p1801 and p1803 fly at 10

// Each test launches through Fly, moves the clock frame by frame and reads what Journaled noted.
// Because a frame lasts 1/30 s (0.0333), just longer than a step's 0.033 s, a flying missile makes
// one step a frame, so frame numbers double as step counts.
class MissileTest : public MissileWorld {
 protected:
  // Marks before launching, so frame 1 is the missile's first frame whatever ran earlier in the
  // test. Target and point go in through the fill callback because Make plays the action before
  // returning, and setting them on the result would come too late for the launch.
  std::shared_ptr<Journaled<MissileAction>> Fly(const std::string& perform, const Unit& caster, const Unit& target,
                                                std::optional<Vector3> point = std::nullopt,
                                                const std::string& skill = "1801") {
    Mark();
    auto m = Make<MissileAction>(skill, perform, caster, [&](MissileAction& a) {
      a.targetUnit = target;
      a.targetPosition = point;
    });
    EXPECT_FALSE(m->isDestroyed()) << world.log().Dump();
    return m;
  }
  template <class T>
  static std::shared_ptr<T> Sub(const std::shared_ptr<MissileAction>& a) {
    for (auto& s : a->mActions)
      if (auto t = std::dynamic_pointer_cast<T>(s)) return t;
    return nullptr;
  }
};

TEST_F(MissileTest, FliesFixedStepsAtItsTargetsCentreHitsWithinHalfAStepAndEndsOneSecondLater) {
  auto hero = Hero("hero", {0, 0, 0});
  auto monster = Monster("monster", {0, 0, 5});
  // Skill 1303 channels its damage for 3 s: the missile's end is its own.
  auto m = Fly("p1801", hero, monster, std::nullopt, "1303");
  auto effect = m->mPlayEffectAction;
  ASSERT_TRUE(effect);
  const Vector3 launch = effect->transform()->position();
  EXPECT_TRUE(m->isActive());
  EXPECT_TRUE(m->before.empty()) << "the first step comes in the next frame";

  const int hit = RunUntilFrame([&] { return !journal.empty(); });
  ASSERT_GT(hit, 0) << world.log().Dump();
  EXPECT_EQ(Take(), Journal{"hit:monster@" + std::to_string(hit)});
  ASSERT_EQ(m->before.size(), static_cast<size_t>(hit)) << "one step a frame";
  ExpectNear(m->before[0], launch);
  const Vector3 goal = monster->GetCenter();
  // Starts at 1 because each length is measured between neighbouring notes; the notes are taken
  // before the moves, so before[i] is also where step i - 1 ended.
  for (size_t i = 1; i < m->before.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(Vector3::Distance(m->before[i], m->before[i - 1]), kStep, 1e-4);
    ExpectNear(m->goals[i], goal);
  }
  const float first = Vector3::Distance(launch, goal);
  // After n steps first - n * 0.33 is left, and the smallest n bringing that to 0.165 or less is
  // the hit frame. For a launch 5 units away, (5 - 0.165) / 0.33 = 14.65 gives 15: 14 steps leave
  // 0.38, 15 leave 0.05.
  EXPECT_EQ(hit, static_cast<int>(std::ceil((first - kStep / 2) / kStep))) << "the first step left at most 0.165";
  EXPECT_LE(m->distances.back(), kStep / 2);
  EXPECT_GT(m->distances[m->distances.size() - 2], kStep / 2);
  EXPECT_TRUE(m->isReachedTarget);
  EXPECT_FALSE(effect->isDestroyed()) << "a particle close time of 0.3 fades the effect";
  RunTo(hit + 10);
  EXPECT_TRUE(effect->isDestroyed()) << "faded out after 0.3 s";

  // 1 s is 30 frames, so looking at 29 and 31 brackets the end without depending on which side of
  // frame 30 the clock's rounding falls.
  RunTo(hit + 29);
  EXPECT_FALSE(m->isDestroyed());
  RunTo(hit + 31);
  EXPECT_TRUE(m->isDestroyed()) << "destroyed 1 s after the hit";
  EXPECT_TRUE(Take().empty()) << "one hit only";
}

TEST_F(MissileTest, TheMissileTakesTheEffectsPlaceInTheSceneAndCarriesIt) {
  // p1801 places its effect once at the caster's centre; p1851 parents it
  // under the caster's bone, so the missile moves into the bone's children.
  auto hero = Hero("hero", {2, 0, 1});
  auto monster = Monster("monster", {2, 0, 8});
  for (const char* perform : {"p1801", "p1851"}) {
    SCOPED_TRACE(perform);
    auto m = Fly(perform, hero, monster);
    auto effect = m->mPlayEffectAction;
    ASSERT_TRUE(effect);
    auto* effectNode = effect->transform();
    const Vector3 placed = effectNode->position();
    // Read now, since the first step hangs the effect under the missile, and this parent is the
    // one the missile must take over.
    auto parent = effectNode->parent();
    // Wherever the missile's node happens to be, it is placed, not offset.
    m->transform()->set_position({5, 5, 5});
    RunTo(1);
    ASSERT_EQ(m->before.size(), 1u);
    ExpectNear(m->before[0], placed);
    EXPECT_EQ(effectNode->parentRaw(), m->transform()) << "the effect rides on the missile";
    ExpectNear(effectNode->localPosition(), {});
    EXPECT_EQ(m->transform()->parentRaw(), parent.raw());
    m->Destroy();
  }
}

TEST_F(MissileTest, ItReAimsAtAMovingTargetEveryStep) {
  auto hero = Hero("hero", {0, 0, 0});
  auto monster = Monster("monster", {0, 0, 6});
  auto m = Fly("p1801", hero, monster);
  std::vector<Vector3> centres;
  // RunUntilFrame calls this before each frame, so centres[i] is noted just ahead of step i and
  // both lists share an index.
  const int hit = RunUntilFrame([&] {
    if (!journal.empty()) return true;
    // Runs sideways 0.1 a frame; the step of the next frame aims at where it is now.
    monster->mTransform()->set_position(monster->mTransform()->position() + Vector3{0.1f, 0, 0});
    centres.push_back(monster->GetCenter());
    return false;
  });
  ASSERT_GT(hit, 0);
  ASSERT_GE(centres.size(), m->goals.size());
  for (size_t i = 0; i < m->goals.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectNear(m->goals[i], centres[i]);
  }
  ASSERT_TRUE(m->hitAt);
  EXPECT_LE(Vector3::Distance(*m->hitAt, monster->GetCenter()), kStep / 2 + 0.1f);
  EXPECT_EQ(Take(), Journal{"hit:monster@" + std::to_string(hit)});
}

TEST_F(MissileTest, ATargetLostInFlightIsFlownAtWhereItWasLost) {
  // The point lies far to the side of the target, some 9 units from {0, 0, 8}, so a hit near one
  // goal can't be mistaken for a hit near the other.
  struct Case {
    const char* name;
    bool despawn;  // destroyed with its object, else killed
    std::optional<Vector3> point;
    bool toPoint;  // flown at the point rather than where the target was
  } cases[] = {
      {"killed: its centre when found dead, not where its body goes after", false, std::nullopt, false},
      {"killed, with a point: still its centre at death", false, Vector3{5, 0, 0}, false},
      {"despawned without a point: where it was last seen", true, std::nullopt, false},
      {"despawned with a point: the point", true, Vector3{5, 0, 0}, true},
  };
  auto hero = Hero("hero", {0, 0, 0});
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto monster = Monster("monster", {0, 0, 8});
    auto m = Fly("p1801", hero, monster, c.point);
    // Five steps cover 1.65 of the roughly 8 units, so the target is lost in mid-flight.
    RunTo(5);
    const Vector3 lost = monster->GetCenter();
    if (c.despawn) {
      engine::DestroyImmediate(monster->gameObjectRef());
    } else {
      monster->set_isLive(false);
      RunTo(6);  // the step that finds it dead
      // Moved only after the missile has noted the death; a missile still homing on the body would
      // end about 3 units from the lost centre and fail the distance check.
      monster->mTransform()->set_position({3, 0, 8});
    }
    const int hit = RunUntilFrame([&] { return !journal.empty(); });
    ASSERT_GT(hit, 5) << world.log().Dump();
    // NameOf looks up the raw pointer, not whether the unit still lives, so a despawned monster
    // keeps its journal name.
    EXPECT_EQ(Take(), Journal{"hit:monster@" + std::to_string(hit)}) << "the lost target is handed to the hit";
    const Vector3 goal = c.toPoint ? *c.point : lost;
    ASSERT_TRUE(m->hitAt);
    EXPECT_LE(Vector3::Distance(*m->hitAt, goal), kStep / 2 + 1e-3f);
    EXPECT_EQ(m->isMoveTarget, c.toPoint) << "a point is homed on as long as it is set";
    m->Destroy();
  }
}

TEST_F(MissileTest, AnInstantMissileSitsOnItsGoalAtOnceAndLastsAsLongAsItsEffect) {
  auto hero = Hero("hero", {0, 0, 0});
  auto monster = Monster("monster", {1, 0, 4});
  auto m = Fly("p1802", hero, monster);
  // No frame has run since the launch, so the placement must have happened within Play itself.
  ExpectNear(m->transform()->position(), monster->GetCenter());
  auto effect = m->mPlayEffectAction;
  ASSERT_TRUE(effect);
  // The effect's 1 s is 30 frames; 20 lies well inside it and 40 well past it.
  RunTo(20);
  EXPECT_TRUE(m->before.empty()) << "no flight";
  EXPECT_FALSE(effect->isDestroyed()) << "the missile leaves its effect alone";
  EXPECT_FALSE(m->isDestroyed());
  RunTo(40);
  EXPECT_TRUE(effect->isDestroyed()) << "the effect's own time (1 s) ends it";
  EXPECT_TRUE(m->isDestroyed()) << "and with its last sub-action the missile";
  EXPECT_TRUE(Take().empty()) << "no hit";
}

TEST_F(MissileTest, AnAttacksLaunchDelayShrinksWithAttackSpeedAndItsEffectGoesAtOnceOnArrival) {
  auto hero = Hero("hero", {0, 0, 0});
  auto monster = Monster("monster", {0, 0, 3});
  hero->sourceAnimSpeed = 1;
  hero->data->SetProperty(DataPoolType::CurrentData, static_cast<int32_t>(AttrType::AttackSpeed), 2);
  ASSERT_FLOAT_EQ(hero->attack_speed_factor(), 2);
  auto m = Fly("p1803", hero, monster);
  const float delay = 0.25f;  // 0.5 s of an "attack" perform at twice the speed
  auto effect = m->mPlayEffectAction;
  ASSERT_TRUE(effect);
  const int launch = RunUntilFrame([&] { return !m->before.empty(); });
  // 0.25 s is 7.5 frames, rounded up to 8, and the step follows one frame later, on 9. The small
  // subtraction keeps a delay that is a whole number of frames from being pushed up by
  // floating-point error.
  EXPECT_EQ(launch, static_cast<int>(std::ceil(delay * 30 - 1e-3)) + 1) << "the step after the delay";
  const int hit = RunUntilFrame([&] { return !journal.empty(); });
  ASSERT_GT(hit, launch);
  // No frame runs between the hit and this check, so even a short fade would fail it.
  EXPECT_TRUE(effect->isDestroyed()) << "no particle close time: destroyed on arrival";
}

TEST_F(MissileTest, StoppedFromOutsideItFliesNoFurtherAndHitsNothing) {
  auto hero = Hero("hero", {0, 0, 0});
  auto monster = Monster("monster", {0, 0, 6});
  auto m = Fly("p1801", hero, monster);
  RunTo(3);
  m->Stop();
  const Vector3 at = m->transform()->position();
  // Without the stop the flight of about 6 units would arrive near frame 18, so 60 frames leave
  // ample time for a stray hit to show.
  RunTo(60);
  EXPECT_EQ(m->before.size(), 3u);
  ASSERT_TRUE(m->transform());
  ExpectNear(m->transform()->position(), at);
  EXPECT_TRUE(Take().empty());
  m->Destroy();
}

TEST_F(MissileTest, ItsVolumeRidesWithItAndItsDamageIsRelayedWithTheMissileAsTheSource) {
  auto hero = Hero("hero", {0, 0, 0});
  auto near = Monster("near", {0, 0, 2});  // on the way, but not the target: the volume is single-target
  auto target = Monster("target", {0, 0, 6});
  auto m = Fly("p1801", hero, target);
  auto damage = Sub<DamageAction>(m);
  ASSERT_TRUE(damage);
  EXPECT_EQ(damage->transform()->parentRaw(), m->transform());
  ASSERT_TRUE(damage->skillTargets);
  EXPECT_EQ(*damage->skillTargets, EntityList{target});
  // A raw pointer suffices for comparing identity, and keeps the missile's own callback list from
  // holding the missile alive.
  const BaseAction* source = m.get();
  m->OnDamageCallback.Add([&](const std::shared_ptr<BaseAction>& from, const EntityListRef& hit) {
    journal.push_back(std::string(from.get() == source ? "missile" : "other") + ":" + NameOf(hit->front()) + "@" +
                      std::to_string(Frame()));
  });
  // Waits for the arrival flag, as the damage report enters the journal first and would end a wait
  // on the journal too early.
  const int hit = RunUntilFrame([&] { return m->isReachedTarget; });
  ASSERT_GT(hit, 0);
  const Journal seen = Take();
  // Exactly two entries also proves that the unit on the way was neither reported as damaged nor
  // hit.
  ASSERT_EQ(seen.size(), 2u) << ::testing::PrintToString(seen);
  // Only the prefix is compared, because the contact frame depends on the size of the volume.
  EXPECT_EQ(seen[0].rfind("missile:target@", 0), 0u) << "reported on contact, before the arrival";
  EXPECT_EQ(seen[1], "hit:target@" + std::to_string(hit));
}

TEST_F(MissileTest, TheFactoryRefusesWhatItCannotFlyAndFillsWhatItMakes) {
  auto hero = Hero("hero", {0, 0, 0});
  auto monster = Monster("monster", {0, 0, 4});
  const auto key = Key("1801");
  EXPECT_FALSE(ActionManager::Missile(key, "", hero, monster, std::nullopt)) << "an invalid perform id";
  EXPECT_FALSE(ActionManager::Missile(key, "p1801", Unit(), monster, std::nullopt)) << "no caster";
  auto made = std::dynamic_pointer_cast<MissileAction>(
      ActionManager::Missile(key, "p1801", hero, monster, Vector3{1, 2, 3}));
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->isPlaying());
  EXPECT_EQ(made->targetUnit, monster);
  EXPECT_EQ(made->targetPosition, (std::optional<Vector3>{Vector3{1, 2, 3}}));
  EXPECT_EQ(made->missileType, MissileType::Normal);
  EXPECT_EQ(made->colliderType, ColliderType::Once) << "effectParam2 of \"2|0|1\"";
  made->Destroy();

  // The line-carrying kind plays as the missile; its lines take two points.
  auto link = std::dynamic_pointer_cast<LinkMissileAction>(
      ActionManager::LinkMissile(key, "p1801", hero, monster, std::nullopt));
  ASSERT_TRUE(link);
  EXPECT_TRUE(link->isActive());
  auto line = engine::GameObject::Create("line")->AddComponent<engine::LineRenderer>();
  LinkMissileAction::LinkTargets(line, {1, 0, 0}, {0, 0, 5});
  EXPECT_EQ(line->GetPositions(), (std::vector<Vector3>{{1, 0, 0}, {0, 0, 5}}));
  // A missing line must be tolerated; the call passes if it returns without crashing.
  LinkMissileAction::LinkTargets(nullptr, {}, {});
  link->Destroy();

  // Killed last, since the successful launches above need a living caster.
  hero->set_isLive(false);
  EXPECT_FALSE(ActionManager::Missile(key, "p1801", hero, monster, std::nullopt)) << "a dead caster";
  EXPECT_FALSE(ActionManager::LinkMissile(key, "p1801", hero, monster, std::nullopt));
}

}  // namespace
}  // namespace OmbrelClient::Character::test
