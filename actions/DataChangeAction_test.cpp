/*
 * Checks how hit-point changes travel from the action factory and the units' data-change component
 * to the wound step, the death test, the floating numbers and the battle message. Two tests run
 * tables of cases, the others follow single scenarios. Journal entries read step, acting unit and,
 * for wounds, the change; a loss is followed by a TryDeath entry, a gain is not. Tests that use
 * Deliver call it before they read the results.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "actions/ActionManager.h"
#include "actions/DataChangeAction.h"
#include "actions/WoundAction.h"
#include "units/CombatWorld_test.h"
#include "units/StateType.h"

namespace OmbrelClient::Character::test {
namespace {

using A = AttrType;

// Here the wound step runs even for a change of 0, so raising attack or naming an unknown id still
// journals "Wound:1:0", without a number. Duplicate ids count twice: 108 listed two times costs 20
// in a single wound. In the expected numbers font 1 goes with losses and font 3 with gains.
TEST_F(CombatTest, BuffDamageIdsChangeAttributesThenWoundAndTestDeath) {
  struct Case {
    const char* name;
    std::vector<std::string> ids;
    bool reverse;
    float hp0, hp, hpMax, attack;
    std::vector<std::string> fonts;  // "<unit>:<font>:<damage>"
    std::vector<std::string> journal;
  } cases[] = {
      {"one id raising attack", {"106"}, false, 500, 500, 1000, 115, {}, {"Wound:1:0"}},
      {"one id costing 30 hit points", {"107"}, false, 500, 470, 1000, 100, {"2:1:-30"}, {"Wound:1:-30", "TryDeath:1"}},
      {"the same reversed", {"107"}, true, 500, 530, 1000, 100, {"2:3:30"}, {"Wound:1:30"}},
      {"two ids costing 10 each: one wound, no number", {"108", "108"}, false, 500, 480, 1000, 100, {},
       {"Wound:1:-20", "TryDeath:1"}},
      {"a change of the maximum: hit points follow, no number", {"109"}, false, 500, 600, 1100, 100, {},
       {"Wound:1:100"}},
      {"an id without a row applies nothing", {"404"}, false, 500, 500, 1000, 100, {}, {"Wound:1:0"}},
      {"a loss to 0 asks for the death test", {"107"}, false, 20, 0, 1000, 100, {"2:1:-20"},
       {"Wound:1:-20", "TryDeath:1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto caster = Spawn("Hero", "player", 1);
    auto target = Spawn("Hero", "1206", 2, {{A::Hp, c.hp0}, {A::Attack, 100}});
    Deliver();
    // The records are cleared after the spawns are delivered, so the expected lists need to name
    // only what the change itself causes.
    ClearRecords();
    target->dataChange()->doBuffWoundAction(c.ids, 3, caster, c.reverse);
    Deliver();
    EXPECT_FLOAT_EQ(target->hp(), c.hp);
    EXPECT_FLOAT_EQ(target->hp_max(), c.hpMax);
    EXPECT_FLOAT_EQ(target->GetProperty(A::Attack), c.attack);
    EXPECT_EQ(fonts, c.fonts);
    EXPECT_EQ(journal, c.journal);
    EXPECT_TRUE(draws.empty());
  }
}

// A wound reports the change it was asked for, not the one that fitted: -50 on 40 hit points
// leaves 0, yet the journal and the message both say -50. A buff row differs, since its wound
// carries the measured loss. A change of 0 also differs from the buff path, as neither a wound
// step nor a message follows.
TEST_F(CombatTest, WoundActionsApplyTheFinalChange) {
  struct Case {
    const char* name;
    float hp0, change, hp;
    std::vector<std::string> journal;
    std::vector<std::string> added;  // Battle_AddDamage values
  } cases[] = {
      {"a wound of -50 on 40 hit points", 40, -50, 0, {"Wound:1:-50", "TryDeath:1"}, {"-50"}},
      {"a life steal of +20", 500, 20, 520, {"Wound:1:20"}, {"20"}},
      {"a change of 0 does nothing", 500, 0, 500, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto caster = Spawn("Hero", "player", 1);
    auto target = Spawn("Hero", "1206", 2, {{A::Hp, c.hp0}});
    Deliver();
    ClearRecords();
    auto action = std::dynamic_pointer_cast<WoundAction>(ActionManager::Wound(
        target, caster, c.change, std::make_shared<std::vector<std::string>>(std::vector<std::string>{"101", "105"}),
        "1001", true));
    ASSERT_TRUE(action);
    Deliver();
    EXPECT_FLOAT_EQ(target->hp(), c.hp);
    EXPECT_EQ(journal, c.journal);
    EXPECT_EQ(added, c.added);
    EXPECT_TRUE(action->isPlaying()) << "made, filled and played in one call";
  }
}

TEST_F(CombatTest, TheRecordOfAWoundCarriesIdsSkillAndBothUnits) {
  auto caster = Spawn("Hero", "player", 1);
  // The two hero ids differ so that a record with target and caster swapped would fail the checks
  // on t_uid and c_uid below.
  caster->hero_id = 11;
  auto target = Spawn("Hero", "1206", 2);
  target->hero_id = 22;
  std::shared_ptr<DataInfo> record;
  Message::BattleMessageManager::AddListener(Message::BattleMessageType::Battle_AddDamage,
                                             [&](const std::shared_ptr<Message::MobaMessage>& m) {
                                               record = m->Param().as<std::shared_ptr<DataInfo>>();
                                             });
  ActionManager::Wound(target, caster, -5,
                       std::make_shared<std::vector<std::string>>(std::vector<std::string>{"101", "105"}), "1001",
                       true);
  Deliver();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->key, static_cast<int32_t>(A::Hp));
  // The ids arrive as a list and leave as one string, joined by a comma without a space.
  EXPECT_EQ(record->damage_id, "101,105");
  EXPECT_EQ(record->skill_id, "1001");
  EXPECT_EQ(record->t_uid, 22);
  EXPECT_EQ(record->c_uid, 11);
  // Compared with the target's properties as they stand once the wound has been delivered.
  EXPECT_EQ(record->t_attr, target->GetAllProperty());
}

TEST_F(CombatTest, ChangesWithoutAnActingUnitReachTheWoundAndDeathStepsWithNone) {
  auto target = Spawn("Hero", "1206", 2, {{A::Hp, 500}});
  auto dc = target->dataChange();
  dc->doBuffWoundAction(std::string("107"), 1, nullptr, false);  // a buff without a caster
  dc->doWoundAction(-10, nullptr);                                // a reflection without a source
  ActionManager::Wound(target, nullptr, -5, nullptr, "", true);
  Deliver();
  // All three losses count: 500 - 30 - 10 - 5 = 455.
  EXPECT_FLOAT_EQ(target->hp(), 455);
  EXPECT_EQ(journal, (std::vector<std::string>{"Wound:none:-30", "TryDeath:none", "Wound:none:-10", "TryDeath:none",
                                                "Wound:none:-5", "TryDeath:none"}));
  // Two numbers for three wounds: the one made directly through the factory shows none.
  EXPECT_EQ(fonts, (std::vector<std::string>{"2:1:-30", "2:1:-10"}));
}

// Invincibility stops the loss but lets gains through: 500 + 20, then -40 dropped, then + 15 makes
// 535. The dropped wound leaves no number and no journal entry either.
TEST_F(CombatTest, DirectWoundsPassInvincibilityAndTheNumberButAreNotCached) {
  auto source = Spawn("Hero", "player", 1);
  auto target = Spawn("Hero", "1206", 2, {{A::Hp, 500}});
  auto dc = target->dataChange();
  dc->doWoundAction(20, source);  // life steal
  target->State(StateType::WuDi).Add();
  dc->doWoundAction(-40, source);  // reflection on an invincible unit
  dc->doWoundAction(15, source);
  Deliver();
  EXPECT_FLOAT_EQ(target->hp(), 535);
  EXPECT_EQ(fonts, (std::vector<std::string>{"2:3:20", "2:3:15"}));
  EXPECT_EQ(journal, (std::vector<std::string>{"Wound:1:20", "Wound:1:15"}));
  // Neither the target's damage taken nor the source's damage dealt may be touched by these direct
  // changes.
  EXPECT_EQ(target->GetCachedData(CachedDataType::HitDamage), 0);
  EXPECT_EQ(source->GetCachedData(CachedDataType::AttackDamage), 0);
}

TEST_F(CombatTest, TheFactoryCountsASummonedUnitsChangesForItsParentAndRefusesDeadTargets) {
  auto owner = Spawn("Hero", "player", 1);
  auto summoned = Spawn("Monster", "10001", 3);
  summoned->SetParentUnit(owner);
  auto target = Spawn("Hero", "1206", 2, {{A::Hp, 500}});
  const std::vector<std::string> ids{"108"};
  auto wound = ActionManager::Wound(target, summoned, -5, nullptr, "", true);
  auto change = ActionManager::BuffChange(target, summoned, &ids, false, true);
  auto single = ActionManager::BuffChange(target, summoned, "108", true, true);
  ASSERT_TRUE(wound && change && single);
  // The owner stands in for its summoned unit, which is why the journal below names unit 1 and not
  // 3.
  EXPECT_EQ(wound->actionUnit().get(), owner.get());
  EXPECT_EQ(change->actionUnit().get(), owner.get());
  // There is no Deliver before this check, so the factory calls themselves must have played the
  // actions. The last entry is row 108 reversed, a gain of 10 and hence without a death test.
  EXPECT_EQ(journal, (std::vector<std::string>{"Wound:1:-5", "TryDeath:1", "Wound:1:-10", "TryDeath:1",
                                                "Wound:1:10"}));

  target->set_isLive(false);
  const std::vector<std::string> empty;
  EXPECT_FALSE(ActionManager::Wound(target, owner, -5, nullptr, "", true));
  EXPECT_FALSE(ActionManager::BuffChange(target, owner, &ids, false, true));
  EXPECT_FALSE(ActionManager::BuffChange(target, owner, "108", false, true));
  // The target is revived so that the next two refusals can come only from the id list, once empty
  // and once null, and not from a dead target.
  target->set_isLive(true);
  EXPECT_FALSE(ActionManager::BuffChange(target, owner, &empty, false, true));
  EXPECT_FALSE(ActionManager::BuffChange(target, owner, nullptr, false, true));
  EXPECT_FALSE(ActionManager::Wound(nullptr, owner, -5, nullptr, "", true));
}

}  // namespace
}  // namespace OmbrelClient::Character::test
