#include <gtest/gtest.h>

#include "battle/GameSpawnerBattle_test.h"
#include "units/EntityVo.h"

namespace OmbrelClient::Battle::spawn_tests {
namespace {

class RoundTest : public GameSpawnerBattle {
 protected:
  // Plays the current round to its end: its wave comes, every enemy dies,
  // the check decides and "PassRound" goes to Lua.
  void WinRound(size_t passRounds) {
    ASSERT_TRUE(RunUntil([&] { return spawner->oneWaveSpawned && !List(TeamType::BL, TargetTag::All).empty(); }))
        << ::testing::PrintToString(Journal());
    KillAll(TeamType::BL);
    ASSERT_TRUE(RunUntil([&] { return LuaResults("passRoundCalls").size() == passRounds; }))
        << ::testing::PrintToString(Journal());
    world.RunFrames(2);  // Battle_Action_RoundEnd, sent with it, delivered
  }
  void NextRound() { BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_NextRound, {}); }
  // The npc ids of the living enemies.
  std::vector<std::string> Enemies() {
    std::vector<std::string> out;
    for (const Unit& u : List(TeamType::BL, TargetTag::All))
      if (u->isLive()) out.push_back(u->npc_id);
    return out;
  }
  engine::Ref<GameSpawner> spawner;
};

// Scene 9441 has three rounds in one group. Each round ends with
// Battle_Action_RoundEnd and "PassRound" with its index; Lua's
// Battle_Action_NextRound starts the next in the same scene: the round
// banner (UI_Battle_Round with the new index), or without it a pause of
// 1.5 s of game time (longer by a pause of the game) before
// Battle_Action_RoundStartSpawn brings the round's own wave. After round 2
// the index becomes 3, the group is complete and the scene restarts; its
// LoadScene_End starts the round, once.
TEST_F(RoundTest, AThreeRoundBattlePassesFromRoundToRoundAndRestarts) {
  spawner = Start("{sceneId = '9441'}");
  ASSERT_EQ(Info().roundCount, 3);
  ASSERT_TRUE(Info().isShowRound);
  Play();
  WinRound(1);
  EXPECT_EQ(LuaResults("passRoundCalls"), std::vector<std::string>{"true,0"});
  EXPECT_EQ(Count(BattleMessageType::Battle_Action_RoundEnd), 1u);
  EXPECT_TRUE(LuaResults().empty()) << "no EndBattle in a multi-round battle";

  // Round 1, with the banner: the enemies wait for the spawn message.
  NextRound();
  ASSERT_TRUE(RunUntil([&] { return !Extra("UI_Battle_Round").empty(); }, 8));
  EXPECT_EQ(Info().roundIndex, 1);
  EXPECT_EQ(Extra("RoundStart", false), std::vector<std::string>{"RoundStart"});
  EXPECT_EQ(Extra("UI_Battle_Round", false), std::vector<std::string>{"UI_Battle_Round(1)"});
  world.RunFrames(32 * 3);
  EXPECT_TRUE(Extra("RoundStartSpawn").empty());
  EXPECT_TRUE(spawner->isLevelFinished);
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_RoundStartSpawn, {});
  world.RunFrames(1);
  EXPECT_FALSE(spawner->isLevelFinished);
  EXPECT_EQ(spawner->totalWaveCount, 1);
  ASSERT_TRUE(RunUntil([&] { return !Enemies().empty(); }));
  EXPECT_EQ(Enemies(), std::vector<std::string>{"10102"}) << "round 1's own wave";
  WinRound(2);

  // Round 2, without the banner: 1.5 s of game time, here with 20 paused
  // frames in it, between the round start and its spawn message.
  Info().isShowRound = false;
  NextRound();
  ASSERT_TRUE(RunUntil([&] { return Extra("RoundStart", false).size() == 2; }, 8));
  const int32_t start = FrameOf("RoundStart");
  world.RunFrames(10);
  engine::Time::set_timeScale(0);
  world.RunFrames(20);
  engine::Time::set_timeScale(1);
  ASSERT_TRUE(RunUntil([&] { return Extra("RoundStartSpawn").size() == 2; }, 32 * 3));
  // Invoked in the round start's handler (the frame it was delivered in),
  // sent 48 frames of game time later, delivered in the next frame's pass.
  EXPECT_EQ(FrameOf("RoundStartSpawn") - start, 48 + 20 + 1);
  EXPECT_EQ(Extra("UI_Battle_Round").size(), 1u);
  ASSERT_TRUE(RunUntil([&] { return !Enemies().empty(); }));
  EXPECT_EQ(Enemies(), std::vector<std::string>{"10101"});
  WinRound(3);
  EXPECT_EQ(LuaResults("passRoundCalls"), (std::vector<std::string>{"true,0", "true,1", "true,2"}));

