#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actions/AbsorbAction.h"
#include "actions/HitAction.h"
#include "actions/LinkAction.h"
#include "actions/PerformAction.h"
#include "actions/PerformWorld_test.h"
#include "actions/PlayEffectAction.h"

namespace OmbrelClient::Character::test {
namespace {

class HitPerformTest : public PerformWorld {};

// The dispatch makes one hit perform per target, in list order, with the
// target as its unit and the caster kept; each shows, by effectParam1
// truncated, an effect on its target (0), a link from its target to the
// caster (1.9), an absorb missile from the caster into its target (2.5), or
// nothing (3).
TEST_F(HitPerformTest, EachTargetGetsItsOwnEffectLinkOrAbsorbMissileInListOrder) {
  auto hero = Hero("hero", {0, 0, 0});
  auto a = Monster("a", {0, 0, 3});
  auto b = Monster("b", {2, 0, 3});
  auto c = Monster("c", {-2, 0, 3});
  enum Shown { Effect, Link, Absorb, Nothing };
  struct Case {
    const char* perform;
    Shown shown;
  } cases[] = {{"p1913", Effect}, {"p1914", Link}, {"p1915", Absorb}, {"p1916", Nothing}};
  for (auto& k : cases) {
    SCOPED_TRACE(k.perform);
    auto perform =
        As<PerformAction>(ActionManager::PlayPerform(Skill(""), k.perform, hero, List({a, b, c}), std::nullopt));
    ASSERT_TRUE(perform) << world.log().Dump();
    ASSERT_EQ(perform->mActions.size(), 3u);
    std::vector<std::string> order;
    for (auto& sub : perform->mActions) {
      auto hit = As<HitAction>(sub);
      ASSERT_TRUE(hit);
      order.push_back(NameOf(hit->action_unit));
      EXPECT_EQ(hit->casterUnit, hero);
      switch (k.shown) {
        case Effect: {
          ASSERT_EQ(hit->mActions.size(), 1u);
          auto effect = As<PlayEffectAction>(hit->mActions.front());
          ASSERT_TRUE(effect);
          EXPECT_EQ(effect->action_unit, hit->action_unit);
          break;
        }
        case Link: {
          ASSERT_EQ(hit->mActions.size(), 1u);
          auto link = As<LinkAction>(hit->mActions.front());
          ASSERT_TRUE(link);
          EXPECT_EQ(link->action_unit, hit->action_unit) << "from the target";
          ASSERT_TRUE(link->targetEntity);
          EXPECT_EQ(*link->targetEntity, EntityList{hero}) << "to the caster";
          EXPECT_EQ(link->mLinkType, LinkType::LinkWithTarget);
          break;
        }
        case Absorb: {
          ASSERT_EQ(hit->mActions.size(), 1u);
          auto absorb = As<AbsorbAction>(hit->mActions.front());
          ASSERT_TRUE(absorb);
          EXPECT_EQ(absorb->action_unit, hit->action_unit) << "flies into the target";
          EXPECT_EQ(absorb->targetUnit, hero) << "starts at the caster";
          break;
        }
        case Nothing:
          EXPECT_TRUE(hit->mActions.empty());
          break;
      }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    perform->Destroy();
  }
}

// A hit perform ends with its one sub-action; one that made nothing (another
// value, or a link without a caster) waits for its owner.
TEST_F(HitPerformTest, AHitPerformEndsWithItsSubActionOrWaitsForItsOwner) {
  auto hero = Hero("hero", {0, 0, 0});
  auto a = Monster("a", {0, 0, 3});
  struct Case {
    const char* name;
    const char* perform;
    bool withCaster;
    int gone;  // -1: still there at frame 120
  } cases[] = {
      {"effect of 0.5 s", "p1913", true, 16},
      {"link without a caster", "p1914", false, -1},
      {"nothing to show", "p1916", true, -1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetClock();
    auto hit = As<HitAction>(ActionManager::Hit(Skill(""), c.perform, a, c.withCaster ? hero : Unit()));
    ASSERT_TRUE(hit);
    EXPECT_EQ(RunUntilDestroyed(*hit, 120), c.gone);
    hit->Destroy();
  }
}

}  // namespace
}  // namespace OmbrelClient::Character::test
