#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actions/DamageAction.h"
#include "actions/LinkAction.h"
#include "actions/PerformWorld_test.h"
#include "actions/PlayEffectAction.h"
#include "engine/render/LineRenderer.h"

namespace OmbrelClient::Character::test {
namespace {

class LinkTest : public PerformWorld {
 protected:
  std::shared_ptr<LinkAction> Link(const std::string& skill, const std::string& perform, const Unit& caster,
                                   EntityListRef targets) {
    auto link = As<LinkAction>(ActionManager::Link(Skill(skill), perform, caster, std::move(targets), std::nullopt));
    EXPECT_TRUE(link) << world.log().Dump();
    if (link) Watch(*link);
    return link;
  }
  // The points of every line renderer of the link's effect.
  static std::vector<std::vector<V3>> Lines(const LinkAction& link) {
    std::vector<std::vector<V3>> out;
    if (auto* lines = link.mLineRenders())
      for (auto& l : *lines) out.push_back(l->GetPositions());
    return out;
  }
  static void SameLines(const std::vector<std::vector<V3>>& lines, const std::vector<V3>& points) {
    ASSERT_EQ(lines.size(), 2u) << "both line renderers of the template";
    for (auto& line : lines) {
      ASSERT_EQ(line.size(), points.size());
      for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        Near(line[i], points[i]);
      }
    }
  }
};

// effectParam1 2 starts the line at the caster, 1 at the first target; every
// step redraws it through the units' centres, a dead unit keeping its place.
TEST_F(LinkTest, ALineJoinsTheUnitsAndFollowsThem) {
  auto hero = Hero("hero", {0, 0, 0});
  auto a = Monster("a", {0, 0, 3});
  auto b = Monster("b", {2, 0, 4});
  struct Case {
    const char* perform;
    bool fromCaster;
  } cases[] = {{"p1908", true}, {"p1909", false}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.perform);
    a->mTransform()->set_position({0, 0, 3});
    auto link = Link("", c.perform, hero, List({a, b}));
    ASSERT_TRUE(link);
    auto before = Lines(*link);
    ASSERT_EQ(before.size(), 2u);
    EXPECT_TRUE(before.front().empty()) << "drawn from the first step on";
    world.RunFrames(1);
    SameLines(Lines(*link), {c.fromCaster ? hero->GetCenter() : a->GetCenter(), a->GetCenter(), b->GetCenter()});

    a->mTransform()->set_position({-1, 0, 2});
    a->set_isLive(false);
    world.RunFrames(1);
    SameLines(Lines(*link), {c.fromCaster ? hero->GetCenter() : a->GetCenter(), a->GetCenter(), b->GetCenter()});
    a->set_isLive(true);
    link->Destroy();
  }
}

// effect_time 1 with effect_delay 0.5: drawn for 1.5 s, then gone with its
// effect. effect_time 0: until its list is emptied (gone at the next step) or
// it is stopped (its steps end at once, its effect fades over 0.2 s and the
// link goes with it). An effect without line renderers ends the link at its
// first step.
TEST_F(LinkTest, ALinkLastsItsTimeOrUntilItsOwnerOrItsListEndsIt) {
  auto hero = Hero("hero", {0, 0, 0});
  auto a = Monster("a", {0, 0, 3});
  {
    ResetClock();
    auto link = Link("", "p1908", hero, List({a}));
    ASSERT_TRUE(link);
    EXPECT_FLOAT_EQ(link->effect_time, 1.5f);
    auto effect = link->effectAction;
    RunTo(45);
    EXPECT_FALSE(link->isDestroyed());
    EXPECT_NEAR(link->cur_time, 45 * 0.033f, 1e-4);
    EXPECT_EQ(RunUntilDestroyed(*link), 46);
    EXPECT_TRUE(effect->isDestroyed());
    EXPECT_FLOAT_EQ(link->cur_time, 0) << "zeroed by the destruction";
  }
  struct Case {
    const char* name;
    void (*end)(LinkAction&, EntityList&);
    int gone;
  } cases[] = {
      {"stopped", [](LinkAction& l, EntityList&) { l.Stop(); }, 127},
      {"list emptied", [](LinkAction&, EntityList& list) { list.clear(); }, 121},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = List({a});
    ResetClock();
    auto link = Link("", "p1909", hero, list);
    ASSERT_TRUE(link);
    RunTo(120);
    EXPECT_FALSE(link->isDestroyed());
    c.end(*link, *list);
    EXPECT_EQ(RunUntilDestroyed(*link), c.gone);
  }
  {
    ResetClock();
    auto link = Link("", "p1012", hero, List({a}));
    ASSERT_TRUE(link);
    EXPECT_EQ(RunUntilDestroyed(*link), 1) << "fx_link has no line renderer";
  }
}

// The link's damage action hits its whole list, placed where the effect is.
TEST_F(LinkTest, ALinksVolumeHitsTheWholeListThroughTheLink) {
  auto hero = Hero("hero", {0, 0, 0});
  auto a = Monster("a", {0, 0, 3});
  auto b = Monster("b", {2, 0, 4});
  ResetClock();
  auto link = Link("1901", "p1908", hero, List({a, b}));
  ASSERT_TRUE(link);
  auto damage = Sub<DamageAction>(*link);
  ASSERT_TRUE(damage);
  Near(damage->transform()->position(), link->effectAction->transform()->position());
  RunTo(10);
  EXPECT_EQ(Take(), Journal{"a,b@7"});
}

}  // namespace
}  // namespace OmbrelClient::Character::test
