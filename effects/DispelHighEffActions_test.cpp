// Dispel, purify and the clear kinds as one table: what each takes from a
// unit holding positive and negative buffs and high effects, by polarity,
// count and layers, and what it leaves.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "actions/ActionManager.h"
#include "battle/GameManager.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/tasks/TaskManager.h"
#include "effects/BuffManager.h"
#include "effects/DispelHighEffActions.h"
#include "effects/HighEffManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "units/CombatWorld_test.h"

namespace OmbrelClient::Character::test {
namespace {

using AM = ActionManager;
using Battle::GameManager;
using Battle::GameState;

// Each test starts with one live caster and an empty list of removal notices; the targets are
// spawned by the tests themselves.
class DispelTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    // Time comes from the simulated clock, so the results do not depend on how fast the test runs.
    world.loop().UseSimulatedClock(0.25);
    engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
    GameManager::SetGameState(GameState::Game_Playing);
    // The buffs' and high effects' probability rolls pass.
    engine::Random::SetDrawHook([](float, float hi) { return hi; });
    // Keeps the buff id of each removal notice in the order of arrival. Only buff removals are
    // listened for, so a high effect that is taken away shows in Held but not here.
    Message::BattleMessageManager::AddListener(
        Message::BattleMessageType::Battle_Action_RemoveBuff, [this](const std::shared_ptr<Message::MobaMessage>& m) {
          removals.push_back(nlohmann::json::parse(m->Param().as<std::string>())["buff_id"].get<std::string>());
        });
    caster = Spawn("Hero", "player", 1);
  }
  void TearDown() override {
    // The game state is set through the class and not through the fixture, so it is put back
    // before the world is taken down and does not leak into the next test.
    GameManager::SetGameState(GameState::Game_None);
    CombatTest::TearDown();
  }
  // What the unit holds: "<buff>x<layers>" for each buff, then each high effect, in order.
  static std::vector<std::string> Held(const engine::Ref<JournalUnit>& u) {
    std::vector<std::string> held;
    // The layer count is part of the text, so a lost layer shows as a difference even when the
    // buff itself stays: 61007x4 becomes 61007x2.
    for (const auto& [id, vo] : BuffManager::Of(u)->buffList)
      if (vo) held.push_back(id + "x" + std::to_string(vo->layer));
    for (const auto& [id, h] : HighEffManager::Of(u)->mHighEffList) held.push_back(id);
    return held;
  }

  engine::Ref<JournalUnit> caster;
  std::vector<std::string> removals;
};

