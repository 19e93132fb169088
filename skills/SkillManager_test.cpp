/*
 * Exercises the skill factory and the skill manager on units built by the shared fixture, with
 * skill records and hero rows supplied through Lua. Most tests follow one path: set the unit's id
 * arrays, let its init build the skills, then read them back by id, by slot or as derived lists.
 * Others drive what happens later, such as cooldowns, replacements, recorded actions, the load
 * message, death and exit. Slots come from the records' skill_index, so the expected orders often
 * differ from the order of the arrays. Several tests clear the log first, because they count the
 * errors of a single step.
 */
#include <gtest/gtest.h>

#include <limits>

#include "actions/BaseAction.h"
#include "ai/AI.h"
#include "config_data/SkillDataPool.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "engine/platform/PlayerPrefs.h"
#include "skills/Skill.h"
#include "skills/SkillFactory.h"
#include "skills/SkillManager.h"
#include "skills/SkillsFixture_test.h"
#include "units/CrickTime.h"
#include "units/StateType.h"
#include "units/UnitComponentManager.h"

namespace OmbrelClient::Skills::test {
namespace {

using Character::BaseAction;
using Character::StateType;

TEST_F(SkillsTest, TheFactoryPicksTheKindByTypeFirstThenByTrigger) {
  // Two rows that separate the rules: at3 pairs the attack type with trigger 3 and must still be
  // an attack, while t0 has type 2 with trigger 0, for which no kind exists.
  Row("at3", "{skill_type = 1, skill_trigger = 3}");
  Row("t0", "{skill_type = 2, skill_trigger = 0}");
  struct Case {
    const char* id;
    ESkillType kind;  // None: no skill, an error logged
  } cases[] = {
      {"a0", ESkillType::AttackSkill},      {"at3", ESkillType::AttackSkill},    {"s1", ESkillType::InitiativeSkill},
      {"s2", ESkillType::InitiativeSkill},  {"s2b", ESkillType::InitiativeSkill}, {"p0", ESkillType::PassiveSkill},
      {"t0", ESkillType::None},             {"missing", ESkillType::None},
  };
  auto unit = Unit({}, {});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Cleared per case, so the count of 1 below belongs to this id alone.
    world.log().Clear();
    auto skill = SkillFactory::CreateSkill(c.id, 0, 2, 0, unit);
    if (c.kind == ESkillType::None) {
      EXPECT_FALSE(skill);
      EXPECT_EQ(Errors(std::string(" CreateSkill error skillId : ") + c.id), 1u);
      continue;
    }
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->e_skillType, c.kind);
    EXPECT_EQ(skill->skillLevel, 2);
    EXPECT_EQ(skill->self().raw(), unit.raw());
  }
  EXPECT_TRUE(SkillDataPool::Instance()->GetData("s1", 0, 1, 0)) << "the records are pooled first";
}

TEST_F(SkillsTest, AHeroGetsItsSkillManagerInCreateOrderAndItsSkillsAtInit) {
  auto unit = Unit({"a0"}, {"s1"});
  const auto& keys = unit->mUnitComponentManager->keys();
  auto at = [&](const char* k) { return std::find(keys.begin(), keys.end(), k) - keys.begin(); };
  // Positions in the key list stand for creation order, so a smaller one means created earlier.
  EXPECT_LT(at("CrickTime"), at("SkillManager"));
  EXPECT_LT(at("SkillManager"), at("AIManager"));
  ASSERT_TRUE(unit->skillManager());
  EXPECT_EQ(unit->skillManager()->self().raw(), unit.raw());
  // The lookups go through the unit itself and succeed before any UnitStart, so init alone has
  // built the skills.
  EXPECT_TRUE(unit->getSkillById("s1"));
  EXPECT_TRUE(unit->getAttackById("a0"));
}

