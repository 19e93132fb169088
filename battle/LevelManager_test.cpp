/*
 * Checks the level index against a sample Lua configuration, then the star count of a battle
 * result and a light's reaction to the shadow setting. The index tests edit the Lua table through
 * the sample and then call InitBattlesConfig, since the index is read from the table only at that
 * moment. Results are judged both by the returned values and by the entries in the world's log.
 * The last two tests need no sample and build their own world.
 */
#include "battle/LevelManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/StarManager.h"
#include "battle/UseLight.h"
#include "core/log/ClientLogger.h"
#include "core/settings/GlobalSettings.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "testsupport/ClientWorld.h"
#include "testsupport/SampleBattle.h"

namespace OmbrelClient::Battle {
namespace {

using Texts = std::vector<std::string>;

// The sample's "SysBattleConfigVo": battle 90001 (type PUTONG) with the
// levels 9001 and 9003, battle 90002 (type JJC) with 9002.
class LevelManagerTest : public ::testing::Test {
 protected:
  // A fatal assertion here keeps the test body from running on a sample that failed to load.
  void SetUp() override { ASSERT_TRUE(sample.ok()) << world.log().Dump(); }
  static LevelManager& levels() { return *LevelManager::Instance(); }
  size_t Errors(std::string_view text) { return world.log().Count(text, static_cast<int>(engine::LogType::Error)); }