// Runs each row on a fresh target: give it the buffs and high effects, start the action, then
// compare what is left, the notices and the logged errors.
TEST_F(DispelTest, EachKindRemovesByPolarityCountAndLayers) {
  using Start = std::function<std::shared_ptr<BaseAction>(const std::string&, const EntityListRef&,
                                                          const engine::Ref<Entity>&)>;
  // Goes through the factory's general entry by id, so these rows also cover the choice of the
  // class from the record. The rows for one named buff call their creator directly, which is why
  // both share the Start signature.
  const Start dispatch = [](const std::string& id, const EntityListRef& list, const engine::Ref<Entity>& by) {
    return AM::StartHighEffect(id, 1, list, by, std::nullopt, nullptr, true);
  };
  // Positive buffs 61002-61004 (added in that order) and high effect 61011;
  // negative buffs 61005, 61006 and high effect 61013.
  const std::vector<std::string> mixed{"61002", "61003", "61004", "61005", "61006"};
  const std::vector<std::string> mixedHigh{"61011", "61013"};
  // Adding the same buff again stacks layers on one entry: four adds give 61007x4.
  const std::vector<std::string> stacks{"61007", "61007", "61007", "61007"};
  struct Case {
    const char* name;
    std::string id;
    Start start;
    std::vector<std::string> buffs, highEffects;
    std::vector<std::string> left;
    std::vector<std::string> removed;  // removal notices, in order
    // Defaults to none, so only the row with the unreadable count has to name it.
    size_t errors = 0;
  };
  // In the row for 5, three buffs leave 2 of the count, enough for high effect 61011; in the row
  // for 3 nothing is left over, so 61011 stays. Purify 1 reaches 61013 only when no negative buff
  // uses up its count. Halving sends no notice because the buff is still held.
  const std::vector<Case> cases{
      {"dispel 2: the first two positive buffs", "61020", dispatch, mixed, mixedHigh,
       {"61004x1", "61005x1", "61006x1", "61011", "61013"}, {"61002", "61003"}},
      {"dispel 3: the three positive buffs, no high effect", "61021", dispatch, mixed, mixedHigh,
       {"61005x1", "61006x1", "61011", "61013"}, {"61002", "61003", "61004"}},
      {"dispel 5: every positive buff and high effect", "61022", dispatch, mixed, mixedHigh,
       {"61005x1", "61006x1", "61013"}, {"61002", "61003", "61004"}},
      {"dispel 0: no limit", "61023", dispatch, mixed, mixedHigh, {"61005x1", "61006x1", "61013"},
       {"61002", "61003", "61004"}},
      {"dispel with an unreadable count removes nothing", "61024", dispatch, mixed, mixedHigh,
       {"61002x1", "61003x1", "61004x1", "61005x1", "61006x1", "61011", "61013"}, {}, 1},
      {"purify 0: every negative one", "61025", dispatch, mixed, mixedHigh,
       {"61002x1", "61003x1", "61004x1", "61011"}, {"61005", "61006"}},
      {"purify 1: the first negative buff", "61026", dispatch, mixed, mixedHigh,
       {"61002x1", "61003x1", "61004x1", "61006x1", "61011", "61013"}, {"61005"}},
      {"purify 1 without negative buffs: the negative high effect", "61026", dispatch, {"61002"}, mixedHigh,
       {"61002x1", "61011"}, {}},
      {"clear all debuffs: every negative one", "61027", dispatch, mixed, mixedHigh,
       {"61002x1", "61003x1", "61004x1", "61011"}, {"61005", "61006"}},
      {"clear all of a buff: every layer", "61028", AM::ClearAllBuff, stacks, {}, {}, {"61007"}},
      {"clear all of a buff not held: nothing", "61028", AM::ClearAllBuff, {"61002"}, {}, {"61002x1"}, {}},
      {"clear half of four layers: two stay, no notice", "61029", AM::ClearHalfBuff, stacks, {}, {"61007x2"}, {}},
      {"clear half of three layers: two stay", "61029", AM::ClearHalfBuff, {"61007", "61007", "61007"}, {},
       {"61007x2"}, {}},
      {"clear half of one layer: it stays", "61029", AM::ClearHalfBuff, {"61007"}, {}, {"61007x1"}, {}},
  };
  // Starts above the caster's id 1, and goes up by one per row, so no two units share an id.
  int id = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto target = Spawn("Hero", "player", id++);
    for (const auto& b : c.buffs) BuffManager::Of(target)->AddBuff_Action(b, 1, caster);
    for (const auto& h : c.highEffects) HighEffManager::Of(target)->AddHighEffect_PreHandler(h, 1, caster);
    // Messages caused by the setup are delivered first and then dropped, so that the lists below
    // hold only what the action itself causes.
    Deliver();
    removals.clear();
    world.log().Clear();
    // The list holds just this target, and the caster acts in each row.
    auto action = c.start(c.id, std::make_shared<EntityList>(EntityList{target}), caster);
    ASSERT_TRUE(action) << world.log().Dump();
    // Checked before the next delivery: the managers must have changed by the time the start
    // returns, while the notices are compared only after Deliver.
    EXPECT_EQ(Held(target), c.left);
    Deliver();
    EXPECT_EQ(removals, c.removed);
    EXPECT_EQ(world.log().Count("is not a whole number", static_cast<int>(engine::LogType::Error)), c.errors);
    // None of these kinds ends by itself, so the row ends its action before the next one starts.
    action->Destroy();
  }
}

// The dispel and purify creators want a live acting unit that is no tower
// or home base; the clear kinds a non-empty list.
TEST_F(DispelTest, TheCreatorsRefuseWithoutTheirInputs) {
  auto target = Spawn("Hero", "player", 2);
  const auto list = std::make_shared<EntityList>(EntityList{target});
  auto dead = Spawn("Hero", "player", 3);
  // The unit stays spawned and is only marked as not live, so the refusal comes from that check
  // and not from a missing unit.
  dead->set_isLive(false);
  auto tower = Spawn("Building", "player", 4);
  EXPECT_FALSE(AM::QuSan("61020", list, dead));
  EXPECT_FALSE(AM::JingHua("61025", list, tower));
  EXPECT_FALSE(AM::ClearAllDeBuff("61027", std::make_shared<EntityList>(), caster));
  EXPECT_FALSE(AM::ClearAllBuff("61028", nullptr, caster));
  // The list and the caster are good here, so the empty id alone causes the refusal.
  EXPECT_FALSE(AM::ClearHalfBuff("", list, caster));
  // The same id and list as in the first refusal, now with a live hero: this shows that the acting
  // unit was what made the difference.
  EXPECT_TRUE(AM::QuSan("61020", list, caster));
  EXPECT_EQ(world.log().Count("is not built"), 0u);
}

}  // namespace
}  // namespace OmbrelClient::Character::test