TEST_F(SkillsTest, SkillsAreFiledBySlotSkippingAbsentIds) {
  // Array positions and slots are mixed on purpose: a1 stands at position 3 but is filed at slot
  // 1, and p0 comes last but is filed at slot 0. The unit is not a hero, so its last skill does
  // not take the array length 6 as its slot. The entries "null", "Null", "[]" and the empty string
  // count as absent, and c1 is listed twice to show that it is filed once.
  auto unit = Unit({"a0", "null", "a2", "a1", ""}, {"[]", "s1", "s2", "s2b", "Null", "p0"}, {"c1", "c1"});
  auto m = unit->skillManager();
  ASSERT_TRUE(m);
  struct Case {
    int slot;
    std::optional<std::string> skill, attack;
    // The number of skills at the slot, hidden ones included: slot 2 holds s2 and s2b, though s2
    // alone is shown.
    size_t filed;
  } cases[] = {
      {0, "p0", "a0", 1}, {1, "s1", "a1", 1}, {2, "s2", "a2", 2}, {3, std::nullopt, std::nullopt, 0},
      {5, std::nullopt, std::nullopt, 0},  // a common skill has no slot
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(m->getSkillIdByIndex(c.slot), c.skill);
    EXPECT_EQ(m->getAttackIdByIndex(c.slot), c.attack);
    auto skill = m->getSkillByIndex(c.slot);
    EXPECT_EQ(skill ? std::optional<std::string>(skill->skillMainId()) : std::nullopt, c.skill);
    // An empty slot gives a null pointer, counted here as 0.
    auto filed = m->getSkillsByIndex(c.slot);
    EXPECT_EQ(filed ? filed->size() : 0u, c.filed);
  }
  EXPECT_EQ(m->getSkillIndexById("s2b"), 2) << "filed at slot 2 behind the shown s2";
  EXPECT_EQ(m->getSkillIndexById("a1"), -1) << "attacks are not skills";
  EXPECT_EQ(m->getAttackIndexById("a1"), 1);
  EXPECT_EQ(m->getSkillById("c1")->skillMainId(), "c1") << "common skills are found by id";
  EXPECT_FALSE(m->getSkillById("a0")) << "attacks are not searched";
  EXPECT_FALSE(m->getSkillById(""));
  EXPECT_EQ(m->CommonSkills(), Ids{"c1"});
}

TEST_F(SkillsTest, TwoAttacksAtOneSlotShowTheLaterOne) {
  // Shares slot 0 with a0. For attacks the later one takes the slot, the reverse of the rule for
  // skills, and the earlier one remains reachable by id.
  Row("a0b", "{skill_type = 1, skill_trigger = 1, skill_index = 0}");
  auto m = Unit({"a0", "a0b"}, {})->skillManager();
  EXPECT_EQ(m->getAttackIdByIndex(0), "a0b");
  EXPECT_TRUE(m->getAttackById("a0"));
}

TEST_F(SkillsTest, TheDerivedListsFollowTheShownSkills) {
  // The array order is neither the slot order nor the expected one: the lists come out by slot as
  // 0, 1, 2. s2b shares slot 2 with s2, which was filed first, so it appears in no list.
  auto unit = Unit({"a0"}, {"s2", "p0", "s1", "s2b"});
  auto m = unit->skillManager();
  EXPECT_EQ(m->ShowSkills(), (Ids{"p0", "s1", "s2"}));
  EXPECT_EQ(m->UnlockSkills(), (Ids{"p0", "s1", "s2"}));
  EXPECT_EQ(m->InitiativeSkills(), (Ids{"s1", "s2"}));
  EXPECT_EQ(m->PassiveSkills(), Ids{"p0"});
  EXPECT_EQ(m->ShowAttacks(), Ids{"a0"});
}

TEST_F(SkillsTest, TheCastableInitiativeSkillsAreRebuiltOnEveryRead) {
  auto unit = Unit({}, {"s1", "s2"});
  auto m = unit->skillManager();
  EXPECT_EQ(m->ActiveInitiativeSkills(), (Ids{"s1", "s2"}));
  // Each kind of cooldown is put on a different skill, so the list shrinks by one entry at a time
  // and shows which check removed it.
  unit->crickTime->SetSkillCDTime("s1", 2);
  EXPECT_EQ(m->ActiveInitiativeSkills(), Ids{"s2"});
  unit->crickTime->SetPublicCD("s2", 1);
  EXPECT_EQ(m->ActiveInitiativeSkills(), Ids{});
  // Both cooldowns are reset before the silence is added, so the state alone explains the next
  // empty list. The last read shows that an emptied list fills again.
  unit->crickTime->SetSkillCDTime("s1", 0);
  unit->crickTime->SetPublicCD("s2", 0);
  unit->State(StateType::ChengMo).Add();
  EXPECT_EQ(m->ActiveInitiativeSkills(), Ids{}) << "silenced";
  unit->State(StateType::ChengMo).Remove();
  EXPECT_EQ(m->ActiveInitiativeSkills(), (Ids{"s1", "s2"}));
}

