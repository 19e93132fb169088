/*
 * Drives skill hits and ready-made wounds through a target's data change manager and compares what
 * comes out with worked numbers. The fixture feeds random draws from `script` and collects the
 * draws asked for, the floating numbers, blocks, wound calls and damage records, so a test can
 * check the order of steps as well as the final hit points. A typical test spawns caster and
 * target, scripts the draws, deals the hit, delivers the queued messages and only then reads the
 * records. Later tests compare a configuration resolved once per cast with one read per hit, and
 * check the floating number's text and the notes kept for reflection.
 */
#include "units/DataChangeManager.h"

#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "config_data/ConfigRow.h"
#include "config_data/DamageData.h"
#include "config_data/DamageDataMgr.h"
#include "core/bus/EntityMessageManager.h"
#include "engine/scene/Objects.h"
#include "units/CombatWorld_test.h"
#include "units/StateType.h"

namespace OmbrelClient::Character::test {
namespace {

using A = AttrType;
using S = StateType;

constexpr float kUntouched = 7;  // cached damages before a hit

// One row of the table test: the units' attributes and states, the damage record ids, the scripted
// draws and everything the hit must leave behind. The members with defaults come last, so a short
// row can list just the leading values and a longer one names its members.
struct HitCase {
  const char* name;
  Attrs caster, target;
  std::vector<std::string> ids;
  std::vector<float> rolls;          // the scripted draws
  std::vector<std::string> draws;    // the draws asked for, in order
  float final_damage;
  std::vector<std::string> fonts;    // "<unit>:<font>:<damage>", target id 2
  float hp;                          // the target's hit points afterwards
  std::optional<float> cached;       // both cached damages; none: left untouched
  int level = 0;
  std::string targetTag = "Hero";
  std::vector<S> states = {};
  // The amount put into the target's cached ShengMingHuDun before the hit, and what must remain. A
  // loss of 30 against 50 leaves 20; a loss of 80 leaves 0 and lets 30 through to the hit points.
  float shield = 0, shieldAfter = 0;
  // Expected number of recorded blocks, one for each dropped entry: the row with a physical and a
  // magic record expects 2.
  int blocks = 0;
  std::string casterTag = "Hero", casterNpc = "player";
  // Lua run before the row's units are spawned, to change configuration for this row.
  const char* lua = nullptr;
  // Lua that restores what `lua` changed. It runs after the row's checks, because the rows share
  // one Lua state and the next row expects the ordinary configuration.
  const char* undo = nullptr;
};

TEST_F(CombatTest, SkillHitsFollowTheFormulasRollsCutsAndFinalStep) {
  // A hit chance of 1 needs no hit roll, and without CritProp there is no crit roll either, so
  // rows built on this draw just the spread.
  const Attrs atk100{{A::Attack, 100}, {A::HitProp, 1}};
  const Attrs def20{{A::DefenseP, 20}};
  const std::vector<std::string> spread{"spread"}, none;
  // The plain physical rows fit 10 + attack - defence: 100 against 20 gives 90, 90 against 20
  // gives 80, 40 against 20 gives 30. Later factors multiply that: a spread of 1.05 gives 94.5, a
  // crit 135 (x 1.5), a special ratio of 2 gives 180. The heal of 120 becomes 132 with bonus 0.2
  // and reduction 0.1 (x 1.1), and 180 as a crit. Losses are negative and heals positive
  // throughout.
  const HitCase cases[] = {
      {"attack record, physical", atk100, def20, {"101"}, {1}, spread, -90, {"2:1:-90"}, 910, -90},
      {.name = "skill record, magic, level 2", .caster = {{A::Attack, 200}, {A::HitProp, 1}},
       .target = {{A::DefenseM, 50}}, .ids = {"102"}, .rolls = {1}, .draws = spread, .final_damage = -175,
       .fonts = {"2:1:-175"}, .hp = 825, .cached = -175, .level = 2},
      {"defence above attack: the floor of attack x 0.05", atk100, {{A::DefenseP, 500}}, {"101"}, {1}, spread, -5,
       {"2:1:-5"}, 995, -5},
      {"true damage through the attack formula deals 1", atk100, def20, {"103"}, {1}, spread, -1, {"2:1:-1"}, 999, -1},
      {"heal with the caster's bonus and the target's reduction",
       {{A::Attack, 100}, {A::HitProp, 1}, {A::DamageB, 0.2f}}, {{A::DamageR, 0.1f}, {A::Hp, 500}}, {"104"}, {1},
       spread, 132, {"2:3:132"}, 632, 132},
      {"spread at its top", atk100, def20, {"101"}, {1.05f}, spread, -94.5f, {"2:1:-94.5"}, 905.5f, -94.5f},
      {.name = "configured attack speed divides, not the attribute", .caster = atk100, .target = def20,
       .ids = {"101"}, .rolls = {1}, .draws = spread, .final_damage = -110, .fonts = {"2:1:-110"}, .hp = 890,
       .cached = -110, .casterTag = "Monster", .casterNpc = "10001"},
      {"hit chance 1.1 hits without a roll", {{A::Attack, 100}, {A::HitProp, 1.2f}},
       {{A::DefenseP, 20}, {A::DodgeProp, 0.1f}}, {"101"}, {1}, spread, -90, {"2:1:-90"}, 910, -90},
      {"hit chance 0 misses without a roll", {{A::Attack, 100}, {A::HitProp, 0.3f}}, {{A::DodgeProp, 0.3f}},
       {"101"}, {}, none, 0, {"2:4:0"}, 1000, std::nullopt},
      {"a hit roll equal to the chance hits", {{A::Attack, 100}, {A::HitProp, 0.5f}}, def20, {"101"}, {0.5f, 1},
       {"roll", "spread"}, -90, {"2:1:-90"}, 910, -90},
      {"a hit roll above the chance misses", {{A::Attack, 100}, {A::HitProp, 0.5f}}, def20, {"101"}, {0.51f},
       {"roll"}, 0, {"2:4:0"}, 1000, std::nullopt},
      {"crit: hit roll, crit roll, spread", {{A::Attack, 100}, {A::HitProp, 0.5f}, {A::CritProp, 0.5f}}, def20,
       {"101"}, {0.2f, 0.4f, 1}, {"roll", "roll", "spread"}, -135, {"2:2:-135"}, 865, -135},
      {"crit chance 1.1 crits without a roll", {{A::Attack, 100}, {A::HitProp, 1}, {A::CritProp, 1.2f}},
       {{A::DefenseP, 20}, {A::UnCritProp, 0.1f}}, {"101"}, {1}, spread, -135, {"2:2:-135"}, 865, -135},
      {"heal crit at the caster's crit rate", {{A::Attack, 100}, {A::HitProp, 1}, {A::CritProp, 0.25f}},
       {{A::Hp, 500}}, {"104"}, {0.25f, 1}, {"roll", "spread"}, 180, {"2:3:180"}, 680, 180},
      {.name = "heal-crit coefficient 5000: heals never crit",
       .caster = {{A::Attack, 100}, {A::HitProp, 1}, {A::CritProp, 0.25f}}, .target = {{A::Hp, 500}},
       .ids = {"104"}, .rolls = {1}, .draws = spread, .final_damage = 120, .fonts = {"2:3:120"}, .hp = 620,
       .cached = 120, .lua = "ConfigTables.SysFunctionCoefficientVo['2'].value = 5000",
       .undo = "ConfigTables.SysFunctionCoefficientVo['2'].value = 10000"},
      {.name = "physical and magic on a tower: only the physical part", .caster = atk100, .target = def20,
       .ids = {"101", "105"}, .rolls = {1, 1}, .draws = {"spread", "spread"}, .final_damage = -90,
       .fonts = {"2:1:-90"}, .hp = 910, .cached = -90, .targetTag = "Building"},
      {.name = "life shield 50 takes a loss of 30", .caster = {{A::Attack, 40}, {A::HitProp, 1}}, .target = def20,
       .ids = {"101"}, .rolls = {1}, .draws = spread, .final_damage = 0, .fonts = {"2:7:-30"}, .hp = 1000,
       .cached = 0, .states = {S::ShengMingHuDun}, .shield = 50, .shieldAfter = 20},
      {.name = "life shield 50 against 80 lets 30 through", .caster = {{A::Attack, 90}, {A::HitProp, 1}},
       .target = def20, .ids = {"101"}, .rolls = {1}, .draws = spread, .final_damage = -30,
       .fonts = {"2:7:50", "2:1:-30"}, .hp = 970, .cached = -30, .states = {S::ShengMingHuDun}, .shield = 50,
       .shieldAfter = 0},
      {.name = "block drops the physical and the magic entry", .caster = atk100, .target = def20,
       .ids = {"101", "105"}, .rolls = {1, 1}, .draws = {"spread", "spread"}, .final_damage = 0, .fonts = {},
       .hp = 1000, .cached = 0, .states = {S::GeDang}, .blocks = 2},
      {.name = "defence stance drops silently", .caster = atk100, .target = def20, .ids = {"101"}, .rolls = {1},
       .draws = spread, .final_damage = 0, .fonts = {}, .hp = 1000, .cached = 0, .states = {S::FangYu}},
      {"a heal at full hit points shows nothing but is cached", atk100, {}, {"104"}, {1}, spread, 120, {}, 1000, 120},
      {"first record misses, second hits: the hit stands", {{A::Attack, 100}, {A::HitProp, 0.5f}}, def20,
       {"101", "101"}, {0.9f, 0.1f, 1}, {"roll", "roll", "spread"}, -90, {"2:1:-90"}, 910, -90},
      {"first record hits, second misses: a whole miss", {{A::Attack, 100}, {A::HitProp, 0.5f}}, def20,
       {"101", "101"}, {0.1f, 1, 0.9f}, {"roll", "spread", "roll"}, 0, {"2:4:0"}, 1000, std::nullopt},
      {.name = "invincible: a loss shows, caches and changes nothing", .caster = atk100, .target = def20,
       .ids = {"101"}, .rolls = {1}, .draws = spread, .final_damage = 0, .fonts = {}, .hp = 1000,
       .cached = std::nullopt, .states = {S::WuDi}},
      {.name = "invincible: a heal works", .caster = atk100, .target = {{A::Hp, 500}}, .ids = {"104"},
       .rolls = {1}, .draws = spread, .final_damage = 120, .fonts = {"2:3:120"}, .hp = 620, .cached = 120,
       .states = {S::WuDi}},
      {"a loss beyond the hit points shows the whole loss", atk100, {{A::DefenseP, 20}, {A::Hp, 50}}, {"101"}, {1},
       spread, -90, {"2:1:-90"}, 0, -90},
      {.name = "the level's special ratio", .caster = atk100, .target = def20, .ids = {"101"}, .rolls = {1},
       .draws = spread, .final_damage = -180, .fonts = {"2:1:-180"}, .hp = 820, .cached = -180,
       .lua = "LevelManager = { GetSpecialDamageRatio = function(t, c) return 2 end }",
       .undo = "LevelManager = nil"},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.lua) Lua(c.lua);
    // New units for each row, so that hit points, states and shield left by one row cannot leak
    // into the next.
    auto caster = Spawn(c.casterTag, c.casterNpc, 1, c.caster);
    auto target = Spawn(c.targetTag, "1206", 2, c.target);
    for (S s : c.states) target->State(s).Add();
    target->SetCachedData(CachedDataType::ShengMingHuDun, c.shield);
    // Both cached damages start at 7, a value no row expects, so a hit that writes 0 (shielded or
    // blocked) can be told from one that writes nothing (missed or invincible).
    caster->SetCachedData(CachedDataType::AttackDamage, kUntouched);
    target->SetCachedData(CachedDataType::HitDamage, kUntouched);
    // Messages queued by the spawns and states are delivered first and then cleared away; in the
    // other order they would show up among the hit's own records.
    Deliver();
    ClearRecords();
    script.assign(c.rolls.begin(), c.rolls.end());

    const float final_damage = target->dataChange()->doSkillWoundAction(caster, "1001", c.ids, c.level);
    Deliver();

    EXPECT_NEAR(final_damage, c.final_damage, 1e-3);
    // The order matters, not just the count: hit roll, crit roll, then spread for a damage record.
    // A chance of 0 or below, or of 1 or above, asks for no roll, so a draw too many or too few
    // shows here even if the damage comes out right.
    EXPECT_EQ(draws, c.draws);
    // A value left over means the hit stopped drawing earlier than the row describes.
    EXPECT_TRUE(script.empty()) << "scripted draws left over";
    EXPECT_EQ(fonts, c.fonts);
    EXPECT_EQ(blocks.size(), static_cast<size_t>(c.blocks));
    // The hit points can move by less than the final damage: a loss of 90 on 50 hit points still
    // returns and shows -90 but ends at 0.
    EXPECT_NEAR(target->hp(), c.hp, 1e-3);
    EXPECT_NEAR(target->GetCachedData(CachedDataType::ShengMingHuDun), c.shieldAfter, 1e-3);
    // Rows without a cached value expect the 7 set before the hit to be still there on both units.
    const float cached = c.cached.value_or(kUntouched);
    EXPECT_NEAR(caster->GetCachedData(CachedDataType::AttackDamage), cached, 1e-3);
    EXPECT_NEAR(target->GetCachedData(CachedDataType::HitDamage), cached, 1e-3);
    // The wound action applies a change that is not 0; every loss asks for the death test.
    std::vector<std::string> wound, records;
    if (c.final_damage != 0) {
      // Built from the returned value, not the row's rounded one, so the text matches digit for
      // digit while the number itself is checked with a tolerance.
      wound.push_back("Wound:1:" + Num(final_damage));
      records.push_back(Num(final_damage));
    }
    if (c.final_damage < 0) wound.push_back("TryDeath:1");
    // Compares the order too: the wound comes before the death test. With a final damage of 0 both
    // lists stay empty, so a miss, a block or a full shield must not reach the wound action at
    // all.
    EXPECT_EQ(journal, wound);
    EXPECT_EQ(added, records);
    if (c.undo) Lua(c.undo);
  }
  EXPECT_EQ(Errors(""), 0u) << world.log().Dump();
}

// The configured attack speed divides in the formula, so 0 needs a substitute. With speed 1 the
// hit is the usual 10 + 100 - 20 = 90, and the configuration problem is logged once for the hit.
TEST_F(CombatTest, AnAttackSpeedOfZeroIsComputedAsSpeedOneAndReported) {
  auto caster = Spawn("Hero", "1290", 1, {{A::Attack, 100}, {A::HitProp, 1}});
  auto target = Spawn("Hero", "1206", 2, {{A::DefenseP, 20}});
  script = {1};
  EXPECT_FLOAT_EQ(target->dataChange()->doSkillWoundAction(caster, "1001", std::vector<std::string>{"101"}, 0), -90);
  EXPECT_FLOAT_EQ(target->hp(), 910);
  EXPECT_EQ(Errors("atk_speed 0"), 1u) << world.log().Dump();
}

// Attributes that are not numbers or infinite never reach the hit points,
// the floating numbers or the wound: a damage record deals at least 1, a heal
// that is not a number heals nothing, and sums stay within the floats.
TEST_F(CombatTest, NonFiniteAttributesGiveFiniteHits) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // Sums are held at the largest finite float: two infinite losses would add up to minus infinity,
  // and the hit must return -most instead.
  const float most = std::numeric_limits<float>::max();
  // Infinity minus infinity is not a number, so the second and third rows reach the same condition
  // as a NaN attribute. A damage record then falls back to 1 (1000 to 999), while a heal falls
  // back to 0 and leaves 500.
  struct Case {
    const char* what;
    Attrs caster, target;
    std::vector<std::string> ids;
    std::deque<float> rolls;
    float final_damage, hp;
  } cases[] = {
      {"defence not a number", {{A::Attack, 100}, {A::HitProp, 1}}, {{A::DefenseP, nan}}, {"101"}, {1}, -1, 999},
      {"infinite bonus against infinite reduction", {{A::Attack, 100}, {A::HitProp, 1}, {A::DamageB, inf}},
       {{A::DamageR, inf}}, {"102"}, {1}, -1, 999},
      {"a heal of infinite bonus against infinite reduction", {{A::Attack, 100}, {A::HitProp, 1}, {A::DamageB, inf}},
       {{A::DamageR, inf}, {A::Hp, 500}}, {"104"}, {1}, 0, 500},
      {"two infinite hits", {{A::Attack, 100}, {A::HitProp, 1}, {A::DamageB, inf}}, {}, {"101", "101"}, {1, 1},
       -most, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto caster = Spawn("Hero", "player", 1, c.caster);
    auto target = Spawn("Hero", "1206", 2, c.target);
    Deliver();
    ClearRecords();
    script = c.rolls;
    const float final_damage = target->dataChange()->doSkillWoundAction(caster, "1001", c.ids, 0);
    Deliver();
    EXPECT_FLOAT_EQ(final_damage, c.final_damage);
    EXPECT_FLOAT_EQ(target->hp(), c.hp);
    // The texts are searched as well as the numbers, since a NaN could be formatted into a message
    // even where the hit points stay right.
    for (const std::string& f : fonts) EXPECT_EQ(f.find("nan"), std::string::npos) << f;
    for (const std::string& a : added) EXPECT_EQ(a.find("nan"), std::string::npos) << a;
  }
  // A ready-made change that is not a number applies nothing; an infinite
  // loss takes the hit points to 0.
  auto target = Spawn("Hero", "1206", 3);
  // Drops what the table's last hit recorded, so that the final comparison sees just the two
  // ready-made changes below.
  ClearRecords();
  target->dataChange()->doWoundAction(nan, nullptr);
  EXPECT_FLOAT_EQ(target->hp(), 1000);
  target->dataChange()->doWoundAction(-inf, nullptr);
  EXPECT_FLOAT_EQ(target->hp(), 0);
  Deliver();
  // Exactly one record: the NaN change leaves none, and the infinite loss is recorded as the
  // lowest finite float.
  EXPECT_EQ(added, std::vector<std::string>{Num(-most)});
}

// Skill 1090 carries four add-effects with different conditions: the caster's advancement, the
// caster's state and the target's state. Those whose condition fails are left out with a warning
// each. In the third row advancement 1 loses only the attack bonus: attack 100 and defence 10 give
// (10 + 90) x 1.5 = 150.
TEST_F(CombatTest, AddEffectsModifyTheHitByAdvancementAndStates) {
  struct Case {
    const char* name;
    int jinjie;
    bool casterEnlarged, targetPetrified;
    float final_damage;
    size_t warnings;
  } cases[] = {
      // Defence 20 halved to 10; attack 100; no hit (HitProp 0) without the target's state.
      {"only the defence cut applies; the others warn", 0, false, false, 0, 3},
      // Attack 200, defence 10, hit +1, damage bonus +0.5: (10 + 190) x 1.5.
      {"every add-effect applies", 2, true, true, -300, 0},
      {"advancement 1 is below the level", 1, true, true, -150, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The warnings are counted per row, so those of the row before have to go.
    world.log().Clear();
    auto caster = Spawn("Hero", "player", 1, {{A::Attack, 100}});
    caster->jinjie = c.jinjie;
    auto target = Spawn("Hero", "1206", 2, {{A::DefenseP, 20}});
    if (c.casterEnlarged) caster->State(S::ZhangDa).Add();
    if (c.targetPetrified) target->State(S::ShiHua).Add();
    // With the target's state the hit chance is 0 + 1, which needs no roll; the spread is the one
    // draw.
    script = {1};
    if (!c.targetPetrified) script.clear();  // a miss draws nothing
    auto dc = target->dataChange();
    EXPECT_FLOAT_EQ(dc->doSkillWoundAction(caster, "1090", std::vector<std::string>{"101"}, 0), c.final_damage);
    // The pools filled by the hit are still there after it, even after a miss, so the modified
    // defence can be read: 20 x (1 - 0.5) = 10.
    EXPECT_FLOAT_EQ(dc->GetProperty(target, caster, DataChangeManager::TempAttrType::DefenseP), 10);
    EXPECT_EQ(world.log().Count("不可以附加", static_cast<int>(engine::LogType::Warning)), c.warnings)
        << world.log().Dump();
  }
  // The pools belong to one hit and to a playing unit.
  auto target = Spawn("Hero", "1206", 3, {{A::DefenseP, 20}});
  auto dc = target->dataChange();
  dc->doCalculteTempData(target, nullptr, "1090");
  // The halved defence is stored as a factor of -0.5 under key 6, to be added to 1 when the
  // attribute is read.
  EXPECT_FLOAT_EQ(dc->GetTempData(DataChangeManager::PoolType::Mul, 6), -0.5f);
  EXPECT_FLOAT_EQ(dc->GetProperty(target, nullptr, DataChangeManager::TempAttrType::Attack), 0) << "no caster";
  // Computing for a skill without add-effects must empty the pool, otherwise the defence cut of
  // the last skill would weaken the target against this one.
  dc->doCalculteTempData(target, nullptr, "1001");
  EXPECT_FLOAT_EQ(dc->GetTempData(DataChangeManager::PoolType::Mul, 6), 0) << "a skill without add-effects";
  // Filled again before the stop; the call above left the pool without the cut, so the check below
  // would prove nothing about UnitStop.
  dc->doCalculteTempData(target, nullptr, "1090");
  target->UnitStop();
  EXPECT_TRUE(dc->_temp_mul_properties.empty());
}

// The records are not cleared between the two calls, so the checks at the end cover both: the call
// without ids must add no draw, no number and no wound.
TEST_F(CombatTest, AHitWithoutCasterOrIdsDereferencesNothing) {
  auto target = Spawn("Hero", "1206", 2, {{A::DefenseP, 20}});
  auto dc = target->dataChange();
  EXPECT_EQ(dc->doSkillWoundAction(nullptr, "1090", std::nullopt, 1), 0) << "no ids";
  // One value is enough: the missed attack record draws nothing, and the heal record takes this as
  // its spread.
  script = {1};
  EXPECT_EQ(dc->doSkillWoundAction(nullptr, "1090", std::vector<std::string>{"101", "104"}, 1), 0)
      << "no caster: hit chance 0, a miss; the heal record still draws its spread";
  Deliver();
  EXPECT_EQ(fonts, std::vector<std::string>{"2:4:0"});
  EXPECT_EQ(draws, std::vector<std::string>{"spread"});
  EXPECT_TRUE(journal.empty());
}

// Calls the formulas directly, past the choice by record type that a whole hit makes, and hands
// each one a record it is not meant for.
TEST_F(CombatTest, FormulasGivenARecordOfAnotherTypeGiveZero) {
  auto caster = Spawn("Hero", "player", 1, {{A::Attack, 100}, {A::HitProp, 1}});
  auto target = Spawn("Hero", "1206", 2);
  auto dc = target->dataChange();
  auto heal = Core::Model::DamageDataMgr::Instance()->GetVo("104");
  auto attack = Core::Model::DamageDataMgr::Instance()->GetVo("101");
  bool miss = false, crit = true;
  EXPECT_EQ(dc->GetAttackDamage(target, caster, *heal, miss, crit), 0);
  // The mismatch counts as a miss, so a caller that looks at the flag and not at the 0 also treats
  // it as no hit.
  EXPECT_TRUE(miss);
  // Reset so that the next call does not start with the flag set by the last one.
  miss = false;
  EXPECT_EQ(dc->GetSkillDamage(target, caster, *attack, 0, miss, crit), 0);
  EXPECT_EQ(dc->GetSkillTreatment(target, caster, *attack, crit, 0), 0);
  // A computed hit or heal would draw at least its spread, so no draws means that the record's
  // type is checked before any random value is used.
  EXPECT_TRUE(draws.empty());
  // Three mismatched calls leave three log entries: two errors here and one warning below.
  EXPECT_EQ(Errors("类型不匹配"), 2u);
  EXPECT_EQ(world.log().Count("非技能伤害", static_cast<int>(engine::LogType::Warning)), 1u);
}

// ---- a cast's configuration resolved once

// One record for the cast, handed to every target: the same rolls, sums,
// messages and cached damages as reading the rows per hit, and the rows are
// not read again for the later targets.
TEST_F(CombatTest, AResolvedCastHitsEveryTargetAsThePerHitReadingDoes) {
  const std::vector<std::string> ids{"101", "102", "104"};
  const Attrs casterAttrs{{A::Attack, 150}, {A::HitProp, 0.8f}, {A::CritProp, 0.5f}};
  const Attrs targetAttrs{{A::DefenseP, 20}, {A::DefenseM, 10}, {A::Hp, 600}};
  // A target can need up to eight draws: hit roll, crit roll and spread for each of the two damage
  // records, crit roll and spread for the heal. Nine values per target are therefore enough. They
  // mix hits (0.2 against 0.8) with misses (0.9), so the targets take different paths.
  const std::vector<float> rolls{0.2f, 0.3f, 1.02f, 0.9f, 0.4f, 0.6f, 0.97f, 0.1f, 1.0f};
  struct Run {
    std::vector<float> dealt;
    std::vector<std::string> fonts, added, draws;
  };
  // Runs the same cast on three targets, either with the resolved record or by reading the rows
  // per hit. Everything else is equal in both runs, so a difference in the results comes from the
  // way the configuration is read.
  auto cast = [&](bool resolved) {
    auto caster = Spawn("Hero", "player", 1, casterAttrs);
    caster->jinjie = 2;
    std::vector<engine::Ref<JournalUnit>> targets;
    for (int i = 0; i < 3; ++i) targets.push_back(Spawn("Hero", "1206", 2 + i, targetAttrs));
    ClearRecords();
    script.assign(rolls.begin(), rolls.end());
    // The targets draw from one sequence, each going on where the last stopped. The list is
    // repeated per target so that it cannot run out.
    script.insert(script.end(), rolls.begin(), rolls.end());
    script.insert(script.end(), rolls.begin(), rolls.end());
    Run run;
    auto hit = DataChangeManager::SkillHit::Resolve("1090", ids);
    for (auto& t : targets)
      run.dealt.push_back(resolved ? t->dataChange()->doSkillWoundAction(caster, hit, 1)
                                   : t->dataChange()->doSkillWoundAction(caster, "1090", ids, 1));
    Deliver();
    // Copied out because the next run clears the fixture's records.
    run.fonts = fonts, run.added = added, run.draws = draws;
    // Both runs use unit ids 1 to 4, so the first run's units are removed before the second spawns
    // its own.
    for (auto& t : targets) engine::DestroyImmediate(t->gameObjectRef());
    engine::DestroyImmediate(caster->gameObjectRef());
    return run;
  };
  const Run perHit = cast(false), once = cast(true);
  // Compared exactly, without a tolerance: the same draws through the same arithmetic must give
  // the same floats.
  EXPECT_EQ(once.dealt, perHit.dealt);
  EXPECT_EQ(once.fonts, perHit.fonts);
  EXPECT_EQ(once.added, perHit.added);
  EXPECT_EQ(once.draws, perHit.draws);
  // Guards the comparisons above, which two empty lists would also pass.
  ASSERT_EQ(perHit.fonts.size(), 3u) << "a floating number per target";

  // Rows read once: a change of the add-effect rows after resolution does not reach the cast.
  auto caster = Spawn("Hero", "player", 1, {{A::Attack, 100}, {A::HitProp, 1}});
  auto target = Spawn("Hero", "1206", 9, {{A::DefenseP, 20}});
  auto hit = DataChangeManager::SkillHit::Resolve("1090", std::vector<std::string>{"101"});
  // Without this the check below could not show that the resolved effects survive the change of
  // the row.
  ASSERT_FALSE(hit->addEffects.empty());
  Lua("ConfigTables.SysSkillMainVo['1090'].skill_addeffect = ''");
  script = {1};
  target->dataChange()->doSkillWoundAction(caster, hit, 0);
  // 10 is the defence of 20 halved by the effect held in the record, although the row has none by
  // now.
  EXPECT_FLOAT_EQ(target->dataChange()->GetProperty(target, caster, DataChangeManager::TempAttrType::DefenseP), 10)
      << "the resolved defence cut still applies";
  EXPECT_EQ(target->dataChange()->doSkillWoundAction(caster, nullptr, 0), 0) << "no record: no ids";
}

// A malformed row raises its configuration error where a hit needs it, not
// when the cast resolves: a row the hit never reaches does not fail it.
TEST_F(CombatTest, AMalformedRowOfAResolvedCastFailsTheHitThatReadsIt) {
  // The type 'x|y' cannot be read as numbers, and level 5 keeps a caster of lower advancement from
  // getting as far as the type.
  Lua(R"(
ConfigTables.SysSkillMainVo['1191'] = { skill_addeffect = '1191' }
ConfigTables.SysSkillAddeffectVo['1191'] = { level = 5, type = 'x|y' }
)");
  std::shared_ptr<const DataChangeManager::SkillHit> hit;
  // The error is held back here: one bad row must not stop a cast whose hits may never need it.
  ASSERT_NO_THROW(hit = DataChangeManager::SkillHit::Resolve("1191", std::vector<std::string>{"101"}));
  auto caster = Spawn("Hero", "player", 1, {{A::Attack, 100}, {A::HitProp, 1}});
  auto target = Spawn("Hero", "1206", 2, {{A::DefenseP, 20}});
  script = {1};
  EXPECT_NO_THROW(target->dataChange()->doSkillWoundAction(caster, hit, 0))
      << "advancement 0 is below the row's level: its type is never read";
  // Advancement equal to the row's level is enough for the effect to apply, so the type is now
  // read.
  caster->jinjie = 5;
  EXPECT_THROW(target->dataChange()->doSkillWoundAction(caster, hit, 0), Core::Model::ConfigException);
  // Both ways of hitting raise the same exception type, so a caller can handle them alike.
  EXPECT_THROW(target->dataChange()->doSkillWoundAction(caster, "1191", std::vector<std::string>{"101"}, 0),
               Core::Model::ConfigException)
      << "as the per-hit reading";
}

// The floating number's text is written by hand on the hit path: byte for
// byte the JSON library's document.
TEST_F(CombatTest, FloatingNumberTextsAreTheJsonDocumentsText) {
  std::vector<std::string> texts;
  Message::EntityMessageManager::AddListener(
      Message::EntityMessageType::Entity_JumpFont,
      [&](const std::shared_ptr<Message::MobaMessage>& m) { texts.push_back(m->Param().as<std::string>()); });
  // Hit points start below the maximum because a heal at full hit points shows no number, and the
  // list contains positive changes.
  auto target = Spawn("Hero", "1206", 2, {{A::Hp, 1e6f}, {A::HpMax, 2e6f}});
  // Chosen for their texts: short and long fractions, values written with an exponent, one below
  // the smallest normal float, one near the largest, and a whole number. The negative zero at the
  // end equals 0 and must give no number.
  const float values[] = {-90, -94.5f, -0.1f, 133.33333f, -1e-7f, -123456.789f, 5e-39f, -3.4e38f, 1, -0.0f};
  for (float v : values) target->dataChange()->doWoundAction(v, nullptr);
  Deliver();
  // Has to stop the test on failure, because the loop below indexes `texts` by position.
  ASSERT_EQ(texts.size(), std::size(values) - 1) << "no number for a change of 0";
  for (size_t i = 0; i + 1 < std::size(values); ++i) {
    SCOPED_TRACE(texts[i]);
    // This type keeps keys in the order of insertion, so the assignments below also fix the key
    // order of the expected text.
    nlohmann::ordered_json j;
    j["battleFontType"] = values[i] < 0 ? 1 : 3;
    // The library stores the float as a double and writes the double's digits: -0.1f becomes
    // -0.10000000149011612, not -0.1. The hand-written text has to do the same.
    j["damage"] = values[i];
    EXPECT_EQ(texts[i], j.dump());
  }
}

// A reflecting target notes each skill-hit loss under its wound message's
// damage text, for its reflection to answer once; heals, direct wounds and
// hits on a target that does not reflect are not noted, taking a later
// loss drops the older ones, and the notes stay bounded.
TEST_F(CombatTest, AReflectingTargetNotesItsSkillLossesForItsReflectionOnly) {
  const Attrs atk100{{A::Attack, 100}, {A::HitProp, 1}};
  auto caster = Spawn("Hero", "player", 1, atk100);
  auto target = Spawn("Hero", "1206", 2, {{A::DefenseP, 20}, {A::Hp, 1e6f}, {A::HpMax, 1e6f}});
  auto change = target->dataChange();
  // Deals one hit with a single record. With hit chance 1 and no crit it draws just the spread,
  // which is set anew for each call.
  auto hit = [&](const std::string& id) {
    script.assign({1});
    return change->doSkillWoundAction(caster, "1001", std::vector<std::string>{id}, 0);
  };
  EXPECT_NEAR(hit("101"), -90, 1e-3);
  EXPECT_FALSE(change->TakeSkillLoss("-90")) << "not reflecting";

  target->State(StateType::FanShang).Add();
  hit("101");
  hit("104");                        // a heal
  change->doWoundAction(-90, caster);  // a ready-made loss of the same text
  // Of the three changes above, only the skill loss may be found. The direct wound has the same
  // text on purpose: had it been noted too, the second take would succeed.
  auto loss = change->TakeSkillLoss("-90");
  ASSERT_TRUE(loss);
  EXPECT_NEAR(*loss, -90, 1e-3);
  EXPECT_FALSE(change->TakeSkillLoss("-90")) << "answered once";

  // Two losses with the same text need two notes. The first take must match the older one:
  // matching the newer would drop the older with it, and the second take would find nothing.
  hit("101");
  hit("101");
  EXPECT_TRUE(change->TakeSkillLoss("-90"));
  EXPECT_TRUE(change->TakeSkillLoss("-90"));
  EXPECT_FALSE(change->TakeSkillLoss("-90"));

  // 100 losses of 90 are 9000 of a million hit points, so the target stays alive and every hit is
  // a full loss. With room for 64 notes, 36 have to go.
  for (int i = 0; i < 100; ++i) hit("101");
  int noted = 0;
  while (change->TakeSkillLoss("-90")) ++noted;
  EXPECT_EQ(noted, 64) << "the oldest are dropped past the bound";
  hit("101");
  change->ClearSkillLosses();
  EXPECT_FALSE(change->TakeSkillLoss("-90"));
}

}  // namespace
}  // namespace OmbrelClient::Character::test
