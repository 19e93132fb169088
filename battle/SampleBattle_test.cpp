/*
 * Checks that the sample battle's scene, config rows, model templates and Lua modules agree with
 * each other, without running a battle. The fixture loads the scene's points first; the tests then
 * start from a scene row or the start table and follow each id or key to the point, row or
 * template it names. Tests that read battleInfo must call InitBattleInfo before, as that fills it.
 * The last test calls the Lua modules through Util and reads back what they recorded.
 */
#include "testsupport/SampleBattle.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/MapPoints.h"
#include "config_data/BattleSceneDataTool.h"
#include "config_data/Model_configData.h"
#include "core/text/StringUtils.h"
#include "engine/base/Format.h"
#include "engine/base/Parse.h"
#include "engine/lua/LuaTable.h"
#include "engine/scene/GameObject.h"
#include "lua_host/Util.h"
#include "resources/ResourceManager.h"
#include "testsupport/ClientWorld.h"

namespace OmbrelClient::Battle {
namespace {

using Character::TeamType;
using LuaTableRef = std::shared_ptr<engine::lua::LuaTable>;
using OmbrelScript::Util;

// Gives null for a variant that holds anything but a table, nil included, so callers can assert on
// the result or use it to show that a lookup found nothing.
LuaTableRef AsTable(const engine::Variant& v) { return v.is<LuaTableRef>() ? v.as<LuaTableRef>() : nullptr; }

// The sample battle's content holds together: every point, row and template
// that the battle will ask for is there, so that a battle on it can run.
class SampleBattleContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests can use points
    // without checking it again. The world's log is printed because the reason for a failed load
    // would be found there.
    ASSERT_TRUE(sample.ok()) << world.log().Dump();
    points = sample.LoadScene();
    ASSERT_TRUE(points) << world.log().Dump();
  }

  // The model template of a hero or monster row loads.
  void ExpectModel(const char* table, const std::string& id) {
    // The id leads to a config row, and the row's model_id to the template. ASSERT_TRUE in a
    // helper returns from the helper only, so after a missing row the caller goes on to check the
    // remaining ids.
    SCOPED_TRACE(std::string(table) + " " + id);
    auto row = Model_configData::Get_configData_byId(table, id);
    ASSERT_TRUE(row);
    EXPECT_TRUE(Resource::ResourceManager::LoadObject(Util::LuaString(row->Get("model_id"))));
  }
  void ExpectSpawnPoint(TeamType team, int32_t key) {
    SCOPED_TRACE(engine::ToString(key));
    // A team other than BL is looked up among the LM points, so a call for a third side would need
    // its own case here.
    auto index = points->GetMapPoints(team == TeamType::BL ? MapPointType::BLSpawnPoint : MapPointType::LMSpawnPoint);
    ASSERT_TRUE(index);
    EXPECT_TRUE(index->Find(key));
  }

  // The order of these members matters: sample is built with a reference to world, so world must
  // be constructed before it and destroyed after it.
  test::ClientWorld world;
  test::SampleBattle sample{world};
  engine::Ref<MapPoints> points;
};

