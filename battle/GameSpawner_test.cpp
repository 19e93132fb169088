#include "battle/GameSpawner.h"

#include <gtest/gtest.h>

#include <functional>

#include "battle/GuideSpawner.h"
#include "battle/SpawnerBattle_test.h"
#include "battle/TriggerManager.h"
#include "battle/VictoryConditionType.h"
#include "core/settings/ServerTime.h"

namespace OmbrelClient::Battle::spawn_tests {
namespace {

class GameSpawnerTest : public SpawnerBattle {
 protected:
  // The battle's start as the game state machine runs it: the spawner on the
  // "GameManager" object, its preload awaited, then StartSpawn.
  engine::Ref<GameSpawner> Start(const std::string& options = "") {
    Begin(options);
    auto spawner = AddSpawner<GameSpawner>();
    spawner->StartCoroutine(spawner->PreLoad_Coroutine());
    for (int f = 0; f < 300 && !Count(BattleMessageType::Battle_Preload_End); ++f) world.RunFrames(1);
    EXPECT_EQ(Count(BattleMessageType::Battle_Preload_End), 1u) << world.log().Dump();
    delivered.clear();
    spawner->StartSpawn();
    return spawner;
  }
  // Runs frames until the wave of the index has come (its notice delivered).
  void RunUntilWave(int32_t index) {
    const std::string notice = "\"index\":" + std::to_string(index) + "}";
    auto has = [&] {
      for (auto& d : delivered)
        if (d.code == BattleMessageType::Battle_Spawn_OneWaveSpawned && d.param.str().find(notice) != std::string::npos)
          return true;
      return false;
    };
    for (int f = 0; f < 200 && !has(); ++f) world.RunFrames(1);
    ASSERT_TRUE(has()) << ::testing::PrintToString(Journal());
  }
  static void Play() { GameManager::SetGameState(GameState::Game_Playing); }
  // The journal from the first entry of the message on.
  std::vector<std::string> JournalFrom(int32_t code) const {
    auto all = Journal();
    const std::string name = "bus:" + BattleName(code);
    auto it = std::find_if(all.begin(), all.end(), [&](auto& e) { return e.rfind(name, 0) == 0; });
    return std::vector<std::string>(it, all.end());
  }
  void TearDown() override {
    GameManager::SetGameState(GameState::Game_None);
    SpawnerBattle::TearDown();
  }
};

// A whole PVE battle from the spawner's side: the heroes, then wave after
// cleared wave, the victory check 3 s after play and every 0.5 s, and the one
// end of the level: Battle_Action_GameEnd, Battle_Finish_Level_Start,
// Battle_Control_GameOver, the end of spawning, Battle_Action_PassEnd and the
// stars to Lua, once, however long the battle goes on after.
TEST_F(GameSpawnerTest, AWonBattleEndsOnceWithItsStars) {
  auto spawner = Start();
  RunUntilWave(0);
  EXPECT_EQ(List(TeamType::LM, TargetTag::Hero).size(), 5u);
  Play();
  const int32_t play = engine::Time::frameCount();
  for (int32_t w = 0; w < 3; ++w) {
    SCOPED_TRACE(w);
    RunUntilWave(w);
    KillAll(TeamType::BL);
    world.RunFrames(3);
    EXPECT_EQ(Count(BattleMessageType::Battle_Action_OneWaveKilled), static_cast<size_t>(w + 1));
  }
  EXPECT_EQ(spawner->currentWave, 3);
  // The next check after the last wave's death decides.
  for (int f = 0; f < 200 && !Count(BattleMessageType::Battle_Action_GameEnd); ++f) world.RunFrames(1);
  ASSERT_EQ(Count(BattleMessageType::Battle_Action_GameEnd), 1u);
  world.RunFrames(32 * 10);
  auto end = JournalFrom(BattleMessageType::Battle_Action_GameEnd);
  ASSERT_EQ(end.size(), 5u) << ::testing::PrintToString(Journal());
  const int32_t at = std::stoi(end[0].substr(end[0].find('@') + 1));
  // The check that decides comes on the half-second grid that starts 3 s
  // after the first playing frame (the frame after Play); its message is
  // delivered in the next frame, and what its handler sends (the level's
  // end, PassEnd among it) one frame later.
  EXPECT_EQ((at - 1 - (play + 1) - 3 * 32) % 16, 0) << end[0];
  auto f = [&](int k) { return "@" + std::to_string(at + k); };
  EXPECT_EQ(
      end, (std::vector<std::string>{"bus:Battle_Action_GameEnd(true)" + f(0),
                                     "bus:Battle_Finish_Level_Start(true)" + f(1), "bus:Battle_Control_GameOver" + f(1),
                                     "bus:Battle_Spawn_End" + f(1), "bus:Battle_Action_PassEnd" + f(1)}))
      << ::testing::PrintToString(Journal());
  EXPECT_EQ(LuaResults(), std::vector<std::string>{"true,3"});
  EXPECT_TRUE(spawner->isEndSpawn);
}

// The first check fires 3 s after the first playing frame: a battle whose
// player side has no living unit is lost there, and not before.
TEST_F(GameSpawnerTest, TheFirstCheckComesThreeSecondsIntoPlay) {
  auto spawner = Start();
  RunUntilWave(0);
  KillAll(TeamType::LM);
  Play();
  const int32_t play = engine::Time::frameCount();
  world.RunFrames(1 + 3 * 32 - 1);
  EXPECT_EQ(Count(BattleMessageType::Battle_Action_GameEnd), 0u);
  world.RunFrames(2);
  ASSERT_EQ(Count(BattleMessageType::Battle_Action_GameEnd), 1u);
  auto end = JournalFrom(BattleMessageType::Battle_Action_GameEnd);
  // Checked in the update of frame play + 1 + 96, delivered in the next pass.
  EXPECT_EQ(end[0], "bus:Battle_Action_GameEnd(false)@" + std::to_string(play + 1 + 3 * 32 + 1));
  world.RunFrames(2);
  EXPECT_EQ(LuaResults(), std::vector<std::string>{"false,"});
}

// Each victory condition decides at the check: won (1), lost (-1) or the
// battle goes on (0). Only the time-limited condition 4 loses on time.
TEST_F(GameSpawnerTest, EachConditionDecides) {
  using V = VictoryConditionType;
  struct Case {
    const char* what;
    V condition;
    bool pvp;
    std::function<void(GameSpawner&)> arrange;
    int32_t decision;
  } cases[] = {
      {"guard: no home on either side (the enemy's is tested first)", V::GuardDeath, false, nullptr, 1},
      {"heroes: no enemy hero ever spawned", V::HerosDeath, false, nullptr, 1},
      {"heroes: both sides have heroes", V::HerosDeath, true, nullptr, 0},
      {"heroes: every hero of ours dead", V::HerosDeath, true, [this](auto&) { KillAll(TeamType::LM); }, -1},
      {"heroes: every enemy hero dead", V::HerosDeath, true, [this](auto&) { KillAll(TeamType::BL); }, 1},
      {"player: the controlled hero dead", V::PlayerDeath, true,
       [](auto&) { Kill(Character::PlayerControlMgr::Instance()->GetPlayer()); }, -1},
      {"player: alive against heroes", V::PlayerDeath, true, nullptr, 0},
      {"player: alive, no enemy hero", V::PlayerDeath, false, nullptr, 1},
      {"all: enemies alive", V::AllEntityDeath, false, nullptr, 0},
      {"all: enemies dead, waves left", V::AllEntityDeath, false, [this](auto&) { KillAll(TeamType::BL); }, 0},
      {"all: enemies dead, no wave left", V::AllEntityDeath, false,
       [this](GameSpawner& s) {
         KillAll(TeamType::BL);
         s.currentWave = s.totalWaveCount;
       },
       1},
      {"all: no wave left but the time is up", V::AllEntityDeath, false,
       [this](GameSpawner& s) {
         KillAll(TeamType::BL);
         s.currentWave = s.totalWaveCount;
         Framework::ServerTime::SetCombatTime(Info().times);
       },
       -1},
      {"all: our side all dead", V::AllEntityDeath, false, [this](auto&) { KillAll(TeamType::LM); }, -1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Framework::ServerTime::SetCombatTime(0);
    auto spawner = Start(c.pvp ? "{pvp = true}" : "");
    world.RunFrames(20);
    ASSERT_FALSE(List(TeamType::BL, TargetTag::All).empty());
    Info().condition = static_cast<int32_t>(c.condition);
    if (c.arrange) c.arrange(*spawner);
    // Dead heroes spawned for reuse leave the side lists and counts when
    // they are parked, after their death clip.
    world.RunFrames(64);
    Play();
    const bool goesOn = spawner->CheckVictory();
    EXPECT_EQ(goesOn, c.decision == 0);
    EXPECT_EQ(spawner->isLevelFinished, c.decision != 0);
    if (c.decision != 0) {
      EXPECT_EQ(spawner->isPass, c.decision > 0);
    }
    TearDown();
    delivered.clear();
  }
}

// The first decision of a level stands: a later check that would decide
// otherwise (the time limit used up before Battle_Action_GameEnd is handled)
// rewrites nothing, and Lua hears the first result, once.
TEST_F(GameSpawnerTest, TheFirstDecisionStands) {
  auto spawner = Start();
  RunUntilWave(0);
  Play();
  KillAll(TeamType::BL);
  spawner->currentWave = spawner->totalWaveCount;
  EXPECT_FALSE(spawner->CheckVictory());
  ASSERT_TRUE(spawner->isPass);
  Framework::ServerTime::SetCombatTime(Info().times);
  EXPECT_FALSE(spawner->CheckVictory());
  EXPECT_TRUE(spawner->isPass);
  world.RunFrames(32 * 5);
  std::vector<std::string> ends;
  for (auto& e : Journal(false))
    if (e.rfind("bus:Battle_Action_GameEnd", 0) == 0 || e.rfind("bus:Battle_Finish_Level_Start", 0) == 0)
      ends.push_back(e);
  EXPECT_EQ(ends, (std::vector<std::string>{"bus:Battle_Action_GameEnd(true)", "bus:Battle_Finish_Level_Start(true)"}));
  EXPECT_EQ(LuaResults(), std::vector<std::string>{"true,3"});
}

// The star count from the heroes lost: the records of selfHeros against the
// living units of the registry's LM hero list at the end (a hero that died a
// moment ago and is not parked yet counts as lost).
TEST_F(GameSpawnerTest, StarsCountTheHeroesLost) {
  auto spawner = Start();
  world.RunFrames(8);
  auto heroes = List(TeamType::LM, TargetTag::Hero);
  ASSERT_EQ(heroes.size(), 5u);
  struct Case {
    size_t records;
    size_t despawned;  // heroes despawned so far
    int32_t stars;
  } cases[] = {{5, 0, 3}, {3, 0, 3}, {5, 1, 2}, {5, 3, 1}, {5, 5, 1}, {0, 5, 3}};
  const auto all = *Info().selfHeros;
  size_t gone = 0;
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.records) + " records, " + std::to_string(5 - c.despawned) + " heroes");
    while (gone < c.despawned) Map().ForceDespawnUnit(heroes[gone++]);
    Info().selfHeros->assign(all.begin(), all.begin() + c.records);
    EXPECT_EQ(spawner->CalculateStar(), c.stars);
  }
  TearDown();
  spawner = Start();
  world.RunFrames(8);
  Kill(List(TeamType::LM, TargetTag::Hero).at(1));
  ASSERT_EQ(List(TeamType::LM, TargetTag::Hero).size(), 5u);
  EXPECT_EQ(spawner->CalculateStar(), 2);
}

