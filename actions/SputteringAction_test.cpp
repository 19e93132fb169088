#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actions/PerformWorld_test.h"
#include "actions/SputteringLinkAction.h"
#include "actions/SputteringMissileAction.h"
#include "config_data/HighEffectData.h"
#include "effects/SplashHighEffActions.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "units/DataChangeManager.h"

namespace OmbrelClient::Character::test {
namespace {

// The splash high effect that owns a chain, each of its DoDamage calls
// noted. Its caster has no skill, so its own perform step starts nothing;
// the test starts the chain's perform as that step does, with the key of
// skill 1901 (its hit effect: p1918), the first target as acting unit, the
// whole list and the splash as owning high effect.
class JournaledSplash : public SputteringAction {
 public:
  std::function<void(const Unit&)> onDamage;
  std::shared_ptr<BaseAction> perform;

  void DoDamage(const Unit& target) override {
    if (onDamage) onDamage(target);
    SputteringAction::DoDamage(target);
  }
};

class SplashTest : public PerformWorld {
 protected:
  std::shared_ptr<JournaledSplash> Owner(const std::string& id, const Unit& caster, EntityListRef targets) {
    auto owner = BaseAction::CreateAction<JournaledSplash>();
    owner->higheffId = id;
    owner->action_unit = caster;
    owner->targetList = targets;
    owner->onDamage = [this](const Unit& u) { reached.push_back(NameOf(u) + "@" + std::to_string(Frame())); };
    ResetClock();
    owner->Play();
    EXPECT_TRUE(owner->isPlaying());
    for (auto& performId : owner->performIds)
      owner->perform = ActionManager::PlayPerformMustntLive(Skill("1901"), performId, targets->front(), targets,
                                                            std::nullopt, true, owner);
    return owner;
  }
  template <class T>
  std::shared_ptr<T> Chain(const JournaledSplash& owner) {
    auto perform = std::dynamic_pointer_cast<CompositeAction>(owner.perform);
    return perform ? Sub<T>(*perform) : nullptr;
  }
  // The names of the scene objects whose name starts with the prefix.
  static std::set<std::string> Objects(const std::string& prefix) {
    std::set<std::string> found;
    for (auto& root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
      Collect(root->transform(), prefix, found);
    return found;
  }
  static void Collect(engine::Transform* t, const std::string& prefix, std::set<std::string>& found) {
    if (t->gameObject()->name().rfind(prefix, 0) == 0) found.insert(t->gameObject()->name());
    for (int i = 0; i < t->childCount(); ++i) Collect(t->GetChildRaw(i), prefix, found);
  }
  Journal reached;
};

// A chain over A, B, C in list order where B dies before it is reached: A and
// C are hit, through the owner's damage (which kills them) and with the
// skill's hit effect, which outlives the missile; the missile ends in the
// step of C's hit, and the owner with it.
TEST_F(SplashTest, ASplashMissileHopsAlongItsListSkippingTheDead) {
  auto hero = Hero("hero", {0, 0, 0});
  auto a = Monster("a", {0, 0, 3});
  auto b = Monster("b", {3, 0, 3});
  auto c = Monster("c", {3, 0, 0});
  for (auto& u : {a, b, c}) SetHp(u, 1000);
  auto owner = Owner("3901", hero, List({a, b, c}));
  auto missile = Chain<SputteringMissileAction>(*owner);
  ASSERT_TRUE(missile) << world.log().Dump();
  EXPECT_EQ(missile->highEffAction.lock(), owner);
  EXPECT_EQ(missile->action_unit, a) << "the chain starts at the first unit";
  b->set_isLive(false);
  const float hpB = Hp(b);
  std::set<std::string> hitEffects;
  while (!missile->isDestroyed() && Frame() < 200) {
    world.RunFrames(1);
    for (auto& n : Objects("Effect_p1918")) hitEffects.insert(n);
  }
  ASSERT_TRUE(missile->isDestroyed());
  ASSERT_EQ(reached.size(), 2u) << world.log().Dump();
  EXPECT_EQ(reached[0].substr(0, 2), "a@");
  EXPECT_EQ(reached[1], "c@" + std::to_string(Frame())) << "ends in the step of the last hit";
  EXPECT_TRUE(owner->isDestroyed());
  EXPECT_FALSE(a->isLive());
  EXPECT_FALSE(c->isLive());
  EXPECT_FLOAT_EQ(Hp(b), hpB) << "skipped";
  EXPECT_EQ(hitEffects.size(), 2u);
  world.RunFrames(1);
  EXPECT_FALSE(Objects("Effect_p1918").empty()) << "C's hit effect outlives the missile";
}

// A chain's hops are three plain missile steps long: 10 x 0.033 x 3 = 0.99.
TEST_F(SplashTest, ASplashMissileStepsThreeTimesAsFarAsAMissile) {
  auto hero = Hero("hero", {0, 0, 0});
  auto a = Monster("a", {0, 0, 3});
  auto b = Monster("b", {0, 0, 13});
  auto owner = Owner("3901", hero, List({a, b}));
  auto missile = Chain<SputteringMissileAction>(*owner);
  ASSERT_TRUE(missile);
  RunTo(3);
  ASSERT_EQ(reached.size(), 1u);
  const V3 at3 = missile->transform()->position();
  RunTo(4);
  EXPECT_NEAR(engine::Vector3::Distance(at3, missile->transform()->position()), 0.99f, 1e-3);
  EXPECT_EQ(missile->curTargetIndex, 1);
  missile->Destroy();
}

// Whose perform unit is not simulated here deals no damage, the hit effects
// still play; a chain without targets logs and ends with its owner; a hit
// without an owner logs an error and damages nothing.
TEST_F(SplashTest, ASplashMissileDamagesOnlyWhenSimulatedHereAndThroughAnOwner) {
  auto hero = Hero("hero", {0, 0, 0});
  auto a = Monster("a", {0, 0, 3});
  SetHp(a, 1000);
  {
    a->set_unitControlType(UnitControlType::Replay);
    auto owner = Owner("3901", hero, List({a}));
    auto missile = Chain<SputteringMissileAction>(*owner);
    ASSERT_TRUE(missile);
    std::set<std::string> hitEffects;
    while (!missile->isDestroyed() && Frame() < 100) {
      world.RunFrames(1);
      for (auto& n : Objects("Effect_p1918")) hitEffects.insert(n);
    }
    EXPECT_TRUE(missile->isDestroyed());
    EXPECT_TRUE(reached.empty());
    EXPECT_EQ(hitEffects.size(), 1u);
    EXPECT_FLOAT_EQ(Hp(a), 1000);
    a->set_unitControlType(UnitControlType::Free);
  }
  {
    auto owner = BaseAction::CreateAction<SputteringAction>();
    auto missile = As<SputteringMissileAction>(
        ActionManager::SputteringMissile(Skill("1901"), "p1910", a, List({}), owner));
    ASSERT_TRUE(missile);
    EXPECT_TRUE(missile->isDestroyed());
    EXPECT_TRUE(owner->isDestroyed());
    EXPECT_EQ(world.log().Count("==> " + missile->mActionName() + " Error : No Targets !! performId = p1910"), 1u)
        << world.log().Dump();
  }
  {
    world.log().Clear();
    auto missile =
        As<SputteringMissileAction>(ActionManager::SputteringMissile(Skill("1901"), "p1910", a, List({a}), nullptr));
    ASSERT_TRUE(missile);
    EXPECT_EQ(RunUntilDestroyed(*missile, 100) > 0, true);
    EXPECT_EQ(world.log().Count("highEffAction is null", static_cast<int>(engine::LogType::Error)), 1u);
    EXPECT_FLOAT_EQ(Hp(a), 1000);
  }
}

// A splash link over A, B, C: hits at 0, 0.5 and 1 s from the frame after
// the launch (B although dead), the line from the unit aimed at to the one
// before (A-C before the second hop, then B-A, then C-B), gone 0.5 s after
// the last hit, with its owner. Over one unit: one hit, gone 0.5 s later.
TEST_F(SplashTest, ASplashLinkHitsEveryEntryAtItsIntervalAndDrawsFromTheCurrentToThePrevious) {
  auto hero = Hero("hero", {0, 0, 0});
  auto a = Monster("a", {0, 0, 3});
  auto b = Monster("b", {3, 0, 3});
  auto c = Monster("c", {3, 0, 0});
  for (auto& u : {a, b, c}) SetHp(u, 1000);
  b->set_isLive(false);
  auto owner = Owner("3902", hero, List({a, b, c}));
  auto link = Chain<SputteringLinkAction>(*owner);
  ASSERT_TRUE(link) << world.log().Dump();
  const V3 ca = a->GetCenter(), cb = b->GetCenter(), cc = c->GetCenter();
  auto expectLine = [&](V3 from, V3 to) {
    ASSERT_EQ(link->lineRenderer.size(), 2u);
    for (auto& line : link->lineRenderer) {
      ASSERT_GE(line->positionCount(), 2);
      Near(line->GetPosition(0), from);
      Near(line->GetPosition(1), to);
    }
  };
  // The launch (and the first drawing) at frame 1, the hops from frame 2 on.
  RunTo(1);
  EXPECT_TRUE(reached.empty());
  expectLine(ca, cc);
  RunTo(2);
  EXPECT_EQ(reached, Journal{"a@2"});
  RunTo(16);
  expectLine(ca, cc);
  RunTo(17);
  expectLine(cb, ca);
  RunTo(32);
  expectLine(cc, cb);
  EXPECT_EQ(reached, (Journal{"a@2", "b@17", "c@32"}));
  RunTo(46);
  EXPECT_FALSE(link->isDestroyed());
  RunTo(47);
  EXPECT_TRUE(link->isDestroyed());
  EXPECT_TRUE(owner->isDestroyed());
  EXPECT_FALSE(a->isLive());
  EXPECT_FALSE(c->isLive());

  reached.clear();
  auto d = Monster("d", {0, 0, 5});
  auto lone = Owner("3902", hero, List({d}));
  auto single = Chain<SputteringLinkAction>(*lone);
  ASSERT_TRUE(single);
  EXPECT_EQ(RunUntilDestroyed(*single), 17);
  EXPECT_EQ(reached, Journal{"d@2"});
}

}  // namespace
}  // namespace OmbrelClient::Character::test
