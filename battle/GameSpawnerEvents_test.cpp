#include <gtest/gtest.h>

#include "battle/GameSpawnerBattle_test.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneTemplates.h"
#include "skills/HeroAttackController.h"
#include "units/EntityVo.h"
#include "units/EntityFacadeForUnitComponentManager.h"

namespace OmbrelClient::Battle::spawn_tests {
namespace {

class SpawnEventTest : public GameSpawnerBattle {
 protected:
  // Scene 9442 with its boss on the map: events {3#0.5#d1},{2#0.3#1003}.
  void SetUpBoss() {
    spawner = Start("{sceneId = '9442'}");
    ASSERT_TRUE(RunUntil([&] { return !List(TeamType::BL, TargetTag::Boss).empty(); }));
    boss = List(TeamType::BL, TargetTag::Boss).at(0);
    // The sample's monsters cast through no controller of their own: this
    // boss gets the heroes' one, to show the forced cast.
    boss->atkController = boss->FacadeUnitComponentManager()->AddUnitComponent<Skills::HeroAttackController>();
    world.RunFrames(2);
    extra.clear();
  }
  // The boss wounded from `from` to `to` (fractions of its maximum), as the
  // unit model reports it: hit points changed, then Entity_Wound with the
  // negative change.
  void Wound(float from, float to, int frames = 2) {
    const float max = boss->hp_max();
    boss->SetHp(to * max);
    const std::string notice = "{\"unique_id\":\"0\",\"damage\":\"" + std::to_string((to - from) * max) + "\"}";
    EntityMessageManager::SendMsg(EntityMessageType::Entity_Wound, boss->unique_id, engine::Variant(notice));
    // Heard in the next frame's pass; what it sends arrives a frame later.
    world.RunFrames(frames);
  }
  engine::Ref<GameSpawner> spawner;
  Unit boss;
};

// The boss's wound events fire by the fraction of hit points it had before
// the wound: 60% down to 20% was at 60% (not below 0.5): nothing; the next
// hit from 20% fires both, in list order: the dialog d1, then the forced
// skill 1003. No event fires twice in a round, even after the boss heals
// above the thresholds and falls again; the next round's spawn clears the flags.
TEST_F(SpawnEventTest, BossWoundEventsFireOncePerRoundByTheFractionBeforeTheWound) {
  SetUpBoss();
  Play();
  Wound(0.6f, 0.2f);
  EXPECT_TRUE(Extra("Dialog_Wound").empty());
  EXPECT_EQ(spawner->bossWoundEventStatus, (std::vector<bool>{false, false}));
  Wound(0.2f, 0.1f, 1);
  EXPECT_EQ(spawner->bossWoundEventStatus, (std::vector<bool>{true, true}));
  // In the handler's frame: the boss casts 1003, its running action asked to
  // stop by force (the interrupt notice is heard a frame later).
  EXPECT_TRUE(boss->IsSkillCasting()) << "the forced skill 1003 is cast";
  world.RunFrames(1);
  EXPECT_EQ(Extra("Dialog_Wound", false), std::vector<std::string>{"Dialog_Wound(d1)"});
  ASSERT_FALSE(Extra("Interrupt_Skill", false).empty());
  EXPECT_EQ(Extra("Interrupt_Skill", false)[0], "Interrupt_Skill(3):" + std::to_string(boss->unique_id));
  Wound(0.9f, 0.4f);
  Wound(0.4f, 0.1f);
  EXPECT_EQ(Extra("Dialog_Wound").size(), 1u);
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_RoundStartSpawn, {});
  world.RunFrames(1);
  EXPECT_TRUE(spawner->bossWoundEventStatus.empty());
}

// Wounds that run no event: of a BL monster, of an LM hero, with a notice
// that gives no damage, in a scene without events.
TEST_F(SpawnEventTest, OnlyABossWoundRunsEvents) {
  SetUpBoss();
  spawner->doSpawnInstance(std::make_shared<Character::EntityVo>(Character::EntityType::Monster, "10101", 6, 4,
                                                                 Character::PlayerType::Me, 0),
                           "Monster", TeamType::BL, 0, nullptr);
  world.RunFrames(2);
  const Unit monster = List(TeamType::BL, TargetTag::Monster).at(0);
  const Unit hero = List(TeamType::LM, TargetTag::Hero).at(0);
  for (const Unit& u : {monster, hero}) {
    u->SetHp(1);
    EntityMessageManager::SendMsg(EntityMessageType::Entity_Wound, u->unique_id,
                                  engine::Variant(std::string("{\"unique_id\":\"0\",\"damage\":\"-1\"}")));
  }
  boss->SetHp(1);
  EntityMessageManager::SendMsg(EntityMessageType::Entity_Wound, boss->unique_id,
                                engine::Variant(std::string("{\"unique_id\":\"0\"}")));
  world.RunFrames(2);
  EXPECT_TRUE(Extra("Dialog_Wound").empty());
  EXPECT_EQ(spawner->bossWoundEventStatus, (std::vector<bool>{false, false}));
  Info().sceneId = "9441";
  spawner->bossWoundEventStatus.clear();
  Wound(0.2f, 0.1f);
  EXPECT_TRUE(Extra("Dialog_Wound").empty());
  EXPECT_TRUE(spawner->bossWoundEventStatus.empty());
}

// The events of a scene row: kinds, thresholds and parameters in order; a
// malformed item keeps its place and does nothing; no text, no events.
TEST_F(SpawnEventTest, TheBossEventsAreReadFromTheSceneRow) {
  Begin();
  struct Case {
    const char* text;
    std::vector<std::string> events;  // "kind:threshold:parameter"
  } cases[] = {
      {"'{3#0.5#d1},{2#0.3#1003}'", {"3:0.5:d1", "2:0.3:1003"}},
      {"'{ 2 # 0.75 # 1002 }'", {"2:0.75:1002"}},
      {"'{3#half#d1},{2#0.3#1003}'", {"0:0:", "2:0.3:1003"}},
      {"'{9#0.5#x}'", {"9:0.5:x"}},
      {"''", {}},
      {"'null'", {}},
      {"0", {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    sample.Lua(std::string("ConfigTables.SysBattleSceneVo['9442'].boss_spawn_type = ") + c.text);
    std::vector<std::string> got;
    for (const auto& e : GameSpawner::BossWoundEvents("9442")) {
      std::string t = std::to_string(e.threshold);
      t.erase(t.find_last_not_of('0') + 1);
      if (t.back() == '.') t.pop_back();
      got.push_back(std::to_string(e.kind) + ":" + t + ":" + e.parameter);
    }
    EXPECT_EQ(got, c.events);
  }
}

// A unit spawned during a cut scene stays hidden and inactive; one spawned
// before or after is not touched. A boss of a boss battle takes the boss
// data's "bosshp".
TEST_F(SpawnEventTest, SpawnedUnitsAreHiddenInACutSceneAndTheBossTakesItsHitPoints) {
  spawner = Start();
  ASSERT_TRUE(RunUntil([&] { return !List(TeamType::BL, TargetTag::All).empty(); }));
  world.RunFrames(2);
  auto rendersOn = [](const Unit& u) {
    auto renders = u->gameObject()->GetComponentsInChildren<engine::Renderer>(true);
    EXPECT_FALSE(renders.empty());
    for (auto& r : renders)
      if (!r->enabled) return false;
    return true;
  };
  auto spawn = [&](const char* npc, const char* tag, int32_t point) {
    auto record = std::make_shared<Character::EntityVo>(Character::EntityType::Monster, npc, point, 4,
                                                        Character::PlayerType::Me, 0);
    Unit u = spawner->doSpawnInstance(record, tag, TeamType::BL, 0, nullptr);
    // A body to hide: the sample's templates carry no renderer.
    auto body = engine::GameObject::Create("body");
    body->transform()->SetParent(u->transform());
    body->AddComponent<engine::Renderer>();
    // As the spawner's routines announce each unit they made.
    BattleMessageManager::SendMsg(BattleMessageType::Battle_Spawn_One_Finished, engine::Variant(u));
    world.RunFrames(2);
    return u;
  };
  const Unit before = spawn("10101", "Monster", 7);
  GameManager::SetGameState(GameState::Game_CutScene);
  const Unit during = spawn("10101", "Monster", 9);
  ASSERT_TRUE(during);
  GameManager::SetGameState(GameState::Game_Playing);
  const Unit after = spawn("10101", "Monster", 8);
  EXPECT_FALSE(rendersOn(during));
  EXPECT_FALSE(during->isCanAction);
  for (const Unit& u : {before, after}) {
    SCOPED_TRACE(u->unique_id);
    EXPECT_TRUE(rendersOn(u));
    EXPECT_TRUE(u->isCanAction);
  }

  ASSERT_TRUE(Info().isBoss);
  sample.Lua("function ModelTools.Get_bossData_X() return { bosshp = 4321.9 } end");
  const Unit boss = spawn("20101", "Boss", 10);
  EXPECT_EQ(boss->hp(), 4321);
}

// Battle_Add_One_Monster with one boss and two monsters on the enemy side
// puts the new monster at BL spawn point 4; Battle_Add_One_Hero puts a hero
// at LM point 5, kept from recycling. An empty id adds nothing.
TEST_F(SpawnEventTest, SingleUnitsComeOnRequest) {
  spawner = Start();
  ASSERT_TRUE(RunUntil([&] { return List(TeamType::BL, TargetTag::All).size() == 3; }));
  world.RunFrames(2);
  // The enemy side: one boss and two monsters.
  Map().ForceDespawnUnit(List(TeamType::BL, TargetTag::Monster).at(0));
  spawner->doSpawnInstance(std::make_shared<Character::EntityVo>(Character::EntityType::Monster, "20101", 10, 3,
                                                                 Character::PlayerType::Me, 0),
                           "Boss", TeamType::BL, 0, nullptr);
  world.RunFrames(2);
  ASSERT_EQ(List(TeamType::BL, TargetTag::Boss).size(), 1u);
  ASSERT_EQ(List(TeamType::BL, TargetTag::Monster).size(), 2u);
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Add_One_Monster, engine::Variant(std::string("10102")));
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Add_One_Monster, engine::Variant(std::string("")));
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Add_One_Monster, engine::Variant(7));
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Add_One_Hero, engine::Variant(std::string("1303")));
  world.RunFrames(3);
  auto monsters = List(TeamType::BL, TargetTag::Monster);
  ASSERT_EQ(monsters.size(), 3u);
  EXPECT_EQ(monsters.back()->npc_id, "10102");
  EXPECT_EQ(monsters.back()->transform()->position(), Point(TeamType::BL, 4));
  auto heroes = List(TeamType::LM, TargetTag::Hero);
  ASSERT_EQ(heroes.size(), 6u);
  EXPECT_EQ(heroes.back()->npc_id, "1303");
  EXPECT_EQ(heroes.back()->transform()->position(), Point(TeamType::LM, 5));
  EXPECT_FALSE(heroes.back()->NeedRecycle);
}