  // The group is complete: the scene restarts, no round starts until it has loaded.
  NextRound();
  world.RunFrames(3);
  EXPECT_EQ(Info().roundIndex, 3);
  EXPECT_EQ(Extra("GameRestart", false), std::vector<std::string>{"GameRestart"});
  EXPECT_EQ(Extra("RoundStart", false).size(), 2u);
  Message::GameMessageManager::SendMsg(Message::GameMessageType::LoadScene_End, {});
  world.RunFrames(3);
  EXPECT_EQ(Extra("RoundStart", false).size(), 3u);
  Message::GameMessageManager::SendMsg(Message::GameMessageType::LoadScene_End, {});
  world.RunFrames(3);
  EXPECT_EQ(Extra("RoundStart", false).size(), 3u) << "the listener went with the first";
}

// A round count of 1 never restarts the scene: every next round starts in it.
TEST_F(RoundTest, OneRoundPerGroupNeverRestarts) {
  spawner = Start("{sceneId = '9441'}");
  Info().roundCount = 1;
  for (int32_t r = 1; r <= 3; ++r) {
    spawner->ContinueCombat();
    world.RunFrames(2);
    EXPECT_EQ(Info().roundIndex, r);
  }
  EXPECT_EQ(Extra("RoundStart").size(), 3u);
  EXPECT_TRUE(Extra("GameRestart").empty());
}

