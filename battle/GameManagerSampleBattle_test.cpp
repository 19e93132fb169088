// The game state machine over the sample game's 5-against-5 battle: the real
// start table, scene, spawner and Lua modules, from StartGame to the exit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/GameManager.h"
#include "battle/GameSpawner.h"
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
#include "engine/lua/LuaTable.h"
#include "units/Entity.h"
#include "units/TargetTag.h"
#include "units/TeamManager.h"
#include "units/TeamType.h"

namespace OmbrelClient::Battle {
namespace {

using Character::TargetTag;
using Character::TeamType;
using Message::BattleMessageType;
using Message::UIMessageType;

// Each test gets a GameManager instantiated from its prefab, with the sample's scene and battle
// description loaded after it. The tests steer the battle by messages and frames, and read it back
// through the map's unit lists, the game state and Lua counters.
class GameManagerSampleBattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sample.ok()) << world.log().Dump();
    engine::GameObject::Find("GlobalObject")->AddComponent<Message::MobaMessageManager>();
    auto manager = engine::Instantiate(engine::Resources::Load<engine::GameObject>("Prefab/System/GameManager"));
    // Marked before LoadScene below, so the manager outlives the scene change and gm stays valid
    // through the battle.
    engine::DontDestroyOnLoad(manager);
    gm = manager->GetComponent<GameManager>();
    ASSERT_TRUE(gm);
    ASSERT_TRUE(sample.LoadScene()) << world.log().Dump();
    ASSERT_TRUE(sample.InitBattleInfo()) << world.log().Dump();
  }
  // A side without a list counts as 0, so the tests can compare counts at any moment without a
  // null check of their own.
  static int Units(TeamType side, TargetTag tag) {
    auto list = MapManager::Instance()->GetMapEntity(side, tag, true);
    return list ? static_cast<int>(list->size()) : 0;
  }
  double Lua(const std::string& expression) { return sample.Get(expression).ToDouble(); }

  // From StartGame through the start gate (the views opened for the player's
  // side, the two black-page notices of the sample's UI and, in PVP, the
  // enemy heroes' spawn) and Lua's play message to the first playing frame.
  void StartAndPlay(bool pvp) {
    // An ASSERT in here leaves only this helper, so a caller that goes on afterwards has to ask
    // HasFatalFailure().
    GameManager::StartGame();
    // The gate counter stands at 1 after registration and gains 1 when the views open, which gives
    // 2. PVP registers with one more, which gives 3.
    ASSERT_TRUE(world.RunUntil([&] { return gm->startIndex == (pvp ? 3 : 2); }, 300)) << world.log().Dump();
    // Each notice takes 1 off the counter. Without PVP 2 falls to 0 and the battle prepares; in
    // PVP 3 falls to 1, and the report of the enemy heroes' spawn takes the last one.
    Message::UIMessageManager::SendMsg(UIMessageType::UI_BlackPageEnd, {}, 0);
    Message::UIMessageManager::SendMsg(UIMessageType::UI_BlackPageEnd, {}, 0);
    ASSERT_TRUE(world.RunUntil([] { return GameManager::GetGameState() == GameState::Game_Preparing; }, 60))
        << world.log().Dump();
    Message::BattleMessageManager::SendMsg(BattleMessageType::Battle_Control_GamePlay, {});
    world.RunFrames(1);
    ASSERT_EQ(GameManager::GetGameState(), GameState::Game_Playing);
  }
  // The unit's real death step (its side lists at once, Entity_Death out).
  static void KillAll(TeamType side, TargetTag tag) {
    auto list = MapManager::Instance()->GetMapEntity(side, tag, true);
    if (!list) return;
    // The loop walks a copy, because RealDeath changes the side's own list while the loop is still
    // running.
    for (const auto& u : std::vector<engine::Ref<Character::Entity>>(*list))
      if (u && u->isLive()) {
        // The live flag drops before the death step, and the isLive() test above skips such units,
        // so a KillAll repeated in later frames does not kill a unit twice.
        u->set_isLive(false);
        u->RealDeath({});
      }
  }
  std::vector<std::string> EndBattleCalls() { return sample.BattleResults(); }

  // Members are built in this order and destroyed in reverse: sample holds a reference to world,
  // so world has to stay declared before it.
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
  // The message is delivered in the first of these frames, the exit routine tears down three
  // frames later, and the fifth delivers what the tear-down announced.
  world.RunFrames(5);
  EXPECT_EQ(GameManager::GetGameState(), GameState::Game_None);
  EXPECT_EQ(Lua("OmbrelSceneManager.backSceneCalls"), 1);
  EXPECT_FALSE(Character::TeamManager::teams());
  EXPECT_TRUE(MapManager::Instance()->GetAllMapEntity().empty()) << "every unit despawned";
  // The exit resets the description's contents; the battleInfo object itself is still there to be
  // read.
  EXPECT_FALSE(BattleManager::Instance()->battleInfo->selfHeros);
}