TEST_F(SkillsTest, ConfiguredCooldownsComeFromTheRecords) {
  // The third number of skill_phase, 0.75, is the one expected back as the public cooldown. The
  // cooldown itself is a formula id, for which the test asks just that it gives a positive time.
  Row("pc", "{skill_type = 2, skill_trigger = 1, skill_index = 3, skill_phase = '0.1,0.5,0.75', cd = 'f1001'}");
  auto unit = Unit({"a0"}, {"s1", "pc"});
  auto m = unit->skillManager();
  // Read from the unit, so the expected cooldown of s1 follows the unit's reduction, whatever that
  // is.
  const float reduce = unit->cdReduce();
  EXPECT_FLOAT_EQ(m->GetSkillCDTime("s1"), 6 * reduce);
  EXPECT_FLOAT_EQ(m->GetPublicCDTime("pc"), 0.75f) << "the end-phase time";
  EXPECT_FLOAT_EQ(m->GetPublicCDTime("s1"), 0.2f);
  EXPECT_FLOAT_EQ(m->GetSkillCDTime("nope"), 0);
  EXPECT_FLOAT_EQ(m->GetPublicCDTime("nope"), 0);
  EXPECT_FLOAT_EQ(m->GetSkillCDTime("a0"), 0) << "attacks are not skills";
  EXPECT_GT(m->GetSkillCDTime("pc"), 0) << "a formula cooldown at the skill's level";
}

TEST_F(SkillsTest, CostsAreCoveredByTheCurrentHitPointsAndMana) {
  Lua("ConfigTables.SysSkillDamageVo['km30'] = { formula = '4|2|-30' }");       // mana -30
  Lua("ConfigTables.SysSkillDamageVo['kh10'] = { formula = '4|1|0.1|0|1' }");   // 10 % of the maximum hp
  Lua("ConfigTables.SysSkillDamageVo['kspd'] = { formula = '4|12|5' }");        // not a cost of hp or mana
  // Two cost records on one skill: the kind 12 one is readable through GetCostValue but must not
  // affect whether the skill can be cast.
  Row("cm", "{skill_type = 2, skill_trigger = 1, skill_index = 6, cost = 'kspd,km30'}");
  Row("ch", "{skill_type = 2, skill_trigger = 1, skill_index = 7, cost = 'kh10'}");
  auto unit = Unit({}, {"cm", "ch"});
  auto set = [&](Character::AttrType a, float v) {
    unit->data->SetProperty(Character::DataPoolType::CurrentData, static_cast<int32_t>(a), v);
  };
  set(Character::AttrType::HpMax, 200);
  // The maximum of 200 hit points set just before makes the 10 % cost of ch come to -20. Costs are
  // negative numbers, and a kind without a record gives 0.
  auto cm = unit->getSkillById("cm"), ch = unit->getSkillById("ch");
  EXPECT_FLOAT_EQ(cm->GetCostValue(2), -30);
  EXPECT_FLOAT_EQ(cm->GetCostValue(12), 5);
  EXPECT_FLOAT_EQ(cm->GetCostValue(1), 0) << "no hp record";
  EXPECT_FLOAT_EQ(ch->GetCostValue(1), -20) << "a percentage of the maximum";
  struct Case {
    Character::AttrType attr;
    float value;
    // Refers to cm or ch above, which outlive the table.
    const std::shared_ptr<Skill>& skill;
    bool castable;
  } cases[] = {
      {Character::AttrType::Mp, 30, cm, true},  {Character::AttrType::Mp, 29.5f, cm, false},
      {Character::AttrType::Hp, 20, ch, true},  {Character::AttrType::Hp, 19, ch, false},
  };
  // The limits are inclusive: 30 mana covers a cost of 30 and 29.5 does not, and 20 hit points
  // cover a cost of 20. A case sets one attribute, which is enough because cm costs mana but no
  // hit points, and ch the reverse.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.attr)) + " at " + std::to_string(c.value));
    set(c.attr, c.value);
    EXPECT_EQ(c.skill->CheckCostValue(), c.castable);
    EXPECT_EQ(c.skill->CheckCondition(), c.castable);
  }
}