// Between rounds: with isRecoverRoundEnd the heroes that died come back
// where they fell (the player's own hero gets Entity_Skill_LockAll false);
// without it they stay dead, and only in a one-by-one battle are the living
// ones put back to their spawn points.
TEST_F(RoundTest, HeroesRecoverOrReturnBetweenRounds) {
  struct Case {
    const char* what;
    bool recover, oneByOne;
    bool deadBack, livingHome;
  } cases[] = {
      {"recover", true, false, true, false},
      {"neither", false, false, false, false},
      {"one by one", false, true, false, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    spawner = Start("{sceneId = '9441'}");
    Info().isRecoverRoundEnd = c.recover;
    Info().isOneByOne = c.oneByOne;
    ASSERT_TRUE(RunUntil([&] { return !List(TeamType::LM, TargetTag::Hero).empty(); }));
    world.RunFrames(8);
    auto heroes = List(TeamType::LM, TargetTag::Hero);
    const Unit living = heroes[0];
    const engine::Vector3 fell{3, 0, -2}, away{-4, 0, 5};
    living->transform()->set_position(away);
    Unit dead;
    if (heroes.size() > 1) {
      dead = heroes[1];
      dead->transform()->set_position(fell);
      Kill(dead);
    }
    world.RunFrames(64);  // the death notice heard, the dead hero parked
    extra.clear();
    spawner->ContinueCombat();
    world.RunFrames(4);
    if (dead) {
      EXPECT_EQ(dead->isLive(), c.deadBack);
      if (c.deadBack) {
        EXPECT_EQ(dead->transform()->position(), fell);
        EXPECT_EQ(List(TeamType::LM, TargetTag::Hero).size(), heroes.size());
      }
    }
    EXPECT_EQ(living->transform()->position(), c.livingHome ? living->spwan_pos : away);
    EXPECT_EQ(Extra("Skill_LockAll", false),
              c.recover ? std::vector<std::string>{"Skill_LockAll(false):" + std::to_string(living->unique_id)}
                        : std::vector<std::string>{});
    TearDown();
    delivered.clear();
  }
}

// A one-by-one battle: one hero at a time. Its turn ends the level with
// "PassRound" (the heroes left, its id and hit points, then 0 for each hero
// before it); Lua's Battle_Action_NextHero brings the next hero, starts the
// level and its check afresh and puts the enemies back to their spawn points.
TEST_F(RoundTest, HeroesTakeTheirTurnsOneByOne) {
  sample.Lua("SampleBattle.selfHeros[4] = nil; SampleBattle.selfHeros[5] = nil");
  Begin("{sceneId = '9441'}");
  Info().isOneByOne = true;
  Info().isShowRound = false;
  spawner = AddSpawner<GameSpawner>();
  spawner->StartCoroutine(spawner->PreLoad_Coroutine());
  ASSERT_TRUE(RunUntil([&] { return Count(BattleMessageType::Battle_Preload_End) > 0; }, 300));
  spawner->StartSpawn();
  ASSERT_TRUE(RunUntil([&] { return !List(TeamType::BL, TargetTag::All).empty(); }));
  auto heroes = List(TeamType::LM, TargetTag::Hero);
  ASSERT_EQ(heroes.size(), 1u);
  EXPECT_EQ(heroes[0]->hero_id, 1301);
  Play();
  // The first hero falls: the level is lost.
  Kill(heroes[0]);
  ASSERT_TRUE(RunUntil([&] { return LuaResults("passRoundCalls").size() == 1; }));
  EXPECT_EQ(LuaResults("passRoundCalls"), std::vector<std::string>{"false,2,1301|0"});

  // The enemy wandered off; the next hero's turn puts it back.
  Unit enemy = List(TeamType::BL, TargetTag::All).at(0);
  enemy->transform()->set_position(enemy->spwan_pos + engine::Vector3{2, 0, 2});
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_NextHero, {});
  world.RunFrames(1);
  EXPECT_EQ(Info().heroIndex, 1);
  EXPECT_FALSE(spawner->isLevelFinished);
  EXPECT_EQ(enemy->transform()->position(), enemy->spwan_pos);
  ASSERT_TRUE(RunUntil([&] {
    for (const Unit& u : List(TeamType::LM, TargetTag::Hero))
      if (u->hero_id == 1302 && u->isLive()) return true;
    return false;
  }));
  Unit second;
  for (const Unit& u : List(TeamType::LM, TargetTag::Hero))
    if (u->hero_id == 1302) second = u;
  EXPECT_TRUE(spawner->isCheckVictory) << "scheduled afresh on a playing frame";
  // The second hero wins its turn at 540.7 hit points.
  second->SetHp(540.7f);
  KillAll(TeamType::BL);
  ASSERT_TRUE(RunUntil([&] { return LuaResults("passRoundCalls").size() == 2; }));
  EXPECT_EQ(LuaResults("passRoundCalls")[1], "true,2,1302|540,1301|0");
}

// The round-end report of a one-by-one battle whose current hero has no unit
// on the map (despawned, never spawned) counts its hit points as 0.
TEST_F(RoundTest, ARoundEndWithoutTheHerosUnitCountsZero) {
  spawner = Start("{sceneId = '9441'}");
  ASSERT_TRUE(RunUntil([&] { return List(TeamType::LM, TargetTag::Hero).size() == 5; }));
  Info().isOneByOne = true;
  Info().heroIndex = 2;
  (*Info().selfHeros)[2]->npc_id = "no_such_npc";
  spawner->BattleRoundEnd(true);
  EXPECT_EQ(LuaResults("passRoundCalls"), std::vector<std::string>{"true,5,1303|0,1301|0,1302|0"});
  EXPECT_EQ(world.log().Count("BattleRoundEnd: no unit of npc no_such_npc", static_cast<int>(engine::LogType::Warning)),
            1u);
}

// The story partners join selfHeros once: a second preload of the same
// battle (the scene restarted after a group of rounds) appends none again.
TEST_F(RoundTest, PartnersJoinOnceAcrossPreloads) {
  Begin("{sceneId = '9003'}");
  auto first = AddSpawner<GameSpawner>();
  first->InitSpawnData();
  ASSERT_EQ(Info().selfHeros->size(), 6u);
  const auto partner = Info().selfHeros->back();
  EXPECT_EQ(partner->npc_id, "1305");
  EXPECT_EQ(partner->queueIndex, 6);
  first->InitSpawnData();
  EXPECT_EQ(Info().selfHeros->size(), 6u);
  EXPECT_EQ(Info().selfHeros->back(), partner);
}

}  // namespace
}  // namespace OmbrelClient::Battle::spawn_tests