// What a lost level hands to Lua, by its force-pass flags; a won one with a
// force-pass flag reports 0 stars.
TEST_F(GameSpawnerTest, ALostLevelHandsItsForcePassText) {
  struct Case {
    const char* what;
    bool bossHp, hpPercent, pass;
    std::function<void(GameSpawner&)> arrange;
    const char* result;
  } cases[] = {
      {"lost", false, false, false, nullptr, "false,"},
      {"lost, by boss hit points without a boss", true, false, false, nullptr, "true,"},
      {"lost, by boss hit points", true, false, false,
       [](GameSpawner& spawner) {
         auto boss = std::make_shared<Character::EntityVo>(Character::EntityType::Monster, "20101", 10, 3,
                                                           Character::PlayerType::Me, 0);
         spawner.doSpawnInstance(boss, "Boss", TeamType::BL, 0, nullptr)->SetHp(1234.7f);
       },
       "true,1234"},
      {"lost, by hit-point fractions", false, true, false,
       [this](GameSpawner& spawner) {
         KillAll(TeamType::BL);
         world.RunFrames(64);
         auto& enemies = *Info().enemyHeros;
         enemies.resize(2);
         Unit half = spawner.doSpawnInstance(enemies[0], "Hero", TeamType::BL, 1, nullptr);
         half->SetHp(half->hp_max() / 2);
         enemies[1]->hero_id = 999;  // no unit
       },
       "false,0.5|0"},
      {"won, with a force-pass flag", true, false, true, nullptr, "true,0"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto spawner = Start();
    world.RunFrames(8);
    Info().isForcePassWithBossHp = c.bossHp;
    Info().isForcePassWithHpPercent = c.hpPercent;
    if (c.arrange) c.arrange(*spawner);
    spawner->FinishLevelEnd(c.pass);
    world.RunFrames(2);
    EXPECT_EQ(LuaResults(), std::vector<std::string>{c.result});
    sample.Lua("BattleManager.Clear()");
    TearDown();
    delivered.clear();
  }
}

// A multi-round battle reports the round instead of ending: Battle_Action_RoundEnd
// and "PassRound" with the round index, or, one by one, the heroes left and
// each hero's hit points (the current one's, then 0 for those before it).
TEST_F(GameSpawnerTest, ARoundEndsWithPassRound) {
  struct Case {
    const char* what;
    bool oneByOne;
    const char* result;
  } cases[] = {{"rounds", false, "true,0"}, {"one by one, second hero", true, "true,2,1302|540,1301|0"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Begin();
    Info().isMultiRound = true;
    Info().isOneByOne = c.oneByOne;
    Info().heroIndex = c.oneByOne ? 1 : 0;
    Info().selfHeros->resize(3);
    auto spawner = AddSpawner<GameSpawner>();
    spawner->StartCoroutine(spawner->PreLoad_Coroutine());
    world.RunFrames(100);
    spawner->StartSpawn();
    world.RunFrames(8);
    auto heroes = List(TeamType::LM, TargetTag::Hero);
    ASSERT_FALSE(heroes.empty());
    heroes[0]->SetHp(540.7f);
    spawner->deadHeros.push_back(heroes[0]);
    spawner->isPass = true;
    spawner->doFinishLevel();
    world.RunFrames(2);
    EXPECT_EQ(LuaResults("passRoundCalls"), std::vector<std::string>{c.result});
    EXPECT_TRUE(LuaResults().empty());
    EXPECT_EQ(Count(BattleMessageType::Battle_Action_RoundEnd), 1u);
    EXPECT_EQ(Count(BattleMessageType::Battle_Action_GameEnd), 0u);
    sample.Lua("BattleManager.Clear()");
    TearDown();
    delivered.clear();
  }
}

// Battle_Fail hands (false, "0") to Lua at once, while the check would still
// go on; Lua hears one result per level, so a level won after it, or a second
// failure, hands nothing more.
TEST_F(GameSpawnerTest, AFailureIsHandedOnceAtOnce) {
  auto spawner = Start();
  RunUntilWave(0);
  Play();
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Fail, {});
  world.RunFrames(1);
  EXPECT_EQ(LuaResults(), std::vector<std::string>{"false,0"});
  EXPECT_FALSE(spawner->isLevelFinished);
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Fail, {});
  spawner->FinishLevelEnd(true);
  world.RunFrames(3);
  EXPECT_EQ(LuaResults(), std::vector<std::string>{"false,0"});
  EXPECT_EQ(
      world.log().Count("the level's result was already handed to Lua", static_cast<int>(engine::LogType::Warning)),
      2u);
}