TEST_F(SampleBattleContentTest, TheSceneCarriesThePointsOfBothSidesTheWavesAndTheCamera) {
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
  struct Case {
    MapPointType type;
    size_t count;
  } cases[] = {{MapPointType::CameraPoint, 2},  {MapPointType::LMSpawnPoint, 5}, {MapPointType::BLSpawnPoint, 10},
               {MapPointType::NESpawnPoint, 1}, {MapPointType::LMGuidePoint, 3}, {MapPointType::BLGuidePoint, 3},
               {MapPointType::VictoryPoint, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    auto index = points->GetMapPoints(c.type);
    ASSERT_TRUE(index);
    EXPECT_EQ(index->Count(), c.count);
  }
  // The range holds the upper bound first, then the lower one.
  EXPECT_EQ(points->GetXRange(), (MapPoints::Range{30, -30}));
  EXPECT_EQ(points->GetZRange(), (MapPoints::Range{40, -40}));
  // The LM side stands south facing north, the BL side north facing south.
  const auto lm = points->GetSpawnPos(TeamType::LM, 1);
  const auto bl = points->GetSpawnPos(TeamType::BL, 1);
  EXPECT_LT(lm->position().z, 0);
  EXPECT_GT(bl->position().z, 0);
  // Rotating the forward axis gives the direction a point faces; a z above 0.99 allows a turn of
  // about 8 degrees away from due north.
  EXPECT_GT((lm->rotation() * engine::Vector3(0, 0, 1)).z, 0.99f);
  EXPECT_LT((bl->rotation() * engine::Vector3(0, 0, 1)).z, -0.99f);

  auto light = engine::GameObject::Find("ShadowLight");
  ASSERT_TRUE(light);
  // The light is looked up before this frame and then asked through the held reference, so the
  // check does not rely on finding an inactive object by name.
  world.RunFrames(1);
  EXPECT_FALSE(light->activeSelf()) << "the sample shows no shadows";
  EXPECT_FALSE(points->GetCameraPos(1)->gameObject()->activeSelf());
}

// Each scene row: the rounds' hero points, the waves' monsters (rows,
// templates, kinds and BL points) and the enemy heroes' points.
TEST_F(SampleBattleContentTest, EveryRoundOfEverySampleSceneFindsItsPointsRowsAndTemplates) {
  // The length of waves is also the expected round count: {2, 2} stands for two rounds of two
  // waves each, {3} for one round of three.
  struct Case {
    const char* options;
    const char* sceneId;
    std::vector<size_t> waves;  // per round
  } cases[] = {{"", "9001", {3}}, {"{ pvp = true }", "9002", {3}}, {"{ sceneId = '9003' }", "9003", {2, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sceneId);
    ASSERT_TRUE(sample.InitBattleInfo(c.options)) << world.log().Dump();
    // Taken anew in each pass, after InitBattleInfo, so that it refers to the info of the scene
    // just set up.
    const BattleInfo& info = *BattleManager::Instance()->battleInfo;
    EXPECT_EQ(info.sceneId, c.sceneId);
    EXPECT_EQ(info.sceneName, test::SampleBattle::kScene);
    EXPECT_EQ(info.roundCount, static_cast<int32_t>(c.waves.size()));
    for (const auto& p : Utils::StringUtils::GetStringValue(info.heroPos, ','))
      ExpectSpawnPoint(TeamType::BL, engine::ParseInt32(p));
    for (int32_t round = 0; round < info.roundCount; ++round) {
      SCOPED_TRACE(round);
      // Rounds count from 0 here, while the Lua tables of waves and entries below count from 1.
      auto pack = Core::Model::BattleSceneDataTool::GetMonsterPack(c.sceneId, round);
      ASSERT_TRUE(pack);
      const auto heroPoints = Utils::StringUtils::GetStringValue(pack.Text("hero_1"), ',');
      EXPECT_EQ(heroPoints.size(), 5u);
      for (const auto& p : heroPoints) ExpectSpawnPoint(TeamType::LM, engine::ParseInt32(p));
      ASSERT_TRUE(points->GetCameraPos(pack.Int("camera_pos")));

      auto waves = Core::Model::BattleSceneDataTool::GetSceneWaveInfo(c.sceneId, round);
      ASSERT_TRUE(waves);
      ASSERT_EQ(static_cast<size_t>(waves->Length()), c.waves[static_cast<size_t>(round)]);
      for (int w = 1; w <= waves->Length(); ++w) {
        auto wave = AsTable(waves->Get(w));
        ASSERT_TRUE(wave);
        ASSERT_GT(wave->Length(), 0);
        for (int e = 1; e <= wave->Length(); ++e) {
          auto entry = AsTable(wave->Get(e));
          ASSERT_TRUE(entry);
          // An entry is a Lua array: [1] is the id of the monster row, [2] the kind and [3] the
          // key of the BL spawn point.
          const int kind = Util::LuaInt(entry->Get(2));
          EXPECT_TRUE(kind == 1 || kind == 2) << kind;
          ExpectModel("SysMonsterMainVo", Util::LuaString(entry->Get(1)));
          ExpectSpawnPoint(TeamType::BL, Util::LuaInt(entry->Get(3)));
        }
      }
    }
  }
  // Scene 9001 ends with its boss wave.
  auto waves = Core::Model::BattleSceneDataTool::GetSceneWaveInfo("9001", 0);
  // Length() is also the index of the last wave, here 3, and kind 1 in its first entry marks the
  // boss. The loop above left scene 9003 in battleInfo, which does not matter because the waves
  // are asked for by scene id.
  auto last = AsTable(waves->Get(waves->Length()));
  EXPECT_EQ(Util::LuaInt(AsTable(last->Get(1))->Get(2)), 1);
}

TEST_F(SampleBattleContentTest, TheStartTableHasFiveHeroesASideOnTemplatesThatLoad) {
  ASSERT_TRUE(sample.InitBattleInfo());
  const BattleInfo& info = *BattleManager::Instance()->battleInfo;
  for (const auto* side : {&info.selfHeros, &info.enemyHeros}) {
    ASSERT_TRUE(*side);
    ASSERT_EQ((*side)->size(), 5u);
    // Together with the size of 5, the set shows that slots 0 to 4 are each taken exactly once: a
    // duplicate slot would leave the set with fewer than five values.
    std::set<int32_t> slots;
    for (const auto& vo : **side) {
      slots.insert(vo->queueIndex);
      ExpectModel("SysHeroMainVo", vo->npc_id);
    }
    EXPECT_EQ(slots, (std::set<int32_t>{0, 1, 2, 3, 4}));
  }
  auto self = sample.Get("ModelTools.Get_heroData_byHeroId(1301)");
  ASSERT_TRUE(AsTable(self));
  EXPECT_EQ(Util::LuaInt(AsTable(self)->Get("teamindex")), 1) << "the player's own entry";
  EXPECT_FALSE(AsTable(sample.Get("ModelTools.Get_heroData_byHeroId(2301)"))) << "not the player's hero";
}

TEST_F(SampleBattleContentTest, TheLuaModulesTheBattleCallsAnswerAndRecord) {
  Util::CallMethod("BattleManager", "EndBattle", {engine::Variant(true), engine::Variant("3")});
  Util::CallMethod("BattleManager", "PassRound", {engine::Variant(false), engine::Variant("0")});
  // Get evaluates a Lua expression, so # yields the number of recorded calls. Each record keeps
  // the arguments by name, which shows that they arrived in the right order.
  EXPECT_EQ(sample.Get("#BattleManager.endBattleCalls").ToDouble(), 1);
  EXPECT_EQ(sample.Get("BattleManager.endBattleCalls[1].text").ToString(), "3");
  EXPECT_EQ(sample.Get("BattleManager.passRoundCalls[1].isPass").as<bool>(), false);

  const auto name = Util::CallMethod("OmbrelSceneManager", "GetSceneName");
  ASSERT_EQ(name.size(), 1u);
  EXPECT_EQ(name[0].ToString(), test::SampleBattle::kScene);
  Util::CallMethod("OmbrelSceneManager", "BackScene");
  Util::CallMethod("OmbrelSceneManager", "ReloadScene");
  Util::CallMethod("ModelTools", "ClearFakeHeroData");
  EXPECT_EQ(sample.Get("OmbrelSceneManager.backSceneCalls").ToDouble(), 1);
  EXPECT_EQ(sample.Get("OmbrelSceneManager.reloadSceneCalls").ToDouble(), 1);
  EXPECT_EQ(sample.Get("ModelTools.clearFakeHeroDataCalls").ToDouble(), 1);

  struct Case {
    const char* module;
    const char* function;
    engine::Variant arg;
    bool answer;
  } cases[] = {{"RobotDataTool", "CheckRobot", engine::Variant(7001), true},
               {"RobotDataTool", "CheckRobot", engine::Variant(0), false},
               {"LevelManager", "CheckLevelPassed", engine::Variant("9001"), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.function) + " " + c.arg.ToString());
    const auto results = Util::CallMethod(c.module, c.function, {c.arg});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(Util::LuaBool(results[0]), c.answer);
  }
  // The case above expects false for this level, so the entry may only be added after the loop.
  // Lua treats '9001' and 9001 as different keys; asking with the number shows that the function
  // matches it to the text key.
  sample.Lua("LevelManager.passedLevels['9001'] = true");
  EXPECT_TRUE(Util::LuaBool(Util::CallMethod("LevelManager", "CheckLevelPassed", {engine::Variant(9001)})[0]));
}

}  // namespace
}  // namespace OmbrelClient::Battle
