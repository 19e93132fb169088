#include "config_data/BattleSceneDataTool.h"

#include <gtest/gtest.h>

#include "config_data/RoleDataTool.h"
#include "config_data/SampleTables_test.h"
#include "engine/lua/LuaTable.h"

namespace OmbrelClient::Core::Model::test {
namespace {

TEST_F(SampleTablesTest, ARoundOfAScenePicksItsMonsterPackRow) {
  const struct {
    const char* scene;
    int round;
    const char* camera;  // the round row's "camera_pos"; null: no row
    const char* error;
  } cases[] = {
      {"s1", 0, "1", nullptr},
      {"s1", 2, "2", nullptr},
      {"s1", 3, nullptr, "battle_scene表battle_round_id字段代表的怪物组数量不足 id: s1"},
      {"s2", 0, "1", nullptr},
      {"s2", 1, nullptr, "monster_pack表里没有这个id: 4002"},
      {"s3", 0, nullptr, nullptr},
      {"s9", 0, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " round " + std::to_string(c.round));
    world.log().Clear();
    ConfigRow row = BattleSceneDataTool::GetMonsterPack(c.scene, c.round);
    ASSERT_EQ(bool(row), c.camera != nullptr);
    if (row) {
      EXPECT_EQ(row.Text("camera_pos"), c.camera);
    }
    EXPECT_EQ(world.log().ErrorCount(), c.error ? 1u : 0u) << world.log().Dump();
    if (c.error) {
      EXPECT_EQ(Errors(c.error), 1u);
    }
  }
  EXPECT_EQ(BattleSceneDataTool::GetMonsterPack("s1", 1).key(), "3002");

  Lua("ConfigTables.SysBattleSceneVo['bad'] = {battle_round_id = '3001'}");
  EXPECT_THROW(BattleSceneDataTool::GetMonsterPack("bad", 0), ConfigException);
}

TEST_F(SampleTablesTest, WaveInfoAndFloorCountComeFromTheLuaModule) {
  auto waves = BattleSceneDataTool::GetSceneWaveInfo("s1", 1);
  ASSERT_TRUE(waves);
  EXPECT_EQ(waves->Length(), 1) << "one wave";
  EXPECT_FALSE(BattleSceneDataTool::GetSceneWaveInfo("s3", 0));
  EXPECT_EQ(BattleSceneDataTool::DYT_TotalFloorCount(), 12);
  Lua("BattleSceneDataTool.RoundCount = function() end");
  EXPECT_EQ(BattleSceneDataTool::DYT_TotalFloorCount(), 0);
  Lua("BattleSceneDataTool = nil");
  EXPECT_FALSE(BattleSceneDataTool::GetSceneWaveInfo("s1", 0));
  EXPECT_EQ(BattleSceneDataTool::DYT_TotalFloorCount(), 0);
}

TEST_F(SampleTablesTest, SummonerLevelsFollowTheLevelRows) {
  // 200 per level from level 1 (0) to level 100 (19800).
  EXPECT_EQ(RoleDataTool::GetMaxExp(2), 200);
  EXPECT_EQ(RoleDataTool::GetMaxExp(300), 19800);
  EXPECT_EQ(RoleDataTool::GetMaxExp(0), 0);
  const std::pair<int64_t, int32_t> cases[] = {{0, 1},     {199, 1},      {200, 2},      {450, 3},
                                               {19799, 99}, {19800, 100}, {1LL << 35, 100}, {-1, 1}};
  for (const auto& [exp, level] : cases) {
    SCOPED_TRACE(exp);
    EXPECT_EQ(RoleDataTool::GetLevel(exp), level);
  }
}

}  // namespace
}  // namespace OmbrelClient::Core::Model::test