// A wave's clearing is reported once, with its wave number, when the last of
// its units dies; more deaths of units of that wave report nothing more.
TEST_F(GameSpawnerTest, AClearedWaveIsReportedOnce) {
  auto spawner = Start();
  RunUntilWave(0);
  auto wave = *Map().GetWaveEntities(0);
  for (size_t i = 0; i + 1 < wave.size(); ++i) Kill(wave[i]);
  world.RunFrames(3);
  EXPECT_EQ(Count(BattleMessageType::Battle_Action_OneWaveKilled), 0u);
  Kill(wave.back());
  world.RunFrames(3);
  ASSERT_EQ(Count(BattleMessageType::Battle_Action_OneWaveKilled), 1u);
  auto killed = std::find_if(delivered.begin(), delivered.end(),
                             [](auto& d) { return d.code == BattleMessageType::Battle_Action_OneWaveKilled; });
  EXPECT_EQ(killed->param.as<int32_t>(), 1);
  // A late death notice of a unit of the cleared wave.
  for (const Unit& u : wave) EntityMessageManager::SendMsg(EntityMessageType::Entity_Death, u->unique_id, {});
  world.RunFrames(3);
  EXPECT_EQ(Count(BattleMessageType::Battle_Action_OneWaveKilled), 1u);
  // The next wave came on the report.
  RunUntilWave(1);
  EXPECT_EQ(spawner->currentWave, 2);
}

