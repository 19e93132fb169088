// The dragon missile: it threads its targets in order at three times the
// record's speed, skips the lost ones, plays the skill's hit perform on each
// target it reaches, returns to the caster and stays until its end effect
// has shown.
#include "actions/DragonMissileAction.h"

#include <gtest/gtest.h>

#include "actions/MissileActionWorld_test.h"
#include "actions/PlayEffectAction.h"

namespace OmbrelClient::Character::test {
namespace {

constexpr float kDragonStep = 3 * 10 * MissileAction::kStepTime;  // p1811 flies at 10

class DragonTest : public MissileWorld {
 protected:
  std::shared_ptr<Journaled<DragonMissileAction>> Dragon(const Unit& caster, const EntityListRef& targets) {
    Mark();
    return Make<DragonMissileAction>("1802", "p1811", caster,
                                     [&](DragonMissileAction& a) { a.targetEntity = targets; });
  }
  // The effects of the perform among the missile's sub-actions, by unit.
  std::vector<std::string> EffectsOf(const std::shared_ptr<DragonMissileAction>& d, const std::string& perform) {
    std::vector<std::string> out;
    for (auto& s : d->mActions)
      if (auto e = std::dynamic_pointer_cast<PlayEffectAction>(s); e && e->performId == perform)
        out.push_back(NameOf(e->action_unit));
    return out;
  }
};

TEST_F(DragonTest, ItHitsEachLiveTargetInTurnSkipsTheDeadReturnsAndStaysForItsEndEffect) {
  auto hero = Hero("hero", {0, 0, 0});
  auto a = Monster("A", {0, 0, 3}), b = Monster("B", {3, 0, 5}), c = Monster("C", {0, 0, 8});
  auto d = Dragon(hero, List({a, b, c}));
  ASSERT_FALSE(d->isDestroyed());
  EXPECT_FALSE(d->targetUnit) << "only the list is filled";
  RunTo(2);
  ASSERT_EQ(d->before.size(), 2u);
  EXPECT_NEAR(Vector3::Distance(d->before[1], d->before[0]), kDragonStep, 1e-4) << "three times the speed";
  b->set_isLive(false);  // dies while the missile heads for A

  const int back = RunUntilFrame([&] { return !d->isActive(); });
  ASSERT_GT(back, 0) << world.log().Dump();
  const Journal hits = Take();
  ASSERT_EQ(hits.size(), 2u) << ::testing::PrintToString(hits);
  EXPECT_EQ(hits[0].rfind("hit:A@", 0), 0u);
  EXPECT_EQ(hits[1].rfind("hit:C@", 0), 0u);
  EXPECT_EQ(EffectsOf(d, "p1812"), (std::vector<std::string>{"A", "C"})) << "entry 0 of hit_actions on each hit";
  EXPECT_EQ(EffectsOf(d, "p1813"), std::vector<std::string>{"hero"}) << "entry 1 on the caster at the return";
  ASSERT_TRUE(d->transform());
  EXPECT_LE(Vector3::Distance(d->transform()->position(), hero->GetCenter()), kDragonStep / 2 + 1e-3f);

  // The end effect shows for its 0.5 s before the missile goes.
  auto end = d->endEffect();
  ASSERT_TRUE(end);
  EXPECT_FALSE(end->isDestroyed());
  EXPECT_FALSE(d->isDestroyed());
  RunTo(back + 10);
  EXPECT_FALSE(d->isDestroyed()) << "still showing its end effect";
  const int gone = RunUntilFrame([&] { return d->isDestroyed(); }, 30);
  ASSERT_GT(gone, 0);
  EXPECT_LE(gone, back + 17);
  EXPECT_TRUE(end->isDestroyed());
}

TEST_F(DragonTest, WithoutTargetsItSaysSoAndGoes) {
  auto hero = Hero("hero", {0, 0, 0});
  for (auto targets : {EntityListRef(), List({})}) {
    SCOPED_TRACE(targets ? "empty list" : "no list");
    world.log().Clear();
    auto d = std::dynamic_pointer_cast<DragonMissileAction>(
        ActionManager::DragonMissile(Key("1802"), "p1811", hero, targets));
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isDestroyed());
    EXPECT_EQ(world.log().Count("==> " + d->mActionName() + " Error : No Targets !! performId = p1811"), 1u)
        << world.log().Dump();
  }
}

TEST_F(DragonTest, ACasterThatDiesEndsTheMissileOnceItsListIsDone) {
  auto hero = Hero("hero", {0, 0, 0});
  auto a = Monster("A", {0, 0, 3});
  auto d = Dragon(hero, List({a}));
  RunTo(2);
  hero->set_isLive(false);
  const int gone = RunUntilFrame([&] { return d->isDestroyed(); }, 60);
  ASSERT_GT(gone, 0) << "it does not walk on past its list for ever";
  EXPECT_EQ(Take().size(), 1u) << "A was still hit";
  EXPECT_EQ(d->curTargetIndex, 1);
  EXPECT_TRUE(EffectsOf(d, "p1813").empty());
}

TEST_F(DragonTest, ItsEndEffectGoesWithItWhenTheEffectHasNoTimeOfItsOwn) {
  // Without hit_actions (skill 1801) there is no end effect: it goes at the return.
  auto hero = Hero("hero", {0, 0, 0});
  auto a = Monster("A", {0, 0, 3});
  Mark();
  auto d = Make<DragonMissileAction>("1801", "p1811", hero,
                                     [&](DragonMissileAction& m) { m.targetEntity = List({a}); });
  const int back = RunUntilFrame([&] { return !d->isActive(); });
  ASSERT_GT(back, 0);
  EXPECT_TRUE(d->isDestroyed()) << "destroyed in the step it returned";
  EXPECT_FALSE(d->endEffect());
}

}  // namespace
}  // namespace OmbrelClient::Character::test
