/*
 * Feeds start tables from the sample game's Lua scripts to the battle manager and checks what they
 * leave in the battle record, the job-restraint table and the log. Most cases build a fresh table,
 * alter it with a snippet of Lua, pass it to InitBattleInfo and read the record back. The manager,
 * its record and the damage table are reached through single instances, so steps within one test
 * see what earlier steps left behind; several tests rely on that to check carry-over and refusal.
 * Where errors are counted, the log is cleared beforehand so that only the current case counts.
 */
#include "battle/BattleManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/HeroesInBattle.h"
#include "config_data/DamageDataMgr.h"
#include "core/startup/Main.h"
#include "engine/base/Log.h"
#include "engine/lua/LuaTable.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "testsupport/ClientWorld.h"
#include "testsupport/SampleBattle.h"

namespace OmbrelClient::Battle {
namespace {

using Character::CharacterAIType;
using Character::EntityType;
using Character::PlayerType;
using Core::Model::DamageDataMgr;

// The sample game's scripts running; start tables come from its Lua builder
// ("SampleBattle"."StartTable") and are changed in Lua before they are handed over.
class BattleManagerTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test works on scripts that
  // failed to load; the log dump shows why.
  void SetUp() override { ASSERT_TRUE(sample.ok()) << world.log().Dump(); }

  static BattleManager& manager() { return *BattleManager::Instance(); }
  // Refers to the one record that each start table overwrites. A reference held across a second
  // InitBattleInfo shows the new battle, so a test that needs the old values must copy the record.
  static BattleInfo& info() { return *manager().battleInfo; }
  // A start table built in Lua as `t`, changed by `change` (Lua statements on t).
  std::shared_ptr<engine::lua::LuaTable> Table(const std::string& change, const std::string& options = "") {
    // The snippet runs in the same chunk as the local t, so it can change t or assign a new table
    // to it. The result leaves the chunk through the global SampleBattleTable, which the next call
    // replaces. The options are pasted in as Lua source, for example { enemy = false }.
    sample.Lua("local t = SampleBattle.StartTable(" + options + ")\n" + change + "\nSampleBattleTable = t");
    return sample.Get("SampleBattleTable").as<std::shared_ptr<engine::lua::LuaTable>>();
  }
  // Matches a fragment of the message and counts error lines only, so a case can give just the
  // part that names the key and the fault.
  size_t Errors(std::string_view text) { return world.log().Count(text, static_cast<int>(engine::LogType::Error)); }