// When the enemy side is on the map: in an auto-only battle the player is
// locked; otherwise the player's locks are cleared; every enemy is locked.
TEST_F(SpawnEventTest, TheEnemySidesArrivalLocksTheEnemiesAndSetsAutoBattle) {
  for (bool onlyAuto : {false, true}) {
    SCOPED_TRACE(onlyAuto ? "auto only" : "player steers");
    spawner = Start();
    Info().isOnlyAuto = onlyAuto;
    ASSERT_TRUE(RunUntil([&] { return !List(TeamType::BL, TargetTag::All).empty(); }));
    world.RunFrames(4);
    Unit player = Map().GetPlayer();
    ASSERT_TRUE(player);
    player->SetLockCharaControl(!onlyAuto);
    player->SetLockInputState(!onlyAuto);
    BattleMessageManager::SendMsg(BattleMessageType::Battle_Spawn_Fight_Enemies_Finished, {});
    world.RunFrames(1);
    EXPECT_EQ(player->isLockCharaControl, onlyAuto);
    EXPECT_EQ(player->isLockInput, onlyAuto);
    for (const Unit& u : List(TeamType::BL, TargetTag::All)) {
      EXPECT_TRUE(u->isLockCharaControl);
      EXPECT_TRUE(u->isLockInput);
    }
    TearDown();
    delivered.clear();
  }
}

}  // namespace
}  // namespace OmbrelClient::Battle::spawn_tests