// A wave notice that cannot be counted (not JSON, no integer "index") is
// logged and ignored: it marks no wave as spawned, so deaths report nothing.
TEST_F(GameSpawnerTest, AnUnreadableWaveNoticeIsIgnored) {
  auto spawner = Start();
  spawner->doSpawnEnd();  // no real wave comes
  for (const char* notice : {"nonsense", "{\"count\":1}", "{\"index\":\"0\"}", "[0]"}) {
    SCOPED_TRACE(notice);
    world.log().Clear();
    BattleMessageManager::SendMsg(BattleMessageType::Battle_Spawn_OneWaveSpawned, engine::Variant(notice));
    world.RunFrames(1);
    EXPECT_EQ(world.log().Count("Battle_Spawn_OneWaveSpawned: the wave notice cannot be counted",
                                static_cast<int>(engine::LogType::Warning)),
              1u)
        << world.log().Dump();
    EXPECT_FALSE(spawner->oneWaveSpawned);
  }
  EXPECT_TRUE(spawner->waveAllDeathDict.empty());
}

// The spawn protocol's steps run once each: a second StartSpawn, game over on
// many frames, then exit and the object's destruction send nothing more.
TEST_F(GameSpawnerTest, EachStepOfTheProtocolRunsOnce) {
  auto spawner = Start();
  spawner->StartSpawn();
  world.RunFrames(2);
  EXPECT_EQ(Count(BattleMessageType::Battle_Spawn_Start), 1u);
  GameManager::SetGameState(GameState::Game_Over);
  world.RunFrames(5);
  EXPECT_TRUE(spawner->isStopSpawn);
  EXPECT_FALSE(spawner->isEndSpawn);
  GameManager::SetGameState(GameState::Game_Exit);
  world.RunFrames(5);
  EXPECT_TRUE(spawner->isEndSpawn);
  engine::Destroy(host);
  world.RunFrames(2);
  host = nullptr;
  EXPECT_EQ(Count(BattleMessageType::Battle_Spawn_End), 1u);
}