  // Must stay declared before sample, which is built from it: members are constructed in this
  // order and destroyed in reverse, so the world outlives the sample.
  test::ClientWorld world;
  test::SampleBattle sample{world};
};

// Follows one unchanged table through all its sources. The refusal and carry-over tests start from
// the same battle and count on these values, such as round 0, battle 90001 and 1000 hit points for
// hero 1301.
TEST_F(BattleManagerTest, TheSampleStartTableFillsTheDescriptionFromTheTableAndTheSceneRow) {
  ASSERT_TRUE(sample.InitBattleInfo()) << world.log().Dump();
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
  const BattleInfo& b = info();
  EXPECT_FALSE(b.isPVP);
  EXPECT_TRUE(b.isBoss);
  EXPECT_FALSE(b.isMultiRound);
  EXPECT_TRUE(b.showBloodBar);
  EXPECT_EQ(b.heroIndex, 0);
  EXPECT_EQ(b.sceneId, "9001");
  EXPECT_EQ(b.roundIndex, 0);
  EXPECT_EQ(b.roundCount, 1);
  EXPECT_EQ(b.battle_Id, 90001);
  EXPECT_FLOAT_EQ(b.attackSpeedAffect, 1.0f);
  // From the scene row.
  EXPECT_EQ(b.sceneName, "battle_sample");
  // This value and the next share the row's spawn_type column, which has to be a list of two
  // numbers.
  EXPECT_EQ(b.spawnType, 2);
  EXPECT_EQ(b.firstSpawnType, 1);
  EXPECT_EQ(b.condition, 4);
  EXPECT_EQ(b.times, 180);
  EXPECT_EQ(b.heroPos, "");
  EXPECT_FLOAT_EQ(b.monsterSpawnTime, 3.0f);
  EXPECT_FLOAT_EQ(b.monsterSpawnInterval, 10.0f);
  EXPECT_FLOAT_EQ(b.monsterSpawnDelay, 0.5f);
  EXPECT_EQ(b.juqinghuobanId, "");
  // From "extra".
  EXPECT_EQ(b.heroHps, (std::map<int32_t, int32_t>{{1301, 1000}}));
  EXPECT_EQ(b.heroSkills, (std::map<int32_t, std::string>{{1302, "1004"}}));
  EXPECT_EQ(b.heroHpPercents, (std::vector<float>{1, 1, 1}));
  const auto& damage = *DamageDataMgr::Instance();
  EXPECT_FLOAT_EQ(damage.GetJobRest("1", "2"), 0.1f);
  EXPECT_FLOAT_EQ(damage.GetJobRest("3", "5"), 0.1f);
  // Restraint has a direction: job 1 against 2 gives 0.1, while the reverse pair has no entry and
  // reads as 0.
  EXPECT_FLOAT_EQ(damage.GetJobRest("2", "1"), 0.0f);

  // The hero records. Levels: the summoner level of 1800 experience is 10 (200
  // per level); a hero's level follows its quality (1302: 2000 at quality 2 is 5).
  struct Case {
    bool self;
    size_t index;
    // The hero id and the npc id are separate keys. They have the same digits on the player's
    // side, but enemy 2301 is npc 1305 and enemy 2305 is npc 1301, so mixing the two up would fail
    // here.
    int32_t heroId;
    const char* npc;
    int32_t level, jinjie, juexing, refine;
    CharacterAIType ai;
    int32_t queueIndex;
  } cases[] = {
      {true, 0, 1301, "1301", 10, 1, 0, 0, CharacterAIType::AI_Player, 0},
      {true, 1, 1302, "1302", 5, 1, 0, 0, CharacterAIType::AI_Hero, 1},
      {true, 2, 1303, "1303", 5, 2, 1, 0, CharacterAIType::AI_Hero, 2},
      {true, 3, 1304, "1304", 1, 0, 0, 0, CharacterAIType::AI_Hero, 3},
      {true, 4, 1305, "1305", 3, 0, 0, 1, CharacterAIType::AI_Hero, 4},
      {false, 0, 2301, "1305", 10, 1, 0, 0, CharacterAIType::AI_Player, 0},
      {false, 4, 2305, "1301", 4, 1, 0, 0, CharacterAIType::AI_Hero, 4},  // 1800 at quality 2
  };
  // These checks are fatal because the loop below dereferences both lists and indexes them up to
  // 4.
  ASSERT_TRUE(b.selfHeros && b.enemyHeros);
  ASSERT_EQ(b.selfHeros->size(), 5u);
  ASSERT_EQ(b.enemyHeros->size(), 5u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heroId);
    const auto& vo = (c.self ? *b.selfHeros : *b.enemyHeros)[c.index];
    ASSERT_TRUE(vo);
    EXPECT_EQ(vo->hero_id, c.heroId);
    EXPECT_EQ(vo->npc_id, c.npc);
    EXPECT_EQ(vo->entity_type, EntityType::Hero);
    EXPECT_EQ(vo->level, c.level);
    EXPECT_EQ(vo->jinjie, c.jinjie);
    EXPECT_EQ(vo->juexing, c.juexing);
    EXPECT_EQ(vo->divineRefineLevel, c.refine);
    EXPECT_EQ(vo->ai_type, static_cast<int32_t>(c.ai));
    EXPECT_EQ(vo->queueIndex, c.queueIndex);
    // The side comes from the list the entry stands in: selfHeros gives Me, enemyHeros gives
    // Remote.
    EXPECT_EQ(vo->playerType, c.self ? PlayerType::Me : PlayerType::Remote);
    // Carried-over hit points are not copied into the hero record: 1301 has 1000 in heroHps, yet
    // its record still says 0. Code that wants them has to ask GetHeroHp.
    EXPECT_EQ(vo->hp, 0.0f);
    EXPECT_EQ(vo->pos, 0);
  }
}