  test::ClientWorld world;
  // Built from world, so it must stay declared after it; members are constructed in declaration
  // order and destroyed in reverse.
  test::SampleBattle sample{world};
};

TEST_F(LevelManagerTest, TheIndexTracesALevelToTheBattleOfItsType) {
  levels().InitBattlesConfig();
  ASSERT_TRUE(levels().isInitLevel);
  EXPECT_EQ(levels().GetConfigBattles(1), Texts{"90001"});
  EXPECT_EQ(levels().GetConfigBattles(4), Texts{"90002"});
  EXPECT_EQ(levels().GetConfigBattles(2), std::nullopt);
  auto scenes = levels().GetConfigLevels("90001");
  ASSERT_TRUE(scenes);
  std::sort(scenes->begin(),
            scenes->end());  // the Lua table's order is not fixed
  EXPECT_EQ(*scenes, (Texts{"9001", "9003"}));
  EXPECT_EQ(levels().GetConfigLevels("77"), std::nullopt);

  // Level 9002 exists, but only in battle 90002 of type JJC, so asking for it as PUTONG searches
  // 9001 and 9003 alone and ends in the error. The value 40 has no name, and the message shows the
  // number instead.
  struct Case {
    const char* level;
    BattleType type;
    const char* battle;  // "" for none
    const char* error;
  } cases[] = {
      {"9003", BattleType::PUTONG, "90001", nullptr},
      {"9002", BattleType::JJC, "90002", nullptr},
      {"9002", BattleType::PUTONG, "", "关卡9002, 类型PUTONG没有对应的battleconfig"},
      {"9001", BattleType::KUNNAN, "", "关卡9001, 类型KUNNAN没有对应的battleconfig"},  // a type without battles
      {"9001", static_cast<BattleType>(40), "", "关卡9001, 类型40没有对应的battleconfig"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.level) + " " + BattleTypeName(c.type));
    // Cleared for each case, so the error count below belongs to this one lookup.
    world.log().Clear();
    const auto battle = levels().GetBattleIdByLevelId(c.level, c.type);
    EXPECT_EQ(battle.value_or(""), c.battle);
    EXPECT_EQ(world.log().ErrorCount(), c.error ? 1u : 0u) << world.log().Dump();
    if (c.error) {
      EXPECT_EQ(Errors(c.error), 1u) << world.log().Dump();
    }
  }
}

TEST_F(LevelManagerTest, ALevelInTwoBattlesOfATypeAnswersTheFirstOfTheTypesList) {
  // Added before the index is built, so level 9003 now lies in both 90001 and 90003, two battles
  // of type 1.
  sample.Lua(
      R"(ConfigTables.SysBattleConfigVo["90003"] = { battle_id = "90003", battle_type = 1, scene_id = { 9003 } })");
  levels().InitBattlesConfig();
  const auto battles = levels().GetConfigBattles(1);
  ASSERT_TRUE(battles);
  ASSERT_EQ(battles->size(), 2u);
  // Compared with the front of the list and not with a fixed id, because the order in which the
  // Lua table yields its rows may vary.
  EXPECT_EQ(levels().GetBattleIdByLevelId("9003", BattleType::PUTONG), battles->front());
  // Only 90001 holds 9001, so it must be found even when 90003 comes first in the list.
  EXPECT_EQ(levels().GetBattleIdByLevelId("9001", BattleType::PUTONG), "90001");
}

TEST_F(LevelManagerTest, TheIndexIsBuiltOnce) {
  levels().InitBattlesConfig();
  // This row arrives after the build. Were it read, type 2 would gain a battle and battleList a
  // third key beside 1 and 4.
  sample.Lua(
      R"(ConfigTables.SysBattleConfigVo["90004"] = { battle_id = "90004", battle_type = 2, scene_id = { 9001 } })");
  levels().InitBattlesConfig();
  EXPECT_EQ(levels().GetConfigBattles(2), std::nullopt) << "a second call changes nothing";
  EXPECT_EQ(levels().battleList.size(), 2u);
}

TEST_F(LevelManagerTest, AMissingTableLeavesTheIndexForALaterCall) {
  // The table is kept in a Lua global so that the same rows can be put back for the second
  // attempt.
  sample.Lua(
      "SavedBattleConfig = ConfigTables.SysBattleConfigVo; "
      "ConfigTables.SysBattleConfigVo = nil");
  levels().InitBattlesConfig();
  EXPECT_FALSE(levels().isInitLevel);
  // InitBattlesConfig returns without logging when it gets no table, so this single error comes
  // from the table lookup it calls.
  EXPECT_EQ(Errors("SysBattleConfigVo"), 1u) << world.log().Dump();
  sample.Lua("ConfigTables.SysBattleConfigVo = SavedBattleConfig");
  levels().InitBattlesConfig();
  EXPECT_TRUE(levels().isInitLevel);
  EXPECT_EQ(levels().GetConfigBattles(4), Texts{"90002"});
}

TEST_F(LevelManagerTest, CreationRecordsTheInstance) {
  levels().SingletonCreate();
  // The field is a weak pointer, so it has to be locked to compare it with the instance.
  EXPECT_EQ(levels().thInistance.lock(), LevelManager::Instance());
  EXPECT_EQ(Errors("=========================================>>>"), 1u);
}

TEST(StarManager, AWinHasThreeStarsAndEveryBattleStartsFromNone) {
  test::ClientWorld world;
  ClientLogger::Level() = ClientLogger::LogLevel::Info;
  auto& stars = *StarManager::Instance();
  stars.SingletonCreate();
  EXPECT_EQ(stars.starNum, 0);
  EXPECT_EQ(stars.GetStartNum(true), 3);
  EXPECT_EQ(stars.starNum, 3);
  EXPECT_EQ(world.log().Count("-------------战斗结果输出------------- 一共3星", static_cast<int>(engine::LogType::Log)),
            1u)
      << world.log().Dump();
  EXPECT_EQ(stars.GetStartNum(false), 0);
  // Raises the count to 3 again, so the zero after SingletonDestroy shows the reset and not the
  // lost battle before it.
  stars.GetStartNum(true);
  stars.SingletonDestroy();
  EXPECT_EQ(stars.starNum, 0);
}

TEST(UseLight, TheLightGoesOffAtItsStartUnlessShadowsAreShown) {
  struct Case {
    const char* name;
    bool settings;  // a GlobalSettings instance
    bool shadow;
    bool active;
  } cases[] = {
      {"no settings", false, false, false}, {"shadows off", true, false, false}, {"shadows on", true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case keeps the objects and frames of one case out of the next.
    test::ClientWorld world;
    if (c.settings) {
      auto settings = engine::GameObject::Create("Settings")->AddComponent<Framework::GlobalSettings>();
      Framework::GlobalSettings::Instance() = settings;
      settings->GameSetting.isShowShadow = c.shadow;
    }
    auto light = engine::GameObject::Create("Light");
    light->AddComponent<UseLight>();
    // Adding the component alone must leave the light on; the first frame runs its start, which
    // decides. Without a settings instance the light goes off just as with shadows off.
    EXPECT_TRUE(light->activeSelf()) << "nothing before its start";
    world.RunFrames(1);
    EXPECT_EQ(light->activeSelf(), c.active);
  }
}

}  // namespace
}  // namespace OmbrelClient::Battle
