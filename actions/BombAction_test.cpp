#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actions/BombAction.h"
#include "actions/DamageAction.h"
#include "actions/MissileBombAction.h"
#include "actions/PerformWorld_test.h"
#include "actions/PlayEffectAction.h"
#include "engine/math/Mathf.h"

namespace OmbrelClient::Character::test {
namespace {

class BombTest : public PerformWorld {
 protected:
  std::shared_ptr<BombAction> Bomb(const std::string& skill, const std::string& perform, const Unit& caster,
                                   const Unit& target, ActionManager::Point point) {
    auto bomb = As<BombAction>(ActionManager::Bomb(Skill(skill), perform, caster, target, point));
    EXPECT_TRUE(bomb) << world.log().Dump();
    if (bomb) Watch(*bomb);
    return bomb;
  }
  std::shared_ptr<MissileBombAction> MissileBomb(const std::string& skill, const std::string& perform,
                                                 const Unit& caster, float distance, const Unit& target,
                                                 ActionManager::Point point = std::nullopt) {
    auto bomb =
        As<MissileBombAction>(ActionManager::MissileBomb(Skill(skill), perform, caster, distance, target, point));
    EXPECT_TRUE(bomb) << world.log().Dump();
    if (bomb) Watch(*bomb);
    return bomb;
  }
};

// Follow type 1 rides on the target unit (node, effect and volume move with
// it); type 2 stays at the point; either without its input keeps the place
// the node was made at.
TEST_F(BombTest, ABombRidesOnItsTargetOrSitsAtItsPoint) {
  auto hero = Hero("hero", {0, 0, 0});
  auto target = Monster("target", {0, 0, 3});
  struct Case {
    const char* name;
    const char* perform;
    bool withTarget;
    ActionManager::Point point;
    bool rides;
    V3 placed;  // where the bomb is right after it was made
  } cases[] = {
      {"follow the target", "p1901", true, std::nullopt, true, {0, 0, 3}},
      {"fixed at the point", "p1902", true, V3{1, 0, 4}, false, {1, 0, 4}},
      {"follow without a target", "p1901", false, V3{1, 0, 4}, false, {0, 0, 0}},
      {"fixed without a point", "p1902", true, std::nullopt, false, {0, 0, 0}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    target->mTransform()->set_position({0, 0, 3});
    auto bomb = Bomb("1902", c.perform, hero, c.withTarget ? target : Unit(), c.point);
    ASSERT_TRUE(bomb);
    auto damage = Sub<DamageAction>(*bomb);
    auto effect = Sub<PlayEffectAction>(*bomb);
    ASSERT_TRUE(damage);
    ASSERT_TRUE(effect);
    Near(bomb->transform()->position(), c.placed);
    EXPECT_EQ(bomb->transform()->parentRaw() == target->mTransform().raw(), c.rides);
    EXPECT_EQ(effect->transform()->parentRaw(), bomb->transform()) << "the effect shows where the bomb is";
    EXPECT_EQ(damage->transform()->parentRaw(), bomb->transform()) << "the volume sits on the bomb";

    world.RunFrames(3);
    target->mTransform()->set_position({2, 0, 5});
    world.RunFrames(1);
    const V3 expected = c.rides ? V3{2, 0, 5} : c.placed;
    Near(bomb->transform()->position(), expected);
    Near(effect->transform()->position(), expected);
    Near(damage->transform()->position(), expected);
    bomb->Destroy();
    EXPECT_TRUE(damage->isDestroyed());
    EXPECT_TRUE(effect->isDestroyed());
  }
}

// The bomb relays its damage action's hits with itself as the source and ends
// with its last sub-action (here the effect, after its 1 s).
TEST_F(BombTest, ABombRelaysItsHitsAndEndsWithItsLastSubAction) {
  auto hero = Hero("hero", {0, 0, 0});
  auto target = Monster("target", {0, 0, 3});
  ResetClock();
  auto bomb = Bomb("1901", "p1902", hero, target, V3{0, 0, 3});
  ASSERT_TRUE(bomb);
  const BaseAction* source = nullptr;
  bomb->OnDamageCallback.Add(
      [&](const std::shared_ptr<BaseAction>& from, const EntityListRef&) { source = from.get(); });
  auto effect = Sub<PlayEffectAction>(*bomb);
  auto damage = Sub<DamageAction>(*bomb);
  ASSERT_TRUE(effect && damage);
  RunTo(20);
  EXPECT_EQ(Take(), Journal{"target@7"}) << "the skill's one hit, 0.2 s after the end of frame 1";
  EXPECT_EQ(source, bomb.get());
  EXPECT_TRUE(damage->isDestroyed());
  EXPECT_FALSE(bomb->isDestroyed()) << "its effect still shows";
  const int gone = RunUntilDestroyed(*bomb);
  EXPECT_TRUE(effect->isDestroyed());
  EXPECT_EQ(gone, 31) << "with the effect, 1 s after its first frame";
}

// The angle between a step and the line to the goal.
float StepPitch(engine::Vector3 from, engine::Vector3 to, engine::Vector3 goal) {
  return engine::Vector3::Angle(to - from, goal - from);
}

// Launched at 10 units with a start angle of 60: each step leaves the line to
// the goal at 60 x (remaining distance / 10) degrees (capped at 60) and no
// step overshoots. On arrival the effect is destroyed at once, which ends the
// bomb with it (its last sub-action; with a volume it would wait 0.5 s).
TEST_F(BombTest, AMissileBombArcsOntoItsTarget) {
  auto hero = Hero("hero", {0, 0, 0});
  auto target = Monster("target", {0, 0, 10});
  const V3 goal = target->GetCenter();
  ResetClock();
  auto bomb = MissileBomb("", "p1904", hero, 10, target);
  ASSERT_TRUE(bomb);
  EXPECT_EQ(bomb->bombType, BombType::PenetratingBomb);
  EXPECT_FLOAT_EQ(bomb->startAngle, 60);
  auto effect = bomb->mPlayEffectAction;
  ASSERT_TRUE(effect);
  std::vector<V3> points{hero->GetCenter()};  // the launch point: the effect's place, the caster's centre
  while (!bomb->isDestroyed() && Frame() < 300) {
    world.RunFrames(1);
    if (!bomb->isDestroyed()) points.push_back(bomb->transform()->position());
  }
  ASSERT_TRUE(bomb->isDestroyed());
  EXPECT_TRUE(bomb->isReachedTarget);
  EXPECT_TRUE(effect->isDestroyed());
  ASSERT_GE(points.size(), 30u) << "at 0.33 per step an arc of 10 takes more than 30 steps";
  EXPECT_NEAR(StepPitch(points[0], points[1], goal), 60, 0.5) << "leaves at the full angle";
  bool sawHalfway = false;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    SCOPED_TRACE(i);
    const float left = engine::Vector3::Distance(goal, points[i]);
    EXPECT_NEAR(StepPitch(points[i], points[i + 1], goal), 60 * std::min(1.0f, left / 10), 0.5);
    EXPECT_NEAR(engine::Vector3::Distance(points[i], points[i + 1]), std::min(0.33f, left), 1e-3);
    if (std::abs(left - 5) < 0.2f) sawHalfway = true;
  }
  EXPECT_TRUE(sawHalfway);
  EXPECT_LT(engine::Vector3::Distance(goal, points.back()), 0.6f) << "the last place seen is a step from the goal";
  EXPECT_GT(points[points.size() / 2].y, goal.y + 1) << "high above the line halfway";
}

// A collider bomb ends at its first damage report, effect and volume with
// it; a penetrating one flies on to its target.
TEST_F(BombTest, ACollideBombEndsAtItsFirstDamageAPenetratingOneFliesOn) {
  auto hero = Hero("hero", {0, 0, 0});
  struct Case {
    const char* perform;
    bool endsAtDamage;
  } cases[] = {{"p1903", true}, {"p1904", false}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.perform);
    auto target = Monster("target", {0, 0, 4});
    ResetClock();
    auto bomb = MissileBomb("1902", c.perform, hero, 4, target);
    ASSERT_TRUE(bomb);
    auto damage = Sub<DamageAction>(*bomb);
    ASSERT_TRUE(damage);
    int reported = -1;
    bomb->OnDamageCallback.Add([&](const std::shared_ptr<BaseAction>&, const EntityListRef&) {
      if (reported < 0) reported = Frame();
    });
    int arrived = -1, gone = -1;
    while (!bomb->isDestroyed() && Frame() < 300) {
      world.RunFrames(1);
      if (arrived < 0 && bomb->isReachedTarget) arrived = Frame();
    }
    gone = bomb->isDestroyed() ? Frame() : -1;
    ASSERT_GT(reported, 0) << world.log().Dump();
    EXPECT_TRUE(damage->isDestroyed());
    EXPECT_TRUE(bomb->mPlayEffectAction->isDestroyed());
    if (c.endsAtDamage) {
      EXPECT_EQ(gone, reported);
      EXPECT_FALSE(bomb->isReachedTarget);
    } else {
      EXPECT_TRUE(bomb->isReachedTarget);
      EXPECT_EQ(gone, arrived + 15) << "0.5 s after arrival: its volume kept it";
    }
    Take();
    target->mTransform()->set_position({50, 0, 50});
  }
}

// A target that dies mid-flight: the bomb lands where the target was then.
TEST_F(BombTest, AMissileBombWhoseTargetDiesLandsWhereItDied) {
  auto hero = Hero("hero", {0, 0, 0});
  auto target = Monster("target", {0, 0, 8});
  auto bomb = MissileBomb("", "p1904", hero, 8, target);
  ASSERT_TRUE(bomb);
  world.RunFrames(5);
  const V3 died = target->GetCenter();
  target->set_isLive(false);
  world.RunFrames(1);  // the step that notices the death
  target->mTransform()->set_position({6, 0, 8});
  V3 last;
  while (!bomb->isDestroyed() && Frame() < 300) {
    last = bomb->transform()->position();
    world.RunFrames(1);
  }
  ASSERT_TRUE(bomb->isReachedTarget);
  // Destroyed with its effect on arrival: the last place seen is the step before.
  EXPECT_LE(engine::Vector3::Distance(last, died), 0.33f + 0.165f);
  EXPECT_GT(engine::Vector3::Distance(last, target->GetCenter()), 5) << "not where the dead unit went";
}

// A launch distance of 0 (a point at the caster's feet) gives no arc to
// scale: the bomb flies straight at its target instead of pitching by an
// undefined ratio.
TEST_F(BombTest, AMissileBombLaunchedAtDistanceZeroFliesLevel) {
  auto hero = Hero("hero", {0, 0, 0});
  auto target = Monster("target", {0, 0, 4});
  auto bomb = MissileBomb("", "p1904", hero, 0, target, V3{0, 0, 0});
  ASSERT_TRUE(bomb);
  const V3 goal = target->GetCenter();
  V3 from = hero->GetCenter();
  while (!bomb->isDestroyed() && Frame() < 100) {
    world.RunFrames(1);
    if (bomb->isDestroyed()) break;
    const V3 at = bomb->transform()->position();
    EXPECT_NEAR(StepPitch(from, at, goal), 0, 0.1) << "straight at the goal";
    from = at;
  }
  EXPECT_TRUE(bomb->isReachedTarget);
}

// An attack perform's launch delay scales with the attack speed: effect_delay
// 0.4 at factor 2 launches 0.2 s after the first frame.
TEST_F(BombTest, AnAttacksMissileBombLaunchesAfterItsScaledDelay) {
  auto hero = Hero("hero", {0, 0, 0});
  hero->sourceAnimSpeed = 1;
  hero->data->SetProperty(DataPoolType::CurrentData, static_cast<int32_t>(AttrType::AttackSpeed), 2);
  ASSERT_FLOAT_EQ(hero->attack_speed_factor(), 2);
  auto target = Monster("target", {0, 0, 8});
  ResetClock();
  auto bomb = MissileBomb("", "p1919", hero, 8, target);
  ASSERT_TRUE(bomb);
  EXPECT_FLOAT_EQ(bomb->actionDelay, 0.2f);
  RunTo(6);
  Near(bomb->transform()->position(), V3{0, 0, 0});
  RunTo(7);
  EXPECT_NEAR(engine::Vector3::Distance(bomb->transform()->position(), hero->GetCenter()), 0.33f, 1e-3)
      << "launched from the effect's place, one step out";
}

// A missile bomb and a bullet take their effect's place at launch, wherever
// their node stood before: the first place seen is one step from the
// caster's centre, where the effect shows.
TEST_F(BombTest, AProjectileIsPlacedAtItsEffectNotOffsetFromWhereItsNodeStood) {
  struct Case {
    const char* perform;
    bool bullet;
    float step;
  } cases[] = {{"p1904", false, 0.33f}, {"p1906", true, 0.594f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.perform);
    auto hero = Hero("hero", {0, 0, 0});
    auto target = Monster("target", {0, 0, 10});
    hero->sourceAnimSpeed = 1;
    hero->data->SetProperty(DataPoolType::CurrentData, static_cast<int32_t>(AttrType::AttackSpeed), 1.5f);
    ResetClock();
    std::shared_ptr<BaseAction> shot =
        c.bullet ? ActionManager::Bullet(Skill("1902"), c.perform, hero, target, std::nullopt)
                 : std::static_pointer_cast<BaseAction>(MissileBomb("", c.perform, hero, 10, target));
    ASSERT_TRUE(shot);
    const V3 start = hero->GetCenter();
    shot->transform()->set_position({5, 5, 5});
    V3 first{5, 5, 5};
    for (int i = 0; i < 60 && first == V3(5, 5, 5) && !shot->isDestroyed(); ++i) {
      world.RunFrames(1);
      first = shot->transform()->position();
    }
    EXPECT_NEAR(engine::Vector3::Distance(first, start), c.step, 1e-2f);
    shot->Destroy();
    hero->RemoveSelf(0);
    target->RemoveSelf(0);
    world.RunFrames(2);
  }
}

}  // namespace
}  // namespace OmbrelClient::Character::test
