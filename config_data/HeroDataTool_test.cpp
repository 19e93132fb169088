/*
 * Checks the hero and monster queries against the sample tables that the fixture provides.
 * Expected values depend on those rows, so a change to the sample data must be carried over here.
 * Failing lookups are checked twice, by the default they return and by the error they log. The
 * later tests also build units, fill the current battle and change the Lua role data, because the
 * attack speed, hero list and main skill queries read those.
 */
#include "config_data/HeroDataTool.h"

#include <gtest/gtest.h>

#include "battle/BattleManager.h"
#include "config_data/SampleTables_test.h"
#include "units/Entity.h"

namespace OmbrelClient::Core::Model::test {
namespace {

using Texts = std::vector<std::string>;
using Character::Entity;

// The tag and the npc id are set independently, so a test can pair a tag with an id from the other
// table.
engine::Ref<Entity> Unit(const char* tag, const char* npc_id) {
  auto go = engine::GameObject::Create(std::string("unit_") + npc_id);
  go->set_tag(tag);
  auto unit = go->AddComponent<Entity>();
  unit->npc_id = npc_id;
  return unit;
}

// A hero_id of -1 makes the entry an empty slot, although its npc_id is still filled in.
std::shared_ptr<Character::EntityVo> Vo(int hero_id, const char* npc_id) {
  auto vo = std::make_shared<Character::EntityVo>();
  vo->hero_id = hero_id;
  vo->npc_id = npc_id;
  return vo;
}

// The ids sit on both sides of each limit: 0 and 9999 are the ends of the hero range, -1 and 10000
// the first integers outside it.
TEST_F(SampleTablesTest, UnitRowsComeFromTheHeroOrTheMonsterTableByConfigId) {
  const struct {
    const char* id;
    const char* table;
  } tables[] = {{"player", "SysHeroMainVo"},    {"player2", "SysHeroMainVo"},   {"0", "SysHeroMainVo"},
                {"9999", "SysHeroMainVo"},      {"1206", "SysHeroMainVo"},      {"10000", "SysMonsterMainVo"},
                {"12345", "SysMonsterMainVo"},  {"-1", "SysMonsterMainVo"}};
  for (const auto& t : tables) {
    SCOPED_TRACE(t.id);
    EXPECT_STREQ(HeroDataTool::UnitTable(t.id), t.table);
  }

  EXPECT_EQ(HeroDataTool::GetSkill_id("1206"), "1002,1003,1004");
  EXPECT_EQ(HeroDataTool::GetSkill_id("12345"), "1002") << "12345 reads the monster table";
  // 4040 lies in the hero range, so the hero table is searched and the miss is logged once.
  EXPECT_EQ(HeroDataTool::GetSkill_id("4040"), "");
  EXPECT_EQ(Errors("GetSkill_id Error : skill_id = 4040"), 1u);

  EXPECT_EQ(HeroDataTool::GetPinzhi("1207"), 3);
  EXPECT_EQ(HeroDataTool::GetPinzhi("20001"), 5);
  EXPECT_EQ(HeroDataTool::GetPinzhi("player"), 1);
  // The empty id gives the same 0 as the missing "player2" row below, but by the early return.
  EXPECT_EQ(HeroDataTool::GetPinzhi(""), 0);
  EXPECT_EQ(HeroDataTool::GetPinzhi("player2"), 0);
  EXPECT_EQ(Errors("GetPinzhi Error : skill_id = player2"), 1u);

  EXPECT_EQ(HeroDataTool::GetEffect_pos_type("1005"), 4);
  EXPECT_EQ(HeroDataTool::GetEffect_pos_type("4040"), 0);

  EXPECT_FLOAT_EQ(HeroDataTool::GetHateFactor("10001", true), 2.5f);
  EXPECT_FLOAT_EQ(HeroDataTool::GetHateFactor("1206", false), 1.5f);
  EXPECT_EQ(HeroDataTool::GetHatePoint("10001", true), 12);
  EXPECT_EQ(HeroDataTool::GetHatePoint("1207", false), 20);
  // Empties the log so that the counts below cover just the two lookups made with the wrong flag.
  world.log().Clear();
  EXPECT_EQ(HeroDataTool::GetHatePoint("1206", true), 0) << "a hero id in the monster table";
  EXPECT_FLOAT_EQ(HeroDataTool::GetHateFactor("10001", false), 0);
  EXPECT_EQ(Errors("GetHatredFactor Error : 1206"), 1u);
  EXPECT_EQ(Errors("GetHatredFactor Error : 10001"), 1u);
}

// Covers the need lookup and its inverse, the level search, at the edges of the level and quality
// ranges.
TEST_F(SampleTablesTest, HeroLevelsFollowTheExperienceRows) {
  // Quality 1 needs 0, 100 and 300 for levels 1 to 3, 495000 for level 100.
  EXPECT_EQ(HeroDataTool::GetHeroLevelNeedExp(3, 1), 300);
  EXPECT_EQ(HeroDataTool::GetHeroLevelNeedExp(3, 4), 1200);
  EXPECT_EQ(HeroDataTool::GetHeroLevelNeedExp(250, 1), 495000) << "levels above 100 read level 100";
  EXPECT_EQ(HeroDataTool::GetHeroLevelNeedExp(3, 6), 0);
  EXPECT_EQ(HeroDataTool::GetHeroLevelNeedExp(0, 1), 0) << "no row for level 0";
  EXPECT_EQ(HeroDataTool::GetExp("1206", 3), 600) << "1206 is of quality 2";

  // Each threshold is tried at its value and just below: at quality 2, level 3 needs 600, so 599
  // is still level 2. 1LL << 40 does not fit in 32 bits and shows that the comparison is made in
  // 64. -5 matches no interval and falls out of the loop to 1. Quality 6 has a need of 0
  // everywhere, so 10 already reaches the need of level 100.
  const struct {
    int64_t exp;
    int32_t pinzhi;
    int32_t level;
  } cases[] = {{0, 1, 1},         {50, 1, 1},        {100, 1, 2},     {299, 1, 2},   {300, 1, 3},
               {495000, 1, 100},  {1LL << 40, 1, 100}, {-5, 1, 1},    {599, 2, 2},   {600, 2, 3},
               {10, 6, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.exp) + " at quality " + std::to_string(c.pinzhi));
    EXPECT_EQ(HeroDataTool::GetHeroLevel(c.exp, c.pinzhi), c.level);
  }
}

// The tag chooses the table here, not the id range: "Hero" with 10001 fails although UnitTable
// would send that id to the monsters. "Building" belongs to neither group and gets its own
// message.
TEST_F(SampleTablesTest, AttackSpeedReadsTheRowOfTheUnitsKind) {
  const struct {
    const char* tag;
    const char* npc;
    float speed;
    const char* error;
  } cases[] = {
      {"Hero", "1206", 1.2f, nullptr},
      {"Player", "1207", 0.9f, nullptr},
      {"Monster", "10001", 0.8f, nullptr},
      {"Boss", "20001", 0.5f, nullptr},
      {"Hero", "10001", -1, "heromain表configid报错10001"},
      {"Monster", "1206", -1, "monstermain表configid报错1206"},
      {"Building", "1206", -1, "entity 类型错误1206"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " " + c.npc);
    world.log().Clear();
    EXPECT_FLOAT_EQ(HeroDataTool::GetConfigAttackSpeed(Unit(c.tag, c.npc)), c.speed);
    // Counting all errors as well as the expected text catches an additional message, and any
    // message in the rows that should succeed.
    EXPECT_EQ(world.log().ErrorCount(), c.error ? 1u : 0u) << world.log().Dump();
    if (c.error) {
      EXPECT_EQ(Errors(c.error), 1u);
    }
  }
}

TEST_F(SampleTablesTest, ThePlayersHeroesComeFromTheRoleDataElseFromTheBattle) {
  auto battle = Battle::BattleManager::Instance()->battleInfo;
  using Heroes = Battle::BattleInfo::Heroes;
  battle->selfHeros = std::make_shared<Heroes>(Heroes{Vo(1, "1207"), Vo(-1, "1206"), Vo(2, "10001")});
  battle->enemyHeros = std::make_shared<Heroes>(Heroes{Vo(3, "1206"), Vo(-1, "20001")});

  // The role data orders team indexes 1, 2 and 3; the third has no hero.
  EXPECT_EQ(HeroDataTool::GetHeroList(), (Texts{"1206", "1207"}));
  // An empty text, an empty list, an index without a hero and nil must all lead to the battle's
  // heroes.
  for (const char* order : {"''", "'[]'", "'9'", "nil"}) {
    SCOPED_TRACE(order);
    Lua(std::string("ModelTools.roleData.skill_order = ") + order);
    EXPECT_EQ(HeroDataTool::GetHeroList(), (Texts{"1207", "10001"})) << "the battle's own heroes, empty slots left out";
  }

  Lua("ModelTools.roleData.skill_order = '1,2'");
  auto player = Unit("Hero", "1206");
  // Own side: 1207's first skill; enemy side: every enemy hero but the player, empty slots included.
  EXPECT_EQ(HeroDataTool::UpdataMainSkill(player, 0), Texts{"1005"});
  // The enemy entry 1206 is skipped as the player's own id, which leaves the first skill of 20001.
  EXPECT_EQ(HeroDataTool::UpdataMainSkill(player, 1), Texts{"1002"});
  // With 1207 as the player neither enemy is skipped, and the equal skill ids of both are kept as
  // two entries.
  EXPECT_EQ(HeroDataTool::UpdataMainSkill(Unit("Hero", "1207"), 1), (Texts{"1002", "1002"}));
  // Without a player the result holds no value at all, which differs from an empty list.
  EXPECT_FALSE(HeroDataTool::UpdataMainSkill({}, 0));
}

}  // namespace
}  // namespace OmbrelClient::Core::Model::test
