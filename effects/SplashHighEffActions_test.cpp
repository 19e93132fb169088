// The splash, bouncing splash, explosion and storm-eye kinds in the sample
// battle at 30 frames a second: which performs and effects each plays, from
// whom, along which targets and in which order, and when the chains hit.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actions/PerformWorld_test.h"
#include "actions/PerformAction.h"
#include "actions/PlayEffectAction.h"
#include "actions/SputteringLinkAction.h"
#include "actions/SputteringMissileAction.h"
#include "effects/SplashHighEffActions.h"
#include "engine/base/Random.h"
#include "skills/Skill.h"
#include "skills/SkillManager.h"

namespace OmbrelClient::Character::test {
namespace {

using AM = ActionManager;

// A hero whose slot-0 skill is 1901 (the chains' hit effect p1918) and
// monsters whose hit points count the splash hits (100000 each).
class SplashKindsTest : public PerformWorld {
 protected:
  static constexpr float kLife = 1000000;
  void SetUp() override {
    PerformWorld::SetUp();
    hero = Hero("hero", {0, 0, 0});
    ASSERT_TRUE(hero && hero->skillManager());
    Skill("1901");
    hero->skills = {"1901", "1002"};  // the last skill takes the slot of the list length
    hero->skillManager()->CreateSkills();
    auto skill = hero->getSkillByIndex(0);
    ASSERT_TRUE(skill);
    ASSERT_EQ(skill->skillKey().mSkillID, "1901");
  }
  Unit Target(const std::string& name, V3 at) {
    auto u = Monster(name, at);
    SetHp(u, kLife);
    watched.push_back(u);
    return u;
  }
  // The hits since the last look: "<name>@<frame>" once per hit.
  void Look() {
    for (auto& u : watched) {
      const int hits = static_cast<int>((kLife - Hp(u)) / 100000 + 0.5f);
      for (int& seen = counted[u.raw()]; seen < hits; ++seen) reached.push_back(NameOf(u) + "@" + std::to_string(Frame()));
    }
  }
  int RunChain(const BaseAction& owner, int limit = 200) {
    for (int i = 0; i < limit && !owner.isDestroyed(); ++i) {
      world.RunFrames(1);
      Look();
    }
    return owner.isDestroyed() ? Frame() : -1;
  }
  // The sub-actions of a kind action as "<Perform|Effect>:<perform id>:<unit>[:<targets>]".
  std::vector<std::string> Subs(const CompositeAction& a) {
    std::vector<std::string> out;
    for (auto& s : a.mActions) {
      if (auto e = std::dynamic_pointer_cast<PlayEffectAction>(s)) {
        out.push_back("Effect:" + e->performId + ":" + NameOf(e->action_unit));
      } else if (auto p = std::dynamic_pointer_cast<BasePerformAction>(s)) {
        std::string targets;
        if (auto perform = std::dynamic_pointer_cast<PerformAction>(s); perform && perform->targetEntity)
          for (auto& t : *perform->targetEntity) targets += (targets.empty() ? "" : ",") + NameOf(t);
        out.push_back("Perform:" + p->performId + ":" + NameOf(p->action_unit) + (targets.empty() ? "" : ":" + targets));
      } else {
        out.push_back("other");
      }
    }
    return out;
  }