// Whole battles of the sample decided by their victory conditions: each ends
// the level once, reaches Game_Over and hands Lua one result, and the exit
// tears the battle down.
TEST_F(GameManagerSampleBattleTest, EachBattleIsDecidedOnceAndHandsLuaOneResult) {
  struct Case {
    const char* name;
    const char* options;  // SampleBattle.StartTable's options
    // Kills units of the running battle; answers false to stop killing.
    std::function<bool()> fight;
    const char* result;
  };
  const std::vector<Case> cases = {
      {"waves: all three waves cleared, no hero lost", "",
       [] {
         // Answers true each time, so the killing goes on as later waves arrive; one round of
         // kills would clear only the units present then.
         KillAll(TeamType::BL, TargetTag::All);
         return true;
       },
       "true,3"},
      {"waves: the player's side falls", "",
       [] {
         KillAll(TeamType::LM, TargetTag::All);
         return false;
       },
       "false,"},
      {"heroes (PVP): the enemy heroes fall, two of ours with them", "{ pvp = true }",
       [] {
         auto ours = MapManager::Instance()->GetMapEntity(TeamType::LM, TargetTag::Hero, true);
         const std::vector<engine::Ref<Character::Entity>> heroes = ours ? *ours : decltype(heroes){};
         // Takes the heroes from the end of a copied list: with five heroes, indices 4 and 3. The
         // second bound keeps a list of fewer than two from being overrun.
         for (size_t i = 0; i < 2 && i < heroes.size(); ++i) {
           heroes[heroes.size() - 1 - i]->set_isLive(false);
           heroes[heroes.size() - 1 - i]->RealDeath({});
         }
         // Our two losses come before the enemy heroes fall, so they already stand when the
         // victory is decided.
         KillAll(TeamType::BL, TargetTag::Hero);
         return false;
       },
       "true,1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The exit of the round before has reset the battle description, so each round builds its own
    // from the case's options.
    sample.Lua("BattleManager.Clear()");
    ASSERT_TRUE(sample.InitBattleInfo(c.options)) << world.log().Dump();
    StartAndPlay(std::string(c.options).find("pvp") != std::string::npos);
    // Without this check a failed start would only leave StartAndPlay, and the loop would go on
    // with a battle that is not playing.
    if (HasFatalFailure()) return;
    // Let the enemies come, then fight until the rules decide.
    world.RunFrames(60);
    ASSERT_GT(Units(TeamType::BL, TargetTag::All), 0) << world.log().Dump();
    bool killing = true;
    ASSERT_TRUE(world.RunUntil(
        [&] {
          // Kills are made only while the state counts as playing. Once fight() has answered
          // false, killing stays false and the loop merely waits for the verdict.
          if (killing && GameManager::isPlaying()) killing = c.fight();
          return GameManager::isGameOver();
        },
        32 * 120))
        << "wave " << GameManager::GetSpawner()->currentWave << " of " << GameManager::GetSpawner()->totalWaveCount
        << ", enemies " << Units(TeamType::BL, TargetTag::All) << ", waves filed " << MapManager::Instance()->WaveCount()
        << "\n"
        << world.log().Dump();
    // Two more minutes of battle time decide nothing more.
    world.RunFrames(30 * 10);
    // Compares the whole record, so a second result, or one left by an earlier round, fails as
    // surely as a wrong one.
    EXPECT_EQ(EndBattleCalls(), std::vector<std::string>{c.result});
    EXPECT_EQ(GameManager::GetGameState(), GameState::Game_Over);

    // The Lua counter runs on through all three rounds, so the exit is measured as a difference of
    // 1 and not as a total.
    const double backBefore = Lua("OmbrelSceneManager.backSceneCalls");
    Message::BattleMessageManager::SendMsg(BattleMessageType::Battle_Control_GameExit, {});
    world.RunFrames(5);
    EXPECT_EQ(GameManager::GetGameState(), GameState::Game_None);
    EXPECT_EQ(Lua("OmbrelSceneManager.backSceneCalls"), backBefore + 1);
    EXPECT_TRUE(MapManager::Instance()->GetAllMapEntity().empty()) << "every unit despawned";
    EXPECT_EQ(EndBattleCalls(), std::vector<std::string>{c.result}) << "the exit hands nothing more";
  }
}

}  // namespace
}  // namespace OmbrelClient::Battle