// A hero's skill levels come from its hero data row ("skilllevels" by level
// position, "jinjielevel"): its own row by hero id, a centre hero's by team
// slot (the opponent's through the "TargetRoleId" preference).
TEST_F(SkillsTest, AHerosSkillLevelsComeFromItsHeroDataRow) {
  // The tables answer the four row queries that HeroLevels can make, with different numbers in
  // each, so a level read from the wrong row shows up. The query for an opponent's centre hero
  // also records its arguments for the check at the end.
  Lua(R"(
    ModelTools = { own = {}, foe = {}, slots = {}, foeSlots = {}, asked = {} }
    function ModelTools.Get_heroData_byHeroId(id) return ModelTools.own[id] end
    function ModelTools.Get_targetHeroData_By_heroId_X(id) return ModelTools.foe[id] end
    function ModelTools.Get_heroData_ByTeamIndex(slot) return ModelTools.slots[slot] end
    function ModelTools.Get_targetherodata_ByTeamIndex(role, slot)
      table.insert(ModelTools.asked, role .. ":" .. slot)
      return ModelTools.foeSlots[slot]
    end
    function ModelTools.Asked() return table.concat(ModelTools.asked, ",") end
    ModelTools.own[7] = { skilllevels = "3,4, 5", jinjielevel = 2 }
    ModelTools.own[8] = { skilllevels = "3", jinjielevel = 1 }
    ModelTools.own[9] = { jinjielevel = 3 }
    ModelTools.own[10] = { skilllevels = "3,x,5", jinjielevel = 1 }
    ModelTools.foe[7] = { skilllevels = "6,7,8", jinjielevel = 4 }
    ModelTools.slots[2] = { skilllevels = "9,1", jinjielevel = 1 }
    ModelTools.slots[3] = { skilllevels = "2", jinjielevel = 2 }
    ModelTools.foeSlots[2] = { skilllevels = "5", jinjielevel = 0 }
  )");
  engine::PlayerPrefs::SetInt("TargetRoleId", 42);
  using Character::HeroCombatType;
  using Character::PlayerType;
  // For hero 7, "3,4, 5" gives s1 the entry at position 1, which is 4, and s2 the 5 behind the
  // space; the leading 3 is not used. The same hero as centre reads position 0 of two rows
  // instead, 9 from slot 2 and 2 from slot 3. For hero 10 the bad middle entry costs s2 its level
  // too, although its own entry is a readable 5. The opponent's centre hero has no row at slot 3,
  // so s2 falls back to 1 and 0.
  struct Case {
    const char* what;
    int32_t hero_id;
    PlayerType player;
    HeroCombatType position;
    int32_t s1Level, s2Level, s1Jinjie, s2Jinjie;
  } cases[] = {
      {"own row by hero id, positions 1 and 2", 7, PlayerType::Me, HeroCombatType::Combat_Melee, 4, 5, 2, 2},
      {"a list shorter than the position", 8, PlayerType::Me, HeroCombatType::Combat_Melee, 1, 1, 1, 1},
      {"no skilllevels field", 9, PlayerType::Me, HeroCombatType::Combat_Melee, 1, 1, 3, 3},
      {"an unreadable list", 10, PlayerType::Me, HeroCombatType::Combat_Melee, 1, 1, 1, 1},
      {"no row", 11, PlayerType::Me, HeroCombatType::Combat_Melee, 1, 1, 0, 0},
      {"the opponent's row", 7, PlayerType::Remote, HeroCombatType::Combat_Melee, 7, 8, 4, 4},
      {"a centre hero: team slots 2 and 3, position 0", 7, PlayerType::Me, HeroCombatType::Center, 9, 2, 1, 2},
      {"an opponent centre hero", 7, PlayerType::Remote, HeroCombatType::Center, 5, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto tpl = engine::ObjectFile::LoadTemplate(engine::test::World::SourceDir() +
                                                "/sample/templates/SampleHero.prefab.json");
    auto unit = engine::Instantiate(tpl)->GetComponent<Character::Hero>();
    // The fields are set before UnitInit, which builds the skills from them; later changes would
    // not reach skills already made.
    unit->unique_id = ++nextId;
    unit->hero_id = c.hero_id;
    unit->playerType = c.player;
    unit->combat_positioning = c.position;
    unit->jinjie = 6;  // not used for a hero's skills
    unit->skills = {"s1", "s2"};
    unit->UnitInit();
    auto s1 = unit->getSkillById("s1"), s2 = unit->getSkillById("s2");
    ASSERT_TRUE(s1 && s2);
    EXPECT_EQ(s1->skillLevel, c.s1Level);
    EXPECT_EQ(s2->skillLevel, c.s2Level);
    EXPECT_EQ(s1->jinjieLevel, c.s1Jinjie);
    EXPECT_EQ(s2->jinjieLevel, c.s2Jinjie);
  }
  // Just the last case uses the recording query, once per skill: role 42 from the preference, with
  // slots 0 + 2 and 1 + 2.
  auto asked = lua->CallFunction("ModelTools.Asked");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].ToString(), "42:2,42:3");
}

