#include "battle/GuideSpawner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/SpawnerBattle_test.h"

namespace OmbrelClient::Battle::spawn_tests {
namespace {

// The sample's tutorial battle (scene 65001, one wave of two creeps) with
// its spawner started as the game state machine starts it.
class GuideSpawnerTest : public SpawnerBattle {
 protected:
  engine::Ref<GuideSpawner> Start() {
    Begin("{sceneId = '65001', guide = true}");
    EXPECT_TRUE(BattleManager::Instance()->battleInfo->isGuide);
    auto spawner = AddSpawner<GuideSpawner>();
    spawner->StartCoroutine(spawner->PreLoad_Coroutine());
    for (int f = 0; f < 300 && !Count(BattleMessageType::Battle_Preload_End); ++f) world.RunFrames(1);
    EXPECT_EQ(Count(BattleMessageType::Battle_Preload_End), 1u) << world.log().Dump();
    delivered.clear();
    spawner->StartSpawn();
    return spawner;
  }
  void TearDown() override {
    GameManager::SetGameState(GameState::Game_None);
    SpawnerBattle::TearDown();
  }
};

// Every enemy dies while the game plays, for far longer than the battle
// spawner's first check (3 s) and its period: nothing decides the level. A
// failure from outside still ends it.
TEST_F(GuideSpawnerTest, ABattleWhoseEnemiesAllDieDoesNotEndByItself) {
  auto spawner = Start();
  world.RunFrames(10);
  GameManager::SetGameState(GameState::Game_Playing);
  for (int i = 0; i < 10; ++i) {
    KillAll(TeamType::BL);
    world.RunFrames(32);
  }
  EXPECT_FALSE(spawner->isCheckVictory);
  EXPECT_EQ(Count(BattleMessageType::Battle_Action_GameEnd), 0u);
  EXPECT_EQ(Count(BattleMessageType::Battle_Finish_Level_Start), 0u);
  EXPECT_TRUE(LuaResults().empty());

  BattleMessageManager::SendMsg(BattleMessageType::Battle_Fail, {});
  world.RunFrames(2);
  EXPECT_EQ(LuaResults(), std::vector<std::string>{"false,0"});
}

// Neither game over nor exit ends spawning through the per-frame step;
// destroying the spawner's object does, once.
TEST_F(GuideSpawnerTest, SpawningEndsOnlyWithTheSpawnersObject) {
  for (GameState state : {GameState::Game_Over, GameState::Game_Exit}) {
    SCOPED_TRACE(static_cast<int>(state));
    Start();
    world.RunFrames(5);
    GameManager::SetGameState(state);
    world.RunFrames(40);
    EXPECT_EQ(Count(BattleMessageType::Battle_Spawn_End), 0u);
    engine::Destroy(host);
    host = nullptr;
    world.RunFrames(3);
    EXPECT_EQ(Count(BattleMessageType::Battle_Spawn_End), 1u);
    world.RunFrames(3);
    EXPECT_EQ(Count(BattleMessageType::Battle_Spawn_End), 1u);
    TearDown();
    delivered.clear();
  }
}

// The tutorial opens two views and announces the battle views; it closes three.
TEST_F(GuideSpawnerTest, TheTutorialsViews) {
  sample.Lua(R"(
    GuideViews = {}
    ViewHelper = ViewHelper or {}
    function ViewHelper.OpenView(name, ...) table.insert(GuideViews, "open " .. name .. "/" .. select('#', ...)) end
    function ViewHelper.CloseView(name) table.insert(GuideViews, "close " .. name) end
  )");
  auto spawner = Start();
  world.RunFrames(2);
  sample.Lua("GuideViews = {}");
  delivered.clear();
  std::vector<int32_t> startUi;
  BattleMessageManager::AddListener(BattleMessageType::Battle_GameStartUI,
                                    MobaMessageFunc([&](const std::shared_ptr<MobaMessage>&) {
                                      startUi.push_back(engine::Time::frameCount());
                                    }));
  const int32_t frame = engine::Time::frameCount();
  spawner->OpenViews();
  EXPECT_EQ(sample.Get("table.concat(GuideViews, ',')").str(), "open HeroView/0,open SkillView/0");
  world.RunFrames(2);
  EXPECT_EQ(startUi, std::vector<int32_t>{frame + 1});

  sample.Lua("GuideViews = {}");
  spawner->CloseViews();
  EXPECT_EQ(sample.Get("table.concat(GuideViews, ',')").str(),
            "close HeroView,close SkillView,close BattleEffectView");
}

}  // namespace
}  // namespace OmbrelClient::Battle::spawn_tests
