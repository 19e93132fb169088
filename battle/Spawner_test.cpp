#include "battle/Spawner.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "battle/GameSpawner.h"
#include "battle/SpawnerBattle_test.h"
#include "battle/TriggerManager.h"
#include "battle/VTimer.h"
#include "core/settings/GlobalVariables.h"
#include "engine/base/Random.h"
#include "engine/platform/PlayerPrefs.h"
#include "resources/PoolRoot.h"
#include "resources/ResourceManager.h"

namespace OmbrelClient::Battle::spawn_tests {
namespace {

using SpawnerTest = SpawnerBattle;

// The player's five heroes: the routine's first step comes on the frame
// after the start, in the update, and makes the first; from then on it waits
// for the end of the frame before each next one, so the second comes at the
// end of that same frame and the others one per frame end. Each comes at its
// LM point of the round's "hero_1", the player's own entry tagged "Player",
// each reported; the batch ends with Battle_Spawn_Finished (the last open
// spawn job) and then Battle_Spawn_Players_Finished.
TEST_F(SpawnerTest, HeroesComeOnePerFrameEndAtTheirPoints) {
  Begin();
  auto spawner = AddSpawner<Spawner>();
  spawner->InitSpawnData();
  spawner->doSpawnLMHeros();
  std::vector<size_t> perFrame;
  for (int f = 0; f < 6; ++f) {
    world.RunFrames(1);
    perFrame.push_back(List(TeamType::LM, TargetTag::Hero).size());
  }
  EXPECT_EQ(perFrame, (std::vector<size_t>{2, 3, 4, 5, 5, 5})) << world.log().Dump();

  auto heroes = List(TeamType::LM, TargetTag::Hero);
  ASSERT_EQ(heroes.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(heroes[i]->hero_id, 1301 + i);
    EXPECT_EQ(heroes[i]->tag(), i == 0 ? "Player" : "Hero");
    EXPECT_EQ(heroes[i]->transform()->position(), Point(TeamType::LM, i + 1));
  }
  // The carried-over hit points of hero 1301 (1000).
  EXPECT_FLOAT_EQ(heroes[0]->hp(), 1000);
  EXPECT_EQ(Character::PlayerControlMgr::Instance()->GetPlayer(), heroes[0]);
  EXPECT_EQ(Journal(false),
            (std::vector<std::string>{"bus:Battle_Spawn_Player_Finished", "bus:Battle_Spawn_One_Finished",
                                      "bus:Battle_Spawn_One_Finished", "bus:Battle_Spawn_One_Finished",
                                      "bus:Battle_Spawn_One_Finished", "bus:Battle_Spawn_One_Finished",
                                      "bus:Battle_Spawn_Finished", "bus:Battle_Spawn_Players_Finished"}));
  EXPECT_EQ(spawner->TotalSpawnCount, 0);
  EXPECT_EQ(spawner->SpawnLMHerosCount, 0);
}

// Which records the hero routine spawns, by the battle's hero index, the
// one-by-one flag and the round's spawn points.
TEST_F(SpawnerTest, HeroBatchesFollowTheIndexAndThePoints) {
  struct Case {
    const char* what;
    const char* points;  // the round's "hero_1"
    bool oneByOne;
    int32_t heroIndex;
    std::vector<int32_t> heroes;    // hero ids spawned, in order
    std::vector<int32_t> atPoints;  // their LM points
    std::vector<std::string> tags;
  } cases[] = {
      {"five records, three points", "1,2,3", false, 0, {1301, 1302, 1303}, {1, 2, 3}, {"Player", "Hero", "Hero"}},
      {"one by one from index 2", "3,4,5,1,2", true, 2, {1303}, {3}, {"Player"}},
      {"from index 1", "1,2,3,4,5", false, 1, {1302, 1303, 1304, 1305}, {2, 3, 4, 5}, {"Hero", "Hero", "Hero", "Hero"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Begin();
    sample.Lua(std::string("ConfigTables.SysBattleRoundVo['9101'].hero_1 = '") + c.points + "'");
    Info().isOneByOne = c.oneByOne;
    Info().heroIndex = c.heroIndex;
    auto spawner = AddSpawner<Spawner>();
    spawner->InitSpawnData();
    spawner->doSpawnLMHeros();
    world.RunFrames(8);
    auto heroes = List(TeamType::LM, TargetTag::Hero);
    std::vector<int32_t> ids, at;
    std::vector<std::string> tags;
    for (auto& h : heroes) {
      ids.push_back(h->hero_id);
      tags.push_back(h->tag());
      for (int k = 1; k <= 5; ++k)
        if (h->transform()->position() == Point(TeamType::LM, k)) at.push_back(k);
    }
    EXPECT_EQ(ids, c.heroes);
    EXPECT_EQ(at, c.atPoints);
    EXPECT_EQ(tags, c.tags);
    EXPECT_EQ(Count(BattleMessageType::Battle_Spawn_Players_Finished), 1u);
    TearDown();
    delivered.clear();
  }
}

// Three waves of the sample round come in order with their indexes: each
// monster at the BL point of its entry, one per frame, filed in its wave; the
// notice follows the wave's first unit; a fourth call reports that no wave is
// left and stops the monster spawns.
TEST_F(SpawnerTest, WavesComeInOrderAndRunOut) {
  Begin();
  auto spawner = AddSpawner<Spawner>();
  spawner->InitSpawnData();
  ASSERT_EQ(spawner->totalWaveCount, 3);
  const std::vector<std::vector<int32_t>> wavePoints = {{6, 7, 8}, {6, 7, 8, 9}, {10, 6, 7}};
  for (int w = 0; w < 3; ++w) {
    SCOPED_TRACE(w);
    delivered.clear();
    spawner->doSpawnMonsterByWave();
    world.RunFrames(static_cast<int>(wavePoints[w].size()) + 2);
    EXPECT_EQ(spawner->currentWave, w + 1);
    auto wave = Map().GetWaveEntities(w);
    ASSERT_TRUE(wave);
    ASSERT_EQ(wave->size(), wavePoints[w].size());
    for (size_t i = 0; i < wave->size(); ++i) {
      EXPECT_EQ((*wave)[i]->transform()->position(), Point(TeamType::BL, wavePoints[w][i]));
      EXPECT_EQ((*wave)[i]->tag(), w == 2 && i == 0 ? "Boss" : "Monster");
      EXPECT_EQ((*wave)[i]->waveIndex, w);
    }
    const std::string notice = "bus:Battle_Spawn_OneWaveSpawned({\"count\":" + std::to_string(wavePoints[w].size()) +
                               ",\"index\":" + std::to_string(w) + "})";
    auto journal = Journal(false);
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[journal.size() - 2], "bus:Battle_Spawn_FirstBLUnit");
    EXPECT_EQ(journal.back(), notice);
    EXPECT_EQ(world.log().Count("Battle_Spawn_OneWaveSpawned", static_cast<int>(engine::LogType::Log)), 1u);
    world.log().Clear();
  }
  delivered.clear();
  spawner->doSpawnMonsterByWave();
  world.RunFrames(2);
  EXPECT_EQ(Journal(false), std::vector<std::string>{"bus:Battle_Spawn_AllWavesSpawned"});
  EXPECT_TRUE(spawner->SpawnMonsterTasks.empty());
  EXPECT_EQ(List(TeamType::BL, TargetTag::All).size(), 10u);
}

// A carried-over hit-point fraction of 0 for position 1 leaves the second
// monster of the wave out; the others spawn at their fractions of full health.
TEST_F(SpawnerTest, AFractionOfZeroLeavesThatMonsterOut) {
  Begin("{extra = {heroHpPercents = {1, 0, 0.5}}}");
  auto spawner = AddSpawner<Spawner>();
  spawner->InitMonsterConfig();
  spawner->doSpawnMonsterByWave();
  world.RunFrames(5);
  auto wave = Map().GetWaveEntities(0);
  ASSERT_TRUE(wave);
  ASSERT_EQ(wave->size(), 2u);
  EXPECT_EQ((*wave)[0]->transform()->position(), Point(TeamType::BL, 6));
  EXPECT_EQ((*wave)[1]->transform()->position(), Point(TeamType::BL, 8));
  EXPECT_FLOAT_EQ((*wave)[0]->hp(), (*wave)[0]->hp_max());
  EXPECT_FLOAT_EQ((*wave)[1]->hp(), (*wave)[1]->hp_max() * 0.5f);
  EXPECT_EQ(Journal(false).back(), "bus:Battle_Spawn_OneWaveSpawned({\"count\":2,\"index\":0})");
}

// Stopping the heroes' spawn midway closes the batch once: the heroes made
// so far stay, Battle_Spawn_Finished (the last open job) and
// Battle_Spawn_Players_Finished go out once, a second stop sends nothing.
TEST_F(SpawnerTest, StoppingTheHeroesClosesTheBatchOnce) {
  Begin();
  auto spawner = AddSpawner<Spawner>();
  spawner->InitSpawnData();
  spawner->doSpawnLMHeros();
  world.RunFrames(2);
  spawner->stopSpawnLMHeros();
  spawner->stopSpawnLMHeros();
  world.RunFrames(6);
  EXPECT_EQ(List(TeamType::LM, TargetTag::Hero).size(), 3u);
  EXPECT_EQ(Count(BattleMessageType::Battle_Spawn_Finished), 1u);
  EXPECT_EQ(Count(BattleMessageType::Battle_Spawn_Players_Finished), 1u);
  EXPECT_EQ(spawner->TotalSpawnCount, 0);
}

// Wave data the spawner cannot use: a wave the description lacks comes as an
// empty wave (a notice with a count of 0, no first unit, the counter grows);
// an entry of a kind other than boss or monster is left out with an error,
// and the entries after it keep their own tags.
TEST_F(SpawnerTest, WaveDataItCannotUse) {
  Begin();
  sample.Lua(
      "ConfigTables.SysBattleRoundVo['9101'].monster_2[1] = "
      "{{'10101', 2, 6}, {'10101', 7, 7}, {'20101', 1, 10}}");
  auto spawner = AddSpawner<Spawner>();
  spawner->InitSpawnData();
  spawner->doSpawnMonsterByWave();
  world.RunFrames(5);
  EXPECT_EQ(
      Errors("doSpawnMonsterByWave: wave 0 entry 2 of scene #9001 is not a boss (1) or monster (2) entry; left out"),
      1u)
      << world.log().Dump();
  auto wave = Map().GetWaveEntities(0);
  ASSERT_TRUE(wave);
  ASSERT_EQ(wave->size(), 2u);
  EXPECT_EQ((*wave)[0]->tag(), "Monster");
  EXPECT_EQ((*wave)[1]->tag(), "Boss");
  EXPECT_EQ((*wave)[1]->transform()->position(), Point(TeamType::BL, 10));

  spawner->currentWave = 3;
  spawner->totalWaveCount = 4;
  delivered.clear();
  spawner->doSpawnMonsterByWave();
  world.RunFrames(3);
  EXPECT_EQ(Journal(false), std::vector<std::string>{"bus:Battle_Spawn_OneWaveSpawned({\"count\":0,\"index\":3})"});
  EXPECT_EQ(spawner->currentWave, 4);
}

// A dead hero spawned for reuse is parked after its death clip and comes back
// through RespawnTarget as the same object, at its recorded spawn position,
// registered again and reported; monsters go back to their side's pool and
// the next wave takes the same objects out again.
TEST_F(SpawnerTest, DespawnedUnitsComeBackAsTheSameObjects) {
  Begin();
  auto spawner = AddSpawner<Spawner>();
  spawner->InitSpawnData();
  spawner->doSpawnLMHeros();
  world.RunFrames(8);
  Unit hero = List(TeamType::LM, TargetTag::Hero).at(2);
  engine::GameObject* object = hero->gameObject();
  const engine::Vector3 home = hero->spwan_pos;
  hero->transform()->set_position(engine::Vector3{1, 0, 1});
  Kill(hero);
  // A unit spawned for reuse stays listed until it is parked.
  EXPECT_EQ(List(TeamType::LM, TargetTag::Hero).size(), 5u);
  world.RunFrames(64);
  ASSERT_TRUE(Map().GetRecycledUnit(hero->unique_id)) << world.log().Dump();
  EXPECT_FALSE(object->activeSelf());
  EXPECT_EQ(List(TeamType::LM, TargetTag::Hero).size(), 4u);

  delivered.clear();
  spawner->RespawnTarget(hero);
  world.RunFrames(4);
  EXPECT_EQ(Map().GetRecycledUnit(hero->unique_id), nullptr);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(hero->gameObject(), object);
  EXPECT_EQ(hero->transform()->position(), home);
  EXPECT_EQ(List(TeamType::LM, TargetTag::Hero).size(), 5u);
  EXPECT_EQ(Journal(false), std::vector<std::string>{"bus:Battle_Spawn_One_Finished"});
  EXPECT_EQ(delivered.back().param.as<Unit>(), hero);

  spawner->doSpawnMonsterByWave();
  world.RunFrames(5);
  std::set<engine::GameObject*> first;
  for (const Unit& u : *Map().GetWaveEntities(0)) first.insert(u->gameObject());
  KillAll(TeamType::BL);
  world.RunFrames(64);
  spawner->doSpawnMonsterByWave();
  world.RunFrames(6);
  std::set<engine::GameObject*> second;
  for (const Unit& u : *Map().GetWaveEntities(1)) second.insert(u->gameObject());
  EXPECT_EQ(second.size(), 4u);
  for (engine::GameObject* o : first) EXPECT_TRUE(second.count(o)) << "a pooled monster was not taken out again";
}

// A boss's summon: the monsters come monsterSpawnDelay apart, hidden at the
// boss until the last has come, then four take the offsets around the boss in
// a random order and every one fights: a fifth and sixth are shown at the
// boss, so none stays alive but hidden. No wave holds them and no per-unit
// message goes out for them.
TEST_F(SpawnerTest, ABossSummonLeavesNoMonsterHidden) {
  Begin();
  engine::Random::InitState(7);
  auto spawner = AddSpawner<Spawner>();
  auto bossRecord = std::make_shared<Character::EntityVo>(Character::EntityType::Monster, "20101", 10, 3,
                                                          Character::PlayerType::Me, 0);
  Unit boss = spawner->doSpawnInstance(bossRecord, "Boss", TeamType::BL, 0, nullptr);
  ASSERT_TRUE(boss) << world.log().Dump();
  const engine::Vector3 at = boss->transform()->position();
  auto wave = sample
                  .Get(
                      "{[0] = {{'10101', 2, 0}, '', {'10101', 2, 0}, {'10102', 2, 0}, {'10101', 2, 0}, "
                      "{'10102', 2, 0}, {'10101', 2, 0}}}")
                  .as<std::shared_ptr<engine::lua::LuaTable>>();
  delivered.clear();
  spawner->doSpawnMonsterForBoss(boss, wave, 0);
  EXPECT_EQ(Framework::GlobalVariables::bossPosition(), at);
  // 0.5 s apart: the sixth comes 2.5 s after the first.
  world.RunFrames(2 + 16 * 2);
  auto monsters = List(TeamType::BL, TargetTag::Monster);
  ASSERT_EQ(monsters.size(), 3u);
  for (const Unit& m : monsters) {
    EXPECT_FALSE(m->gameObject()->activeSelf());
    EXPECT_EQ(m->transform()->position(), at);
  }
  world.RunFrames(16 * 4);
  monsters = List(TeamType::BL, TargetTag::Monster);
  ASSERT_EQ(monsters.size(), 6u);
  std::vector<engine::Vector3> offsets;
  for (const Unit& m : monsters) {
    EXPECT_TRUE(m->gameObject()->activeSelf());
    offsets.push_back(m->transform()->position() - at);
  }
  const std::vector<engine::Vector3> four(offsets.begin(), offsets.begin() + 4);
  for (const auto& offset : spawner->monsterPositionsPredefined)
    EXPECT_EQ(std::count(four.begin(), four.end(), offset), 1);
  EXPECT_EQ(offsets[4], engine::Vector3());
  EXPECT_EQ(offsets[5], engine::Vector3());
  EXPECT_EQ(Map().WaveCount(), 0);
  EXPECT_TRUE(delivered.empty()) << ::testing::PrintToString(Journal());
}

// Stopping the monster spawns midway through a summon (the last wave asked
// for, or a cleared wave restarting the timer) shows the monsters made so far
// and spawns no more.
TEST_F(SpawnerTest, AStoppedSummonShowsTheMonstersItMade) {
  Begin();
  auto spawner = AddSpawner<Spawner>();
  auto bossRecord = std::make_shared<Character::EntityVo>(Character::EntityType::Monster, "20101", 10, 3,
                                                          Character::PlayerType::Me, 0);
  Unit boss = spawner->doSpawnInstance(bossRecord, "Boss", TeamType::BL, 0, nullptr);
  auto wave = sample.Get("{[0] = {{'10101', 2, 0}, {'10101', 2, 0}, {'10101', 2, 0}}}")
                  .as<std::shared_ptr<engine::lua::LuaTable>>();
  spawner->doSpawnMonsterForBoss(boss, wave, 0);
  world.RunFrames(2 + 16);
  ASSERT_EQ(List(TeamType::BL, TargetTag::Monster).size(), 2u);
  spawner->stopSpawnMonsters();
  world.RunFrames(16 * 3);
  auto monsters = List(TeamType::BL, TargetTag::Monster);
  ASSERT_EQ(monsters.size(), 2u);
  for (const Unit& m : monsters) {
    EXPECT_TRUE(m->gameObject()->activeSelf());
    EXPECT_NE(m->transform()->position(), boss->transform()->position());
  }
}

// Timed waves: the period trigger fires the first wave monsterSpawnTime (2 s)
// of trigger clock after the call; later ticks fire while the time since the
// start, modulo monsterSpawnInterval (6 s), is at most the clock's tick (1 s),
// so the second wave comes one tick later, at 3 s, and at 8 s the trigger
// asks for a wave after the last one and is destroyed.
TEST_F(SpawnerTest, TimedWavesFollowTheTriggerClock) {
  Begin("{sceneId = '9003'}");
  auto spawner = AddSpawner<Spawner>();
  spawner->InitSpawnData();
  ASSERT_EQ(spawner->totalWaveCount, 2);
  Message::VTimer::Instance()->StartTimer();
  world.RunFrames(1);  // the clock's first tick
  const int32_t start = engine::Time::frameCount();
  spawner->doSpawnEnemies(false);
  ASSERT_TRUE(spawner->SpawnMonsterTrigger);
  const std::string id = spawner->SpawnMonsterTrigger->trigger_id;
  std::vector<int32_t> waveStarts;
  for (int f = 0; f < 32 * 16; ++f) {
    const int32_t before = spawner->currentWave;
    const size_t units = List(TeamType::BL, TargetTag::All).size();
    world.RunFrames(1);
    if (List(TeamType::BL, TargetTag::All).size() > units && spawner->currentWave == before &&
        (waveStarts.size() < static_cast<size_t>(before + 1)))
      waveStarts.push_back(engine::Time::frameCount() - start);
  }
  // The trigger fires in the clock's tick (a frame's update), the wave's
  // first unit comes a frame later.
  EXPECT_EQ(waveStarts, (std::vector<int32_t>{2 * 32 + 1, 3 * 32 + 1}));
  ASSERT_EQ(Count(BattleMessageType::Battle_Spawn_AllWavesSpawned), 1u);
  // Sent in the 8 s tick, delivered in the next frame's pass.
  auto all = std::find_if(delivered.begin(), delivered.end(),
                          [](auto& d) { return d.code == BattleMessageType::Battle_Spawn_AllWavesSpawned; });
  EXPECT_EQ(all->frame - start, 8 * 32 + 1);
  EXPECT_EQ(spawner->SpawnMonsterTrigger, nullptr);
  EXPECT_FALSE(Message::TriggerManager::HasTrigger(id));
}

// PVP: the opponent's heroes come at the BL points of the scene's placement,
// one per frame, and count as one wave; a robot opponent comes as the round's
// first monster wave instead, and no enemy hero spawns.
TEST_F(SpawnerTest, APvpOpponentComesAsHeroesOrAsARobotWave) {
  Begin("{pvp = true}");
  auto spawner = AddSpawner<Spawner>();
  spawner->InitSpawnData();
  spawner->doSpawnEnemies(false);
  EXPECT_EQ(spawner->currentWave, 1);
  EXPECT_EQ(spawner->totalWaveCount, 1);
  world.RunFrames(8);
  auto heroes = List(TeamType::BL, TargetTag::Hero);
  ASSERT_EQ(heroes.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(heroes[i]->hero_id, 2301 + i);
    EXPECT_EQ(heroes[i]->transform()->position(), Point(TeamType::BL, i + 1));
  }
  EXPECT_EQ(Count(BattleMessageType::Battle_Spawn_Fight_Enemies_Finished), 1u);
  EXPECT_EQ(Count(BattleMessageType::Battle_Spawn_OneWaveSpawned), 0u);

  TearDown();
  delivered.clear();
  engine::PlayerPrefs::SetInt("TargetRoleId", 7001);
  Begin("{pvp = true}");
  spawner = AddSpawner<Spawner>();
  spawner->InitSpawnData();
  spawner->doSpawnEnemies(false);
  world.RunFrames(8);
  EXPECT_TRUE(List(TeamType::BL, TargetTag::Hero).empty());
  EXPECT_EQ(List(TeamType::BL, TargetTag::Monster).size(), 3u);
  EXPECT_EQ(spawner->currentWave, 1);
  EXPECT_EQ(Count(BattleMessageType::Battle_Spawn_OneWaveSpawned), 1u);
  EXPECT_EQ(Count(BattleMessageType::Battle_Spawn_Fight_Enemies_Finished), 0u);
}

// Where doSpawnInstance puts a unit and what identity it gives it.
TEST_F(SpawnerTest, ASpawnTakesItsPointAndIdentityFromTheRecord) {
  Begin();
  auto spawner = AddSpawner<Spawner>();
  using Character::EntityType;
  using Character::EntityVo;
  struct Case {
    const char* what;
    std::shared_ptr<EntityVo> record;
    const char* tag;
    TeamType side;
    int32_t spawnPos;
    int32_t point;  // the side's point it stands on
  } cases[] = {
      {"a hero without a key takes its record's point",
       std::make_shared<EntityVo>(EntityType::Hero, 1302, "1302", 3, 0, 2, Character::PlayerType::Me, 1), "Hero",
       TeamType::LM, 0, 3},
      {"a hero with a key takes the key's point",
       std::make_shared<EntityVo>(EntityType::Hero, 1303, "1303", 3, 0, 2, Character::PlayerType::Me, 1), "Hero",
       TeamType::LM, 2, 2},
      {"a monster ignores the key",
       std::make_shared<EntityVo>(EntityType::Monster, "10101", 7, 4, Character::PlayerType::Me, 0), "Monster",
       TeamType::BL, 4, 7},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Unit unit = spawner->doSpawnInstance(c.record, c.tag, c.side, c.spawnPos, nullptr);
    ASSERT_TRUE(unit) << world.log().Dump();
    EXPECT_EQ(unit->transform()->position(), Point(c.side, c.point));
    EXPECT_EQ(unit->teamType(), static_cast<int32_t>(c.side));
    EXPECT_EQ(unit->tag(), c.tag);
    EXPECT_EQ(unit->npc_id, c.record->npc_id);
    // uid 0: the registry hands out the side's next id; hp and mp 0: full.
    EXPECT_EQ(unit->unique_id % 3, c.side == TeamType::LM ? 0 : 1);
    EXPECT_FLOAT_EQ(unit->hp(), unit->hp_max());
  }
  auto withId = std::make_shared<EntityVo>(EntityType::Hero, 1304, "1304", 1, 0, 2, Character::PlayerType::Me, 1);
  withId->uid = 300;
  EXPECT_EQ(spawner->doSpawnInstance(withId, "Hero", TeamType::LM, 0, nullptr)->unique_id, 300);
}

// Records that make no unit: each is logged with its own text and answered
// with null, which the routines skip; an entity type without weapons still
// spawns, with the weapon refusal logged.
TEST_F(SpawnerTest, RecordsWithoutARowMakeNoUnit) {
  Begin();
  auto spawner = AddSpawner<Spawner>();
  using Character::EntityType;
  using Character::EntityVo;
  struct Case {
    const char* what;
    std::shared_ptr<EntityVo> record;
    const char* tag;
    const char* logged;  // null: nothing logged
    bool made;
  } cases[] = {
      {"no record", nullptr, "Hero", nullptr, false},
      {"an empty npc id", std::make_shared<EntityVo>(EntityType::Hero, 1, "", 1, 0, 2, Character::PlayerType::Me, 0),
       "Hero", nullptr, false},
      {"a hero without a row",
       std::make_shared<EntityVo>(EntityType::Hero, 1, "nohero", 1, 0, 2, Character::PlayerType::Me, 0), "Player",
       "doSpawnInstance: no hero found #nohero", false},
      {"a monster without a row",
       std::make_shared<EntityVo>(EntityType::Monster, "nonpc", 6, 4, Character::PlayerType::Me, 0), "Monster",
       "doSpawnInstance: no npc found #nonpc", false},
      {"a home without a row",
       std::make_shared<EntityVo>(EntityType::Home, "nohome", 6, 4, Character::PlayerType::Me, 0), "Home",
       "doSpawnInstance: no home found #nohome", false},
      {"a tower record as a monster",
       std::make_shared<EntityVo>(EntityType::Tower, "10101", 6, 4, Character::PlayerType::Me, 0), "Monster",
       "cannot support Tower", true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    world.log().Clear();
    const std::string tag = c.tag;
    const TeamType side = tag == "Hero" || tag == "Player" ? TeamType::LM : TeamType::BL;
    Unit unit = spawner->doSpawnInstance(c.record, tag, side, 0, nullptr);
    EXPECT_EQ(static_cast<bool>(unit), c.made);
    if (c.logged) {
      EXPECT_EQ(Errors(c.logged), 1u) << world.log().Dump();
    } else {
      EXPECT_EQ(world.log().Count("", static_cast<int>(engine::LogType::Error)), 0u) << world.log().Dump();
    }
    if (unit) {
      EXPECT_TRUE(unit->Weapons.empty());
    }
  }
}

// The bone a weapon model mounts on, and the depth-first search for it.
TEST(SpawnerWeapons, MountNamesAndTheBoneSearch) {
  struct Case {
    const char* model;
    const char* mount;
  } cases[] = {{"a_b", "a_wuqi"}, {"a", "a"}, {"a_b_c", "a_wuqi_c"}, {"a_b_c_d", "a_wuqi_c_d"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.model);
    EXPECT_EQ(Spawner::WeaponMountName(c.model), c.mount);
  }

  test::ClientWorld world;
  auto root = engine::GameObject::Create("root");
  auto make = [](const char* name, engine::Ref<engine::GameObject> parent) {
    auto go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  };
  auto body = make("body", root);
  auto deep = make("hand", body);
  auto hand = make("hand", root);  // a later sibling of body: found after body's subtree
  make("root", body);
  EXPECT_EQ(Spawner::TraiteByOneMatch(engine::Ref<engine::Transform>(root->transform()), "hand").raw(),
            deep->transform());
  EXPECT_EQ(Spawner::TraiteByOneMatch(engine::Ref<engine::Transform>(root->transform()), "root").raw(),
            body->transform()->GetChildRaw(1));
  EXPECT_FALSE(Spawner::TraiteByOneMatch(engine::Ref<engine::Transform>(hand->transform()), "hand"));
  EXPECT_FALSE(Spawner::TraiteByOneMatch(nullptr, "hand"));
}

// The weapons Lua names for a monster are made and mounted; a missing weapon
// template leaves the unit without a weapon list.
TEST_F(SpawnerTest, MonsterWeaponsComeFromLua) {
  Begin();
  auto spawner = AddSpawner<Spawner>();
  auto record = std::make_shared<Character::EntityVo>(Character::EntityType::Monster, "10101", 6, 4,
                                                      Character::PlayerType::Me, 0);
  sample.Lua("HeroDataTool.GetMonsterWeaponId = function(id) return {'SampleMonster'} end");
  Unit armed = spawner->doSpawnInstance(record, "Monster", TeamType::BL, 0, nullptr);
  ASSERT_TRUE(armed);
  ASSERT_EQ(armed->Weapons.size(), 1u);
  EXPECT_TRUE(armed->Weapons[0]);
  sample.Lua("HeroDataTool.GetMonsterWeaponId = function(id) return {'SampleMonster', 'no_such_weapon'} end");
  Unit unarmed = spawner->doSpawnInstance(record, "Monster", TeamType::BL, 0, nullptr);
  ASSERT_TRUE(unarmed);
  EXPECT_TRUE(unarmed->Weapons.empty());
}

// The preload's round range: the current round to the end of its group of
// roundCount rounds, at most the scene's second "battle_round_id" value. A
// round count of 0 has no groups: no range (the preload refuses the battle's
// monsters), never a division by zero.
TEST(SpawnerPreloadRounds, TheGroupOfTheCurrentRound) {
  struct Case {
    int32_t roundIndex, roundCount;
    std::optional<int32_t> limit;
    std::optional<std::pair<int32_t, int32_t>> rounds;
  } cases[] = {
      {2, 3, std::nullopt, std::pair{2, 3}}, {0, 3, std::nullopt, std::pair{0, 3}}, {0, 3, 2, std::pair{0, 2}},
      {4, 3, std::nullopt, std::pair{4, 6}}, {0, 1, std::nullopt, std::pair{0, 1}}, {0, 0, std::nullopt, std::nullopt},
      {3, -2, std::nullopt, std::nullopt},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.roundIndex) + "/" + std::to_string(c.roundCount));
    EXPECT_EQ(Spawner::PreloadRounds(c.roundIndex, c.roundCount, c.limit), c.rounds);
  }
  struct Key {
    const char* model;
    const char* key;
  } keys[] = {{"a_b_c", "b"}, {"a_b", "a"}, {"abc", "abc"}, {"a_b_c_d", "a_b_c_d"}};
  for (auto& k : keys) EXPECT_EQ(Spawner::CharacterBundleKey(k.model), k.key) << k.model;
}

// The battle's preload: the story partner joins the player's side (same
// queue index after the records), the hero model is warmed once per hero in
// the LM pool, the monster model as often as the busiest round needs, minus
// what the BL pool holds already, and the routine ends with the scene's name.
TEST_F(SpawnerTest, ThePreloadWarmsThePoolsForTheBusiestRound) {
  Begin("{sceneId = '9003'}");
  sample.Lua("OmbrelSceneManager.sceneName = 'battle_sample'");
  auto monster = Resource::ResourceManager::Load<engine::GameObject>("SampleMonster");
  auto hero = Resource::ResourceManager::Load<engine::GameObject>("SampleHero");
  ASSERT_TRUE(monster && hero);
  Map().doPreloadPool(TeamType::BL, monster, 1, 100, 20, 5);
  auto spawner = AddSpawner<GameSpawner>();
  spawner->StartCoroutine(spawner->PreLoad_Coroutine());
  world.RunFrames(200);
  ASSERT_EQ(Count(BattleMessageType::Battle_Preload_End), 1u) << world.log().Dump();
  EXPECT_EQ(delivered.back().param.ToString(), "battle_sample");
  ASSERT_TRUE(Spawner::LMHeroes());
  EXPECT_EQ(Spawner::LMHeroes().get(), Info().selfHeros.get());
  auto& lm = *Spawner::LMHeroes();
  ASSERT_EQ(lm.size(), 6u);
  EXPECT_EQ(lm[5]->npc_id, "1305");
  EXPECT_EQ(lm[5]->hero_id, 0);
  EXPECT_EQ(lm[5]->queueIndex, 6);
  EXPECT_TRUE(Spawner::BLHeroes()->empty());
  EXPECT_EQ(spawner->totalWaveCount, 2);
  EXPECT_EQ(Map().GetPrefabPoolPreloadCount(TeamType::LM, hero), 6);
  // Rounds 0 and 1 of the scene use the model four times each.
  EXPECT_EQ(Map().GetPrefabPoolPreloadCount(TeamType::BL, monster), 4);
}

// A start table with a round count of 0 has no group of rounds: the monster
// preload is refused with an error, the heroes are still warmed and the
// routine still ends.
TEST_F(SpawnerTest, ARoundCountOfZeroRefusesTheMonsterPreload) {
  Begin();
  Info().roundCount = 0;
  auto monster = Resource::ResourceManager::Load<engine::GameObject>("SampleMonster");
  auto spawner = AddSpawner<GameSpawner>();
  spawner->StartCoroutine(spawner->PreLoad_Coroutine());
  world.RunFrames(200);
  EXPECT_EQ(Count(BattleMessageType::Battle_Preload_End), 1u);
  EXPECT_EQ(Errors("doPreLoadMonster: the round count 0 of scene #9001 is not above 0; no monster is preloaded"), 1u)
      << world.log().Dump();
  EXPECT_EQ(Map().GetPrefabPoolPreloadCount(TeamType::BL, monster), 0);
}

}  // namespace
}  // namespace OmbrelClient::Battle::spawn_tests