// The last skill of a hero is filed under the length of its skill array. The
// slot belongs to that unit's skill: the pooled record, which every unit with
// the skill shares, keeps its own index.
TEST_F(SkillsTest, AHerosLastSkillSlotStaysWithThatUnit) {
  auto tpl = engine::ObjectFile::LoadTemplate(engine::test::World::SourceDir() +
                                              "/sample/templates/SampleHero.prefab.json");
  auto hero = engine::Instantiate(tpl)->GetComponent<Character::Hero>();
  hero->unique_id = ++nextId;
  // A hero id other than 0 is what makes the manager apply the rules for heroes.
  hero->hero_id = 1208;
  // s1 is put last because its record index is 1 while the array length is 2, so the override is
  // visible. With s2 last, the two numbers would agree and prove nothing.
  hero->skills = {"s2", "s1"};
  hero->UnitInit();
  // Built after the hero, so an index written into the shared record would already show in this
  // unit.
  auto other = Unit({}, {"s1", "s2"});  // not a hero
  auto hm = hero->skillManager(), om = other->skillManager();
  EXPECT_EQ(hm->getSkillIndexById("s1"), 2) << "the array length";
  EXPECT_EQ(hm->getSkillIdByIndex(2), "s2") << "s2 keeps its slot and stays shown";
  ASSERT_TRUE(hm->getSkillsByIndex(2));
  EXPECT_EQ(hm->getSkillsByIndex(2)->size(), 2u);
  EXPECT_EQ(om->getSkillIndexById("s1"), 1) << "another unit's skill of the same id";
  EXPECT_EQ(om->getSkillIdByIndex(1), "s1");
  EXPECT_EQ(om->getSkillById("s1")->data()->skill_index, 1) << "the shared record";
  auto again = Unit({}, {"s1"});
  EXPECT_EQ(again->skillManager()->getSkillIndexById("s1"), 1) << "a unit made later";
}

