// A whole tutorial battle of the sample: its start table (scene 65001 with
// isGuide), the game state machine with the tutorial spawner, and its end,
// which only an outside step brings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/GameManager.h"
#include "battle/GuideSpawner.h"
#include "battle/MapManager.h"
#include "battle/MapPoints.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/MobaMessageManager.h"
#include "core/bus/UIMessageManager.h"
#include "core/bus/UIMessageType.h"
#include "engine/assets/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "testsupport/ClientWorld.h"
#include "testsupport/SampleBattle.h"
#include "units/Entity.h"
#include "units/TargetTag.h"
#include "units/TeamType.h"

namespace OmbrelClient::Battle {
namespace {

using Character::TargetTag;
using Character::TeamType;
using Message::BattleMessageType;
using Message::UIMessageType;

// Drives the game state machine by messages alone: StartGame, the two UI_BlackPageEnd notices,
// then Battle_Control_GamePlay, GameOver and GameExit. Each step waits for the state the next one
// needs, so the order cannot be changed freely.
TEST(GuideBattleTest, ATutorialBattleRunsFromItsStartTableToAnEndFromOutside) {
  test::ClientWorld world;
  test::SampleBattle sample{world};
  ASSERT_TRUE(sample.ok()) << world.log().Dump();
  engine::GameObject::Find("GlobalObject")->AddComponent<Message::MobaMessageManager>();
  auto manager = engine::Instantiate(engine::Resources::Load<engine::GameObject>("Prefab/System/GameManager"));
  // LoadScene comes next, and loading a scene destroys the objects of the old one; without this
  // mark the manager, and gm with it, would be gone before StartGame.
  engine::DontDestroyOnLoad(manager);
  auto gm = manager->GetComponent<GameManager>();
  ASSERT_TRUE(gm);
  ASSERT_TRUE(sample.LoadScene()) << world.log().Dump();
  ASSERT_TRUE(sample.InitBattleInfo("{ sceneId = '65001', guide = true }")) << world.log().Dump();
  ASSERT_TRUE(BattleManager::Instance()->battleInfo->isGuide);
  std::vector<int32_t> ends;
  // Registered before StartGame so that no Battle_Spawn_End is missed. The handler holds a
  // reference to the local list, which the check after game over expects to be still empty.
  Message::BattleMessageManager::AddListener(BattleMessageType::Battle_Spawn_End,
                                             Message::MobaMessageFunc([&](const std::shared_ptr<Message::MobaMessage>&) {
                                               ends.push_back(engine::Time::frameCount());
                                             }));

  GameManager::StartGame();
  ASSERT_TRUE(world.RunUntil([&] { return gm->startIndex == 2; }, 300)) << world.log().Dump();
  ASSERT_TRUE(GameManager::GetSpawner().As<GuideSpawner>()) << "the tutorial's own spawner";
  Message::UIMessageManager::SendMsg(UIMessageType::UI_BlackPageEnd, {}, 0);
  Message::UIMessageManager::SendMsg(UIMessageType::UI_BlackPageEnd, {}, 0);
  ASSERT_TRUE(world.RunUntil([] { return GameManager::GetGameState() == GameState::Game_Preparing; }, 60));
  Message::BattleMessageManager::SendMsg(BattleMessageType::Battle_Control_GamePlay, {});
  world.RunFrames(1);
  ASSERT_TRUE(GameManager::isPlaying());

  // Its one wave comes and dies; for ten seconds nothing decides the battle.
  auto enemies = [] {
    // A null list counts as no enemies, so the wait below can poll before the wave has come.
    auto list = MapManager::Instance()->GetMapEntity(TeamType::BL, TargetTag::All, true);
    return list ? list->size() : 0u;
  };
  // Waits for exactly two, so the killing starts with the whole wave present and not after its
  // first unit.
  ASSERT_TRUE(world.RunUntil([&] { return enemies() == 2; }, 300)) << world.log().Dump();
  // Ten passes of 30 frames make 300 frames, well beyond the 3 s (96 frames at 32 a second) after
  // which a GameSpawner battle makes its first victory check.
  for (int s = 0; s < 10; ++s) {
    auto list = MapManager::Instance()->GetMapEntity(TeamType::BL, TargetTag::All, true);
    // Iterates over a copy of the references, so a death that changes the registry's list cannot
    // disturb the loop; a null list becomes an empty one.
    for (const auto& u : std::vector<engine::Ref<Character::Entity>>(list ? *list : Character::EntityList{}))
      if (u && u->isLive()) {
        // Cleared before RealDeath; the test above then skips this unit in later passes if the
        // list still holds it.
        u->set_isLive(false);
        u->RealDeath({});
      }
    world.RunFrames(30);
  }
  EXPECT_TRUE(GameManager::isPlaying());
  EXPECT_TRUE(sample.BattleResults().empty());
  EXPECT_FALSE(GameManager::GetSpawner()->isCheckVictory);

  // The tutorial's steps fail it: Lua gets the result once.
  Message::BattleMessageManager::SendMsg(BattleMessageType::Battle_Fail, {});
  world.RunFrames(5);
  // The result arrives on Battle_Fail alone, before Battle_Control_GameOver is sent.
  EXPECT_EQ(sample.BattleResults(), std::vector<std::string>{"false,0"});
  Message::BattleMessageManager::SendMsg(BattleMessageType::Battle_Control_GameOver, {});
  world.RunFrames(30);
  EXPECT_TRUE(GameManager::isGameOver());
  EXPECT_TRUE(ends.empty()) << "game over does not end the tutorial's spawning";

  Message::BattleMessageManager::SendMsg(BattleMessageType::Battle_Control_GameExit, {});
  world.RunFrames(5);
  EXPECT_EQ(GameManager::GetGameState(), GameState::Game_None);
  EXPECT_EQ(sample.Get("OmbrelSceneManager.backSceneCalls").ToDouble(), 1);
  EXPECT_TRUE(MapManager::Instance()->GetAllMapEntity().empty());
}

}  // namespace
}  // namespace OmbrelClient::Battle