// Leaving the battle removes the spawner's listeners and stops the monster
// spawns, whether the battle exits through Battle_Control_GameExit or the
// spawner is destroyed without it (an immediate exit, a spawner replaced by
// the next battle's): a failure afterwards reaches no one, and a wave
// notice spawns nothing.
TEST_F(GameSpawnerTest, ALeftSpawnerHearsNoMore) {
  for (bool byMessage : {true, false}) {
    SCOPED_TRACE(byMessage ? "exit message" : "destroyed");
    auto spawner = Start("{sceneId = '9003'}");
    world.RunFrames(8);
    spawner->doSpawnEnemies(false);
    ASSERT_TRUE(spawner->SpawnMonsterTrigger);
    const std::string trigger = spawner->SpawnMonsterTrigger->trigger_id;
    if (byMessage) {
      BattleMessageManager::SendMsg(BattleMessageType::Battle_Control_GameExit, {});
    } else {
      engine::Destroy(host);
      host = nullptr;
    }
    world.RunFrames(2);
    EXPECT_FALSE(Message::TriggerManager::HasTrigger(trigger));
    const size_t units = List(TeamType::BL, TargetTag::All).size();
    BattleMessageManager::SendMsg(BattleMessageType::Battle_Fail, {});
    BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_OneWaveKilled, engine::Variant(1));
    world.RunFrames(4);
    EXPECT_TRUE(LuaResults().empty());
    EXPECT_EQ(List(TeamType::BL, TargetTag::All).size(), units);
    TearDown();
    delivered.clear();
  }
}

// The tutorial spawner is, for now, the battle spawner itself.
TEST_F(GameSpawnerTest, TheGuideSpawnerSpawnsAsTheBattleSpawner) {
  Begin();
  auto spawner = AddSpawner<GuideSpawner>();
  spawner->StartCoroutine(spawner->PreLoad_Coroutine());
  world.RunFrames(100);
  spawner->StartSpawn();
  world.RunFrames(10);
  EXPECT_EQ(List(TeamType::LM, TargetTag::Hero).size(), 5u);
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Fail, {});
  world.RunFrames(2);
  EXPECT_EQ(LuaResults(), std::vector<std::string>{"false,0"});
}

}  // namespace
}  // namespace OmbrelClient::Battle::spawn_tests
