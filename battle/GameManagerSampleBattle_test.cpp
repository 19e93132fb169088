// The game state machine over the sample game's 5-against-5 battle: the real
// start table, scene, spawner and Lua modules, from StartGame to the exit.
#include <gtest/gtest.h>

#include "battle/BattleManager.h"
#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "battle/MapPoints.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/MobaMessageManager.h"
#include "core/bus/UIMessageManager.h"
#include "core/bus/UIMessageType.h"
#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "lua_host/Util.h"
#include "testsupport/ClientWorld.h"
#include "testsupport/SampleBattle.h"
#include "units/TargetTag.h"
#include "units/TeamManager.h"
#include "units/TeamType.h"

namespace OmbrelClient::Battle {
namespace {

using Character::TargetTag;
using Character::TeamType;
using Message::BattleMessageType;
using Message::UIMessageType;

class GameManagerSampleBattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sample.ok()) << world.log().Dump();
    engine::GameObject::Find("GlobalObject")->AddComponent<Message::MobaMessageManager>();
    auto manager = engine::Instantiate(engine::Resources::Load<engine::GameObject>("Prefab/System/GameManager"));
    engine::DontDestroyOnLoad(manager);
    gm = manager->GetComponent<GameManager>();
    ASSERT_TRUE(gm);
    ASSERT_TRUE(sample.LoadScene()) << world.log().Dump();
    ASSERT_TRUE(sample.InitBattleInfo()) << world.log().Dump();
  }
  static int Units(TeamType side, TargetTag tag) {
    auto list = MapManager::Instance()->GetMapEntity(side, tag, true);
    return list ? static_cast<int>(list->size()) : 0;
  }
  double Lua(const std::string& expression) { return sample.Get(expression).ToDouble(); }

  test::ClientWorld world;
  test::SampleBattle sample{world};
  engine::Ref<GameManager> gm;
};

TEST_F(GameManagerSampleBattleTest, TheSampleBattleStartsSpawnsPlaysAndExits) {
  GameManager::StartGame();
  ASSERT_TRUE(world.RunUntil([&] { return gm->startIndex == 2; }, 300)) << world.log().Dump();
  EXPECT_EQ(GameManager::GetGameState(), GameState::Game_Start);
  EXPECT_EQ(Units(TeamType::LM, TargetTag::Hero), 5) << "the player's side spawned before the views opened";

  Message::UIMessageManager::SendMsg(UIMessageType::UI_BlackPageEnd, {}, 0);
  Message::UIMessageManager::SendMsg(UIMessageType::UI_BlackPageEnd, {}, 0);
  ASSERT_TRUE(world.RunUntil([] { return GameManager::GetGameState() == GameState::Game_Preparing; }, 5));

  Message::BattleMessageManager::SendMsg(BattleMessageType::Battle_Control_GamePlay, {});
  world.RunFrames(1);
  EXPECT_TRUE(GameManager::isPlaying());
  world.RunFrames(30);
  EXPECT_GT(Units(TeamType::BL, TargetTag::All), 0) << "the enemies came";

  Message::BattleMessageManager::SendMsg(BattleMessageType::Battle_Control_GameExit, {});
  world.RunFrames(5);
  EXPECT_EQ(GameManager::GetGameState(), GameState::Game_None);
  EXPECT_EQ(Lua("OmbrelSceneManager.backSceneCalls"), 1);
  EXPECT_FALSE(Character::TeamManager::teams());
  EXPECT_TRUE(MapManager::Instance()->GetAllMapEntity().empty()) << "every unit despawned";
  EXPECT_FALSE(BattleManager::Instance()->battleInfo->selfHeros);
}

}  // namespace
}  // namespace OmbrelClient::Battle