TEST_F(SkillsTest, RemovingAnInitiativeSkillByTeamIndexIgnoresPositionsOutsideTheList) {
  // The initiative list is s1, s2, with p0 left out as passive. Index 2 maps to position 0, index
  // 3 to position 1 and index 4 to position 2, one past the end. The smallest 32-bit value checks
  // that subtracting 2 does not wrap round to a valid position.
  struct Case {
    int32_t teamIndex;
    Ids left;
  } cases[] = {
      {2, Ids{"s2"}}, {3, Ids{"s1"}}, {4, (Ids{"s1", "s2"})}, {1, (Ids{"s1", "s2"})}, {0, (Ids{"s1", "s2"})},
      {-3, (Ids{"s1", "s2"})}, {std::numeric_limits<int32_t>::min(), (Ids{"s1", "s2"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.teamIndex);
    // A new unit per case, since a removal edits the manager's cached list.
    auto m = Unit({}, {"s1", "s2", "p0"})->skillManager();
    m->RemoveInitiativeSkills(c.teamIndex);
    EXPECT_EQ(m->InitiativeSkills(), c.left);
  }
}

TEST_F(SkillsTest, CooldownSpeedAndManaCostByIdWithTheirFallbacks) {
  Lua("ConfigTables.SysSkillDamageVo['km30'] = { formula = '4|2|-30' }");
  // A cooldown of 4 and a mana cost of 30 on one skill, so both getters have a value that is not a
  // fallback. The cost comes back signed, as -30.
  Row("cm", "{skill_type = 2, skill_trigger = 1, skill_index = 6, cost = 'km30', cd = '4'}");
  auto unit = Unit({"a0"}, {"s1", "s2b", "cm"});
  auto m = unit->skillManager();
  const float reduce = unit->cdReduce();
  struct Case {
    const char* id;
    float speed, mana;
  } cases[] = {
      {"s1", 1 / (6 * reduce), 0}, {"cm", 1 / (4 * reduce), -30}, {"s2b", 10000, 0},  // no cooldown
      {"nope", 10000, 0},          {"a0", 10000, 0},                                  // attacks are not skills
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_FLOAT_EQ(m->GetCDSpeed(c.id), c.speed);
    EXPECT_FLOAT_EQ(m->GetPublicEachMagic(c.id), c.mana);
    EXPECT_EQ(m->GetSkillLevel(c.id), 1);
  }
  // Works without a unit because isSkillEnabled reads no state, and the destructor has nothing to
  // unsubscribe.
  ItemSkillManager items;
  EXPECT_TRUE(items.isSkillEnabled(m->getSkillById("s1")));
  EXPECT_TRUE(m->isSkillEnabled(nullptr));
}

TEST_F(SkillsTest, RemovingFromTheMapUnfilesTheSlotAndTheId) {
  auto unit = Unit({"a0", "a1"}, {"s1", "s2"}, {"c1"});
  auto m = unit->skillManager();
  using Q = SkillManager::SkillQueueType;
  // The three pointers keep the skills alive after the maps drop them, so they remain valid
  // arguments.
  auto s1 = m->getSkillById("s1"), a1 = m->getAttackById("a1"), c1 = m->getSkillById("c1");
  // The index 0 passed here has no effect for these kinds: s1 and a1 are unfiled from slot 1,
  // their own index. The neighbours s2 and a0 are checked further down to be untouched.
  m->RemoveSkillFromMap(Q::ActorSkill, s1, 0);
  m->RemoveSkillFromMap(Q::ActorAttack, a1, 0);
  m->RemoveSkillFromMap(Q::CommonSkill, c1, 0);
  EXPECT_FALSE(m->getSkillById("s1"));
  EXPECT_FALSE(m->getSkillIdByIndex(1));
  EXPECT_FALSE(m->getSkillsByIndex(1));
  EXPECT_FALSE(m->getAttackById("a1"));
  EXPECT_FALSE(m->getAttackIdByIndex(1));
  EXPECT_FALSE(m->getSkillById("c1"));
  EXPECT_EQ(m->getSkillIdByIndex(2), "s2");
  EXPECT_EQ(m->getAttackIdByIndex(0), "a0");
  world.log().Clear();
  m->RemoveSkillFromMap(Q::ActorSkill, nullptr, 0);
  EXPECT_EQ(Errors(" error RemoveSkillFromMap :  "), 1u);
}

TEST_F(SkillsTest, ReplacingMovesTheSlotToTheNewIdOrLogs) {
  auto unit = Unit({"a0", "a1"}, {"s1", "s2"});
  auto m = unit->skillManager();
  // The target need not exist, so the slot can show an id for which there is no skill. The lookup
  // of the id then succeeds while the lookup of the skill gives null.
  m->ReplaceSkill("s1", "x9");
  EXPECT_EQ(m->getSkillIdByIndex(1), "x9");
  EXPECT_FALSE(m->getSkillByIndex(1)) << "the new id is not a held skill";
  // Slots 0 and 1 now both show a0; a replacement does not exclude repeats.
  m->ReplaceAttack("a1", "a0");
  EXPECT_EQ(m->getAttackIdByIndex(1), "a0");
  world.log().Clear();
  m->ReplaceSkill("nope", "s2");  // only the target is held: nothing
  EXPECT_EQ(world.log().ErrorCount(), 0u);
  EXPECT_EQ(m->getSkillIdByIndex(2), "s2");
  // Neither id is held, which is the combination that logs. The two calls differ in the name at
  // the start of the message.
  m->ReplaceSkill("nope", "other");
  m->ReplaceAttack("nope", "other");
  EXPECT_EQ(Errors(" ReplaceSkill Error : sourceId = nope Cannot Find!!"), 1u);
  EXPECT_EQ(Errors(" ReplaceAttack Error : sourceId = nope Cannot Find!!"), 1u);
}

TEST_F(SkillsTest, AnAlreadyBuiltShownListIsNotChangedByAReplacement) {
  auto m = Unit({}, {"s1", "s2"})->skillManager();
  // This read fills the cache, and the test depends on it: without it the list would first be
  // built after the replacement and would contain x9.
  EXPECT_EQ(m->ShowSkills(), (Ids{"s1", "s2"}));
  m->ReplaceSkill("s1", "x9");
  EXPECT_EQ(m->ShowSkills(), (Ids{"s1", "s2"}));
}

TEST_F(SkillsTest, RecordedActionsAreDestroyedPerSkillOrAll) {
  auto m = Unit({}, {"s1"})->skillManager();
  auto a = BaseAction::CreateAction<BaseAction>(), b = BaseAction::CreateAction<BaseAction>(),
       c = BaseAction::CreateAction<BaseAction>();
  // An action that leaves the list when destroyed, as phase actions do.
  std::weak_ptr<BaseAction> weakA = a;
  std::weak_ptr<SkillManager> weakM = m;
  a->OnActionEndCallback.Add(engine::Delegate<void(const std::shared_ptr<BaseAction>&)>(
      [weakM, weakA](const std::shared_ptr<BaseAction>&) { weakM.lock()->RemoveAction("s1", weakA.lock()); }));
  m->AddAction("s1", a);
  // Null is not recorded, so the count below is 2 and not 3.
  m->AddAction("s1", nullptr);
  m->AddAction("s1", b);
  // Filed under an id for which the unit has no skill; the action map takes any id as a key.
  m->AddAction("s2", c);
  EXPECT_EQ(m->ActionCount("s1"), 2u);
  // a removes itself from the list during the walk, which is the case the manager's copy is for. b
  // has no such callback, so it is destroyed yet still counted.
  m->DestroyAction("s1");
  EXPECT_TRUE(a->IsDestroyed());
  EXPECT_TRUE(b->IsDestroyed());
  EXPECT_FALSE(c->IsDestroyed());
  EXPECT_EQ(m->ActionCount("s1"), 1u) << "a took itself out";
  m->DestroyActions();
  EXPECT_TRUE(c->IsDestroyed());
  EXPECT_EQ(m->ActionCount("s2"), 0u);
  // An id without recorded actions is accepted and does nothing.
  m->DestroyAction("unknown");
}

TEST_F(SkillsTest, TheSkillsAreRebuiltWhenTheUnitsSkillsLoadUntilItDies) {
  auto unit = Unit({"a0"}, {"s1"});
  auto m = unit->skillManager();
  // Kept as a pointer: comparing it later tells a rebuilt skill from the same one, and it allows a
  // look at the old skill after the manager has dropped it.
  auto before = m->getSkillById("s1");
  const int32_t loaded = static_cast<int32_t>(Message::BattleMessageType::Battle_Action_HeroSkillLoaded);
  // One more than the unit's own id, so the manager must ignore the message.
  Message::BattleMessageManager::SendMsg(loaded, engine::Variant(unit->unique_id + 1));
  world.RunFrames(1);
  EXPECT_EQ(m->getSkillById("s1"), before) << "another unit's message";
  unit->skills = {"s1", "s2"};
  Message::BattleMessageManager::SendMsg(loaded, engine::Variant(unit->unique_id));
  world.RunFrames(1);
  auto after = m->getSkillById("s1");
  ASSERT_TRUE(after);
  EXPECT_NE(after, before);
  EXPECT_TRUE(before->isStop) << "the old skill is destroyed";
  EXPECT_FALSE(after->isStop);
  EXPECT_EQ(m->ShowSkills(), (Ids{"s1", "s2"}));
  // The null attacker is enough because OnDeath does not use it; it just ends the subscription.
  m->OnDeath(engine::Ref<Character::Entity>());
  // s1 is taken out of the array, so a rebuild would make it disappear. Finding the same object
  // afterwards shows that the message had no effect.
  unit->skills = {"s2"};
  Message::BattleMessageManager::SendMsg(loaded, engine::Variant(unit->unique_id));
  world.RunFrames(1);
  EXPECT_EQ(m->getSkillById("s1"), after);
}

TEST_F(SkillsTest, StartCastsThePassiveSkillsOnceWhenTheUnitMayAct) {
  auto unit = Unit({"a0"}, {"p0", "s1"});
  auto p0 = unit->getSkillById("p0");
  // Starting the unit is what triggers the cast. s1 is an initiative skill, so it is not in the
  // passive list and stays idle.
  unit->UnitStart();
  EXPECT_TRUE(p0->IsCastting());
  EXPECT_EQ(unit->atkController->CurSkill(), p0);
  EXPECT_FALSE(unit->getSkillById("s1")->IsCastting());

  auto replay = Unit({}, {"p0"});
  // Set before the start, because the manager asks at that moment whether the unit may update and
  // returns without casting if not.
  replay->set_unitControlType(Character::UnitControlType::Replay);  // not simulated here
  replay->UnitStart();
  EXPECT_FALSE(replay->getSkillById("p0")->IsCastting());
}

TEST_F(SkillsTest, ExitDestroysEverySkill) {
  auto unit = Unit({"a0"}, {"s1"}, {"c1"});
  auto m = unit->skillManager();
  // Holds its own references, since the exit clears the manager's maps and the flags are read
  // afterwards.
  auto skills = {m->getSkillById("s1"), m->getAttackById("a0"), m->getSkillById("c1")};
  unit->UnitDestroy();
  for (const auto& s : skills) EXPECT_TRUE(s->isStop);
  // m still refers to the manager after the unit has let go of it, so its emptied maps can be
  // checked.
  EXPECT_FALSE(m->getSkillById("s1"));
  EXPECT_FALSE(unit->skillManager()) << "the registry is empty";
}

TEST_F(SkillsTest, ThePlayersSkillsTakeTheirRowPriorityAndTheAIOrdersThem) {
  // The first number of skill_num sets the expected order, highest first: 3 for k2, 2 for k3, 1
  // for k1. k4 has "2|7" and would belong among them, but its cooldown keeps it out.
  Row("k1", "{skill_type = 2, skill_trigger = 1, skill_index = 1, skill_num = '1|0'}");
  Row("k2", "{skill_type = 2, skill_trigger = 1, skill_index = 2, skill_num = '3|0'}");
  Row("k3", "{skill_type = 2, skill_trigger = 1, skill_index = 3, skill_num = '2|5'}");
  Row("k4", "{skill_type = 2, skill_trigger = 1, skill_index = 4, skill_num = '2|7'}");
  auto unit = Unit({}, {"k1", "k2", "k3", "k4"});
  unit->set_tag("Player");
  // The AI receives the ordered skills, so it has to be attached before the sort is called.
  unit->mAI = unit->gameObject()->AddComponent<AI::AI>();
  unit->crickTime->SetSkillCDTime("k4", 5);  // not castable now: keeps its priority, not ordered
  unit->SortPlayerSkills();
  EXPECT_EQ(unit->getSkillById("k3")->priority, "2|5");
  EXPECT_EQ(unit->getSkillById("k4")->priority, "");
  std::vector<std::string> order;
  for (const auto& s : unit->mAI->orderedSkills()) order.push_back(s->skillMainId());
  EXPECT_EQ(order, (Ids{"k2", "k3", "k1"}));
  unit->SortPlayerSkills();
  EXPECT_EQ(unit->mAI->orderedSkills().size(), 3u) << "sorted again, not appended";
}

}  // namespace
}  // namespace OmbrelClient::Skills::test