// Lists the loose Lua values that are accepted without an error. A boolean may arrive as a number
// or as the text True, a text as a number, and an integer as digits ('3' gives 3) or with a
// fraction that is dropped (2.7 gives 2).
TEST_F(BattleManagerTest, LuaValuesConvertAsTheBindingReadsThem) {
  struct Case {
    const char* change;
    std::function<void(const BattleInfo&)> check;
  } cases[] = {
      {"t.info.isPVP = 1", [](const BattleInfo& b) { EXPECT_TRUE(b.isPVP); }},
      {"t.info.isBoss = 0", [](const BattleInfo& b) { EXPECT_FALSE(b.isBoss); }},
      {"t.info.isGuide = 'True'", [](const BattleInfo& b) { EXPECT_TRUE(b.isGuide); }},
      {"t.info.isBoss = nil", [](const BattleInfo& b) { EXPECT_FALSE(b.isBoss); }},
      {"t.info.sceneId = 9001", [](const BattleInfo& b) { EXPECT_EQ(b.sceneId, "9001"); }},
      {"t.info.roundIndex = 2.7", [](const BattleInfo& b) { EXPECT_EQ(b.roundIndex, 2); }},
      {"t.info.roundCount = '3'", [](const BattleInfo& b) { EXPECT_EQ(b.roundCount, 3); }},
      {"t.battleconfigId = nil", [](const BattleInfo& b) { EXPECT_EQ(b.battle_Id, 0); }},
      {"t.info.tblBattleSpecialParam = { attackRange = 1.5 }",
       [](const BattleInfo& b) {
         // The snippet replaces the whole subtable with one that holds attackRange alone, so the
         // two checks after this one test the default and not a value from the table.
         EXPECT_FLOAT_EQ(b.attackRangeAffect, 1.5f);
         EXPECT_FLOAT_EQ(b.attackSpeedAffect, 1.0f) << "an absent factor is 1";
         EXPECT_FLOAT_EQ(b.skillCDAffect, 1.0f);
       }},
      {"t.info.tblBattleSpecialParam = nil", [](const BattleInfo& b) { EXPECT_FLOAT_EQ(b.skillCDAffect, 1.0f); }},
      {"t.extra.heroHps = { ['1301'] = '750', [7] = 5.9 }",
       [](const BattleInfo& b) {
         // Number keys and keys written as digits end up in the same integer map. A value may lose
         // its fraction, so 5.9 is stored as 5, but a key may not: the refusal test has the key
         // 1.5 rejected.
         EXPECT_EQ(b.heroHps, (std::map<int32_t, int32_t>{{7, 5}, {1301, 750}}));
       }},
      {"t.extra.heroSkills = { [1302] = 1004 }",
       [](const BattleInfo& b) {
         EXPECT_EQ(b.heroSkills, (std::map<int32_t, std::string>{{1302, "1004"}}));
       }},
      {"t.selfHeros = {}", [](const BattleInfo& b) { EXPECT_TRUE(b.selfHeros && b.selfHeros->empty()); }},
      {"t.selfHeros[2].configid = 1207", [](const BattleInfo& b) { EXPECT_EQ((*b.selfHeros)[1]->npc_id, "1207"); }},
      {"t.selfHeros[3].teamindex = 1",
       [](const BattleInfo& b) {
         // teamindex counts from 1 and queueIndex from 0. Slot 1 is the hero under the player's
         // control, so moving the third entry there gives queueIndex 0 and AI_Player, whatever its
         // place in the list.
         EXPECT_EQ((*b.selfHeros)[2]->ai_type, static_cast<int32_t>(CharacterAIType::AI_Player));
         EXPECT_EQ((*b.selfHeros)[2]->queueIndex, 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    // Cleared before Table runs, so an error logged while the snippet is executed counts against
    // the case as well.
    world.log().Clear();
    ASSERT_TRUE(manager().InitBattleInfo(Table(c.change))) << world.log().Dump();
    EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
    c.check(info());
  }
}

// A table that cannot describe a battle is refused as a whole: the record
// keeps every field of the battle before, and the job-restraint table stays.
TEST_F(BattleManagerTest, AStartTableThatCannotDescribeABattleChangesNothing) {
  ASSERT_TRUE(sample.InitBattleInfo());
  // Has to be a copy, since info() returns the live record and would be compared with itself. The
  // hero lists are copied as pointers, so the later comparisons check for the same list objects
  // and not just for equal contents.
  const BattleInfo before = info();
  // The three added rows are faulty in spawn_type alone. Their other columns are filled, because a
  // missing one would be an error of its own and could hide the one under test.
  sample.Lua(R"(
    ConfigTables.SysBattleSceneVo["one_spawn"] = { scene_map_id = "m", spawn_type = { 2 }, victory_conditions = 1,
      times = 1, hero2_location = "", monster_spawn_time = 0, monster_spawn_interval = 0, monster_spawn_delay = 0,
      juqinghuoban_id = "" }
    ConfigTables.SysBattleSceneVo["text_spawn"] = { scene_map_id = "m", spawn_type = "2,1", victory_conditions = 1,
      times = 1, hero2_location = "", monster_spawn_time = 0, monster_spawn_interval = 0, monster_spawn_delay = 0,
      juqinghuoban_id = "" }
    ConfigTables.SysBattleSceneVo["word_spawn"] = { scene_map_id = "m", spawn_type = { 2, "one" },
      victory_conditions = 1, times = 1, hero2_location = "", monster_spawn_time = 0, monster_spawn_interval = 0,
      monster_spawn_delay = 0, juqinghuoban_id = "" })");
  struct Case {
    // Runs after the changes common to all cases and may override them. The snippet for
    // jobRest.value needs this order: it indexes the empty jobRest table that the common part has
    // just set.
    const char* change;
    const char* error;  // the place and the fault the error line names
  } cases[] = {
      {"t.info = nil", "info is missing"},
      {"t.info = 5", "info is a number, not a table"},
      {"t.info.sceneId = nil", "info.sceneId is missing"},
      {"t.info.sceneId = 'nowhere'", "info.sceneId nowhere has no row in SysBattleSceneVo"},
      {"t.info.sceneId = 's3'", "SysBattleSceneVo[s3].times is missing"},
      {"t.info.sceneId = 'one_spawn'", "SysBattleSceneVo[one_spawn].spawn_type is not a list of two numbers"},
      {"t.info.sceneId = 'text_spawn'", "SysBattleSceneVo[text_spawn].spawn_type is not a list of two numbers"},
      {"t.info.sceneId = 'word_spawn'", "SysBattleSceneVo[word_spawn].spawn_type is not a list of two numbers"},
      {"t.info.sceneId = {}", "info.sceneId is a table, not a text"},
      {"t.info.isPVP = {}", "info.isPVP is a table, not a boolean"},
      {"t.info.isBoss = 'maybe'", "info.isBoss is a text, not a boolean"},
      {"t.info.roundIndex = 'second'", "info.roundIndex is a text, not an integer"},
      {"t.info.roundCount = 1e12", "info.roundCount is out of range"},
      {"t.battleconfigId = true", "battleconfigId is a boolean, not an integer"},
      {"t.info.tblBattleSpecialParam = 2", "info.tblBattleSpecialParam is a number, not a table"},
      {"t.info.tblBattleSpecialParam.attackSpeed = 'fast'", "info.tblBattleSpecialParam.attackSpeed is a text"},
      {"t.selfHeros = nil", "selfHeros is missing"},
      {"t.selfHeros[3] = nil", "selfHeros has a hole: element 3 is missing"},
      {"t.selfHeros.leader = t.selfHeros[1]", "selfHeros is not a list: it has the key leader"},
      {"t.selfHeros[2] = 7", "selfHeros[2] is a number, not a table"},
      {"t.selfHeros[2].teamindex = nil", "selfHeros[2].teamindex is missing"},
      {"t.selfHeros[2].teamindex = 0", "selfHeros[2].teamindex is below 1"},
      {"t.selfHeros[4].exp = 'much'", "selfHeros[4].exp is a text, not an integer"},
      {"t.selfHeros[2].configid = '99999'", "selfHeros[2].configid 99999 has no row in SysHeroMainVo"},
      {"t.enemyHeros[5].configid = 'nobody'", "enemyHeros[5].configid nobody has no row in SysHeroMainVo"},
      {"t.enemyHeros[4] = nil", "enemyHeros has a hole: element 4 is missing"},
      {"t.enemyHeros = 'five'", "enemyHeros is a text, not a table"},
      {"t.extra = 'x'", "extra is a text, not a table"},
      {"t.extra.heroHps = { leader = 3 }", "extra.heroHps[leader] has a key that is not a number"},
      {"t.extra.heroHps = { [1.5] = 3 }", "extra.heroHps[1.5] has a key that is not an integer"},
      {"t.extra.heroHps = { [1301] = {} }", "extra.heroHps[1301] is a table, not an integer"},
      {"t.extra.heroSkills = { [1302] = {} }", "extra.heroSkills[1302] is a table, not a text"},
      {"t.extra.heroHpPercents = { 1, nil, 1 }", "extra.heroHpPercents has a hole: element 2 is missing"},
      {"t.extra.heroHpPercents = { 1, 'half' }", "extra.heroHpPercents[2] is a text, not a number"},
      {"t.extra.jobRest = 1", "extra.jobRest is a number, not a table"},
      {"t.extra.jobRest.value = 'lots'", "extra.jobRest.value is a text, not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    // A different battle in every other respect, so that a partial fill would show.
    auto table = Table(
        "t.info.isPVP = true; t.info.roundIndex = 4; t.battleconfigId = 7\n"
        "t.extra.heroHps = { [1] = 1 }; t.extra.jobRest = {}\n" +
        std::string(c.change));
    // Cleared once the table is built, so the count below covers InitBattleInfo alone.
    world.log().Clear();
    EXPECT_FALSE(manager().InitBattleInfo(table));
    // Exactly one line per refused table: a fault must not set off further errors about the values
    // that depend on it.
    EXPECT_EQ(world.log().ErrorCount(), 1u) << world.log().Dump();
    EXPECT_EQ(Errors(c.error), 1u) << world.log().Dump();
    const BattleInfo& now = info();
    // Unless the case overrides them, the refused table asked for isPVP true, round 4 and battle
    // 7, whereas the record must still say false, 0 and 90001.
    EXPECT_FALSE(now.isPVP);
    EXPECT_EQ(now.roundIndex, before.roundIndex);
    EXPECT_EQ(now.battle_Id, before.battle_Id);
    EXPECT_EQ(now.sceneId, before.sceneId);
    EXPECT_EQ(now.spawnType, before.spawnType);
    EXPECT_EQ(now.heroHps, before.heroHps);
    EXPECT_EQ(now.selfHeros, before.selfHeros) << "the same hero list";
    EXPECT_EQ(now.enemyHeros, before.enemyHeros);
    // The damage table lies outside the staged battle record, so its update has to wait until the
    // whole start table has been accepted. The 0.1 is left from the battle set up before the loop.
    EXPECT_FLOAT_EQ(DamageDataMgr::Instance()->GetJobRest("1", "2"), 0.1f) << "the job table is not cleared";
  }
  EXPECT_FALSE(manager().InitBattleInfo(nullptr));
  // The log still holds the line of the last case, so this counts the particular text and not all
  // errors.
  EXPECT_EQ(Errors("the start table is missing"), 1u);
}

// What Lua hands over between battles stays until a table brings it anew or
// a normal exit resets the description.
TEST_F(BattleManagerTest, CarriedOverValuesStayUntilAResetOrANewTable) {
  ASSERT_TRUE(sample.InitBattleInfo());
  const auto enemies = info().enemyHeros;
  // Holding the first lists keeps them alive, so a new list cannot be given the same address and
  // the identity checks below are reliable.
  const auto firstSelf = info().selfHeros;

  // A restart does not reset: the next table without "extra" and "enemyHeros" keeps them.
  ASSERT_TRUE(sample.InitBattleInfo("{ extra = false, enemy = false }"));
  EXPECT_EQ(info().heroHps, (std::map<int32_t, int32_t>{{1301, 1000}}));
  EXPECT_EQ(info().heroSkills, (std::map<int32_t, std::string>{{1302, "1004"}}));
  EXPECT_EQ(info().heroHpPercents, (std::vector<float>{1, 1, 1}));
  EXPECT_EQ(info().enemyHeros, enemies) << "the same list object";
  EXPECT_NE(info().selfHeros, firstSelf) << "the player's side is new with every table";
  EXPECT_FLOAT_EQ(DamageDataMgr::Instance()->GetJobRest("1", "2"), 0.1f) << "no extra: the job table stays";

  // An "extra" without "jobRest" clears the job table; its absent parts keep their fields.
  ASSERT_TRUE(manager().InitBattleInfo(Table("t.extra = { heroHps = { [1302] = 5 } }", "{ enemy = false }")));
  // A new heroHps replaces the old map and is not merged into it: 1301 is gone although this table
  // never mentions it.
  EXPECT_EQ(info().heroHps, (std::map<int32_t, int32_t>{{1302, 5}}));
  EXPECT_EQ(info().heroSkills, (std::map<int32_t, std::string>{{1302, "1004"}}));
  EXPECT_FLOAT_EQ(DamageDataMgr::Instance()->GetJobRest("1", "2"), 0.0f);

  // The normal exit's reset empties the lists that a spawner may still hold and
  // drops every carried value.
  const auto self = info().selfHeros;
  // Reset clears the list objects themselves before the record lets go of them. Every other holder
  // of the pointer therefore sees an empty list, as the two copies show.
  info().Reset();
  EXPECT_TRUE(self->empty());
  EXPECT_TRUE(enemies->empty());
  // The carried values become absent, not merely empty. For heroHps this matters: until a table
  // brings a new map, GetHeroHp answers -1 and SetHeroHp stores nothing.
  EXPECT_FALSE(info().selfHeros || info().enemyHeros || info().heroHps || info().heroSkills || info().heroHpPercents);
  EXPECT_EQ(info().sceneId, "9001") << "the other fields keep their values";
  ASSERT_TRUE(sample.InitBattleInfo("{ extra = false, enemy = false }"));
  // The same options kept the old enemy list further up. The only difference here is the Reset in
  // between, after which there is nothing to carry over.
  EXPECT_FALSE(info().enemyHeros) << "absent after a normal exit";
  EXPECT_FALSE(info().heroHps);
}

TEST_F(BattleManagerTest, CarriedOverGettersAndSetters) {
  auto& m = manager();
  // Has to come before the first start table of this test, because the sample table brings a
  // heroHps map.
  EXPECT_EQ(m.GetHeroHp(1301), -1) << "no map yet";
  m.SetHeroHp(1301, 5);
  EXPECT_EQ(m.GetHeroHp(1301), -1) << "nothing stored without a map";
  EXPECT_FLOAT_EQ(m.GetHeroHpPercent(0), 1.0f);

  ASSERT_TRUE(manager().InitBattleInfo(Table("t.extra.heroHpPercents = { 0.5, 0, 0.25 }")));
  m.SetHeroHp(1301, 640);
  // Once there is a map, a setter call may add an id that the table did not have. 1301 changes
  // from 1000 to 640, 1399 is new, and 1302, which is in neither, still reads -1.
  m.SetHeroHp(1399, 10);
  struct Case {
    int32_t id;
    int32_t hp;
  } hps[] = {{1301, 640}, {1399, 10}, {1302, -1}};
  for (const auto& c : hps) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(m.GetHeroHp(c.id), c.hp);
  }
  struct Percent {
    // Counts from 0 although the Lua list counts from 1: index 0 reads the first element, 0.5. A
    // stored 0 is returned as 0; only an index outside the list, negative ones included, gives the
    // default of 1.
    int32_t index;
    float value;
  } percents[] = {{0, 0.5f}, {1, 0.0f}, {2, 0.25f}, {3, 1.0f}, {5, 1.0f}, {-1, 1.0f}};
  for (const auto& c : percents) {
    SCOPED_TRACE(c.index);
    EXPECT_FLOAT_EQ(m.GetHeroHpPercent(c.index), c.value);
  }
  EXPECT_EQ(m.GetHeroSkill(1302), std::optional<std::string>("1004"));
  // Hit points and skills are separate maps: 1301 has an entry in the first but none in the
  // second.
  EXPECT_EQ(m.GetHeroSkill(1301), std::nullopt);
  m.SetRoundIndex(2);
  m.SetHeroIndex(3);
  EXPECT_EQ(info().roundIndex, 2);
  EXPECT_EQ(info().heroIndex, 3);
  ASSERT_TRUE(sample.InitBattleInfo());
  EXPECT_EQ(info().heroIndex, 0) << "every start table starts at the first hero";
}

TEST_F(BattleManagerTest, TestModeKeepsThePlayerInControl) {
  auto root = engine::GameObject::Create("Root");
  root->SetActive(false);  // the root behaviour is not woken: only its test
                           // switch matters here
  auto main = root->AddComponent<Framework::Main>();
  main->testInfo.isTestMode = true;
  // Set by hand because the behaviour on the inactive root is never woken.
  Framework::Main::Instance() = main;
  // The table asks for isOnlyAuto in both halves of the test and only the switch differs.
  // InitBattleInfo reads the switch while it fills the record, so a change takes effect with the
  // next start table.
  ASSERT_TRUE(manager().InitBattleInfo(Table("t.info.isOnlyAuto = true")));
  EXPECT_FALSE(info().isOnlyAuto);
  main->testInfo.isTestMode = false;
  ASSERT_TRUE(manager().InitBattleInfo(Table("t.info.isOnlyAuto = true")));
  EXPECT_TRUE(info().isOnlyAuto);
  // Empties the shared slot so that code running later does not find this test's Main.
  Framework::Main::Instance() = nullptr;
}

TEST_F(BattleManagerTest, AnEnemyHerosTeamSlotComesFromTheEnemyListElseFromTheRobotRow) {
  ASSERT_TRUE(sample.InitBattleInfo());
  engine::PlayerPrefs::SetInt("TargetRoleId",
                              7001);  // a robot, but the enemy list decides
  EXPECT_EQ(manager().Get_enemyHeroTeamIndex(2303, "1303"), 3);
  EXPECT_EQ(manager().Get_enemyHeroTeamIndex(2301, "1305"), 1);
  // Robot 7001 does list npc 1303, at slot 3, so the 0 proves that an existing enemy list settles
  // the answer even when the hero is not in it.
  EXPECT_EQ(manager().Get_enemyHeroTeamIndex(1303, "1303"), 0) << "not in the list, robot row not consulted";

  // Without this reset the next table, which has no enemyHeros, would keep the old list and the
  // robot rows would never be read.
  info().Reset();
  ASSERT_TRUE(sample.InitBattleInfo("{ enemy = false }"));
  // The rows are added after the start table was handled and are still found, since robotInfos
  // refers to the live Lua table and is no copy. 7003 lacks the robot_id column and 7004 is a text
  // in place of a row.
  sample.Lua(R"(
    ConfigTables.SysRobotVo["7002"] = { robot_id = "" }
    ConfigTables.SysRobotVo["7003"] = { }
    ConfigTables.SysRobotVo["7004"] = "not a row")");
  struct Case {
    int32_t role;  // 0: no preference
    const char* npc;
    // 0 means that the row was read but does not name the npc; -1 means that there was no usable
    // row.
    int32_t slot;
    // A missing preference or an unknown role such as 6999 is an ordinary answer and stays silent.
    // Only a row that exists but cannot be read logs an error.
    bool error;
  } cases[] = {
      {7001, "1303", 3, false},  // "1305, 1304, 1303, 1302, 1301": blanks
                                 // removed
      {7001, "1305", 1, false},
      {7001, "9999", 0, false},
      {0, "1303", -1, false},
      {6999, "1303", -1, false},
      {7002, "1303", -1, true},
      {7003, "1303", -1, true},
      {7004, "1303", -1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.role) + " " + c.npc);
    // The preference outlives a case, so role 0 has to delete it; otherwise that case would still
    // read robot 7001 from the one before.
    if (c.role)
      engine::PlayerPrefs::SetInt("TargetRoleId", c.role);
    else
      engine::PlayerPrefs::DeleteKey("TargetRoleId");
    world.log().Clear();
    // The hero id 1 is arbitrary: without an enemy list, only the npc id is looked up.
    EXPECT_EQ(manager().Get_enemyHeroTeamIndex(1, c.npc), c.slot);
    EXPECT_EQ(world.log().ErrorCount(), c.error ? 1u : 0u) << world.log().Dump();
  }
  // No start table may follow before the check, because InitBattleInfo loads the robot table again
  // when it is null.
  manager().robotInfos = nullptr;
  engine::PlayerPrefs::SetInt("TargetRoleId", 7001);
  EXPECT_EQ(manager().Get_enemyHeroTeamIndex(1, "1303"), -1) << "no robot table";
}

TEST_F(BattleManagerTest, AMonsterEntryOfAWaveBecomesAMonsterRecord) {
  // The snippet discards the sample table and makes t a plain list. Its elements are, in order,
  // the npc id, the AI type and the position; the uid 42 and the queue index 3 come from the
  // caller.
  auto entry = Table("t = { '10101', 4, 7 }");
  auto vo = HeroesInBattle::GetEntityVo(entry, Character::TeamType::BL, 42, 3);
  ASSERT_TRUE(vo);
  EXPECT_EQ(vo->entity_type, EntityType::Monster);
  EXPECT_EQ(vo->npc_id, "10101");
  EXPECT_EQ(vo->ai_type, 4);
  EXPECT_EQ(vo->pos, 7);
  EXPECT_EQ(vo->uid, 42);
  EXPECT_EQ(vo->queueIndex, 3);
  // The side follows from the team argument: BL gives Me.
  EXPECT_EQ(vo->playerType, PlayerType::Me);
  // A null entry gives a null record, so callers must check the result before using it.
  EXPECT_FALSE(HeroesInBattle::GetEntityVo(nullptr, Character::TeamType::BL, 1, 0));
  EXPECT_FALSE(HeroesInBattle::GetPlayerByHeroID(nullptr, PlayerType::Me));
  EXPECT_FALSE(HeroesInBattle::GetHeroByHeroID(nullptr, 2, PlayerType::Me));
}

}  // namespace
}  // namespace OmbrelClient::Battle