  Unit hero;
  std::vector<Unit> watched;
  std::map<const Entity*, int> counted;
  Journal reached;
};

// A splash deals nothing when it starts; its missile chain (p1910) and its
// link chain (p1911) start at the first unit, are no sub-actions of it, hit
// each unit once in list order and end the splash with the chain: the
// missile in the frame of its last hit, the link 0.5 s after it, its hits
// 0.5 s apart from the frame after the launch.
TEST_F(SplashKindsTest, ASplashPlaysItsChainsAlongItsTargetsAndDamagesOnlyThroughTheirHits) {
  auto strip = [](const Journal& j) {
    Journal names;
    for (auto& e : j) names.push_back(e.substr(0, e.find('@')));
    return names;
  };
  int n = 0;
  for (const std::string id : {"61040", "61041"}) {
    SCOPED_TRACE(id);
    ++n;
    auto a = Target("a", {0, 0, 3 + 10.0f * n});
    auto b = Target("b", {3, 0, 3 + 10.0f * n});
    auto c = Target("c", {3, 0, 10.0f * n});
    watched = {a, b, c};
    reached.clear();
    ResetClock();
    auto splash = As<SputteringAction>(AM::Sputtering(id, List({a, b, c}), hero));
    ASSERT_TRUE(splash) << world.log().Dump();
    EXPECT_TRUE(splash->mActions.empty()) << "the chain's perform is no sub-action";
    Look();
    EXPECT_TRUE(reached.empty()) << "no damage at the start";
    const int end = RunChain(*splash);
    ASSERT_EQ(strip(reached), (Journal{"a", "b", "c"}));
    if (id == "61040") {
      EXPECT_EQ(reached.back(), "c@" + std::to_string(end));
    } else {
      EXPECT_EQ(reached, (Journal{"a@2", "b@17", "c@32"}));
      EXPECT_EQ(end, 47);
    }
  }
}

// Without a skill in the action's slot, or without a perform id, a splash
// plays nothing and does not end by itself.
TEST_F(SplashKindsTest, ASplashWithoutTheSkillOfItsSlotPlaysNothing) {
  auto a = Target("a", {0, 0, 3});
  auto splash = BaseAction::CreateAction<SputteringAction>();
  splash->higheffId = "61040";
  splash->action_unit = hero;
  splash->targetList = List({a});
  splash->skillIndex = 5;
  splash->Play();
  RunChain(*splash, 60);
  EXPECT_TRUE(reached.empty());
  EXPECT_FALSE(splash->isDestroyed());
  splash->Destroy();
}

// ReSort: each unit picked on a 50 percent roll (a draw of at least 50 of
// [0, 100]); each pick inserted again at a drawn index below size - 1, so
// never just before the last entry nor at the end; 0 for lists of one or two.
TEST_F(SplashKindsTest, ReSortInsertsThePickedUnitsAgainBeforeTheLastPlace) {
  auto a = Target("a", {0, 0, 3});
  auto b = Target("b", {3, 0, 3});
  auto c = Target("c", {3, 0, 0});
  std::deque<float> rolls;
  engine::Random::SetDrawHook([&](float lo, float hi) {
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 100);
    const float v = rolls.front();
    rolls.pop_front();
    return v;
  });
  auto names = [&](const EntityList& l) {
    std::string s;
    for (auto& u : l) s += NameOf(u);
    return s;
  };
  struct Case {
    const char* name;
    EntityList list;
    std::vector<float> rolls;
  };
  const std::vector<Case> cases{
      {"only c picked", {a, b, c}, {49.9f, 10, 50}},
      {"all picked", {a, b, c}, {100, 100, 100}},
      {"none picked", {a, b, c}, {0, 0, 0}},
      {"two units, both picked", {a, b}, {60, 60}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    rolls.assign(k.rolls.begin(), k.rolls.end());
    EntityList expected = k.list;
    EntityList picked;
    for (size_t i = 0; i < k.list.size(); ++i)
      if (k.rolls[i] >= 50) picked.push_back(k.list[i]);
    // The indices the generator will draw, found on a copy of its state.
    const auto state = engine::Random::state();
    for (auto& u : picked) {
      const int32_t size = static_cast<int32_t>(expected.size());
      const int32_t index = size > 2 ? engine::Random::Range(0, size - 1) : 0;
      EXPECT_LT(index, size - 1 > 0 ? size - 1 : 1);
      expected.insert(expected.begin() + index, u);
    }
    engine::Random::set_state(state);
    EntityList list = k.list;
    BetweenSputterAction::ReSort(&list);
    EXPECT_EQ(names(list), names(expected));
    EXPECT_TRUE(rolls.empty());
  }
  BetweenSputterAction::ReSort(nullptr);
  engine::Random::SetDrawHook(nullptr);
}

// A bouncing splash over a, b, c in which only c is picked: its link chain
// goes c (drawn at the front or second), a, b, c again, a hit every 0.5 s.
TEST_F(SplashKindsTest, ABouncingSplashComesBackToThePickedUnit) {
  auto a = Target("a", {0, 0, 3});
  auto b = Target("b", {3, 0, 3});
  auto c = Target("c", {3, 0, 0});
  std::deque<float> rolls{0, 0, 100};
  engine::Random::SetDrawHook([&](float, float hi) {
    if (rolls.empty()) return hi;
    const float v = rolls.front();
    rolls.pop_front();
    return v;
  });
  const auto state = engine::Random::state();
  const int32_t index = engine::Random::Range(0, 2);
  engine::Random::set_state(state);
  const Journal order = index == 0 ? Journal{"c", "a", "b", "c"} : Journal{"a", "c", "b", "c"};
  ResetClock();
  auto splash = As<BetweenSputterAction>(AM::BetweenSputter("61042", List({a, b, c}), hero));
  ASSERT_TRUE(splash);
  Journal listed;
  for (auto& u : *splash->targetList) listed.push_back(NameOf(u));
  EXPECT_EQ(listed, order);
  EXPECT_EQ(RunChain(*splash), 62);
  EXPECT_EQ(reached, (Journal{order[0] + "@2", order[1] + "@17", order[2] + "@32", order[3] + "@47"}));
  engine::Random::SetDrawHook(nullptr);
}

// The explosion: the template's performs on each target, then the record's
// effects on each target, then strParam1's effect on the caster; without
// strParam1 no caster effect. The storm eye: the first two ids as performs
// from the caster toward all targets, the third as an effect on each, the
// fourth ignored. Each ends when the last of its sub-actions has ended.
TEST_F(SplashKindsTest, ExplosionAndStormEyePlayTheirPerformsAndEffectsInOrder) {
  auto a = Target("a", {0, 0, 3});
  auto b = Target("b", {3, 0, 3});
  struct Case {
    const char* name;
    std::function<std::shared_ptr<BaseAction>()> start;
    std::vector<std::string> subs;
  };
  const std::vector<Case> cases{
      {"explosion", [&] { return AM::BaoZha("61043", List({a, b}), hero); },
       {"Perform:p1501:a", "Perform:p1501:b", "Effect:p1501:a", "Effect:p1501:b", "Effect:p1402:hero"}},
      {"explosion without a caster effect", [&] { return AM::BaoZha("61044", List({a, b}), hero); },
       {"Perform:p1501:a", "Perform:p1501:b", "Effect:p1501:a", "Effect:p1501:b"}},
      {"storm eye", [&] { return AM::FengBaoZhiYan("61045", List({a, b}), hero); },
       {"Perform:p1013:hero:a,b", "Perform:p1402:hero:a,b", "Effect:p1501:a", "Effect:p1501:b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto action = As<CompositeAction>(c.start());
    ASSERT_TRUE(action) << world.log().Dump();
    EXPECT_EQ(Subs(*action), c.subs);
    const auto subs = action->mActions;
    for (size_t i = 0; i < subs.size(); ++i) {
      EXPECT_FALSE(action->isDestroyed()) << i << " of " << subs.size() << " sub-actions ended";
      subs[i]->Destroy();
    }
    EXPECT_TRUE(action->isDestroyed());
  }
}

}  // namespace
}  // namespace OmbrelClient::Character::test
