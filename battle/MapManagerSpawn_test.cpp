/*
 * Drives the battle's unit registry through a real sample scene and checks what it leaves behind
 * after spawning, refusing, parking, waking, pooling and destroying units. The fixture builds the
 * scene, the teams and the registry in that order for each test, and the tests then compare four
 * views of the same unit: the side lists, the tag counts, the id lookup and the pools. The
 * captured log is part of the result, since refusals are told apart by their error text. Sides are
 * passed as raw integers in the attributes: 0 is LM, 1 is BL and 2 is Neutral.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "actions/ActionManager.h"
#include "battle/MapManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/bus/MobaMessageManager.h"
#include "units/DataChangeManager.h"
#include "battle/MapPoints.h"
#include "config_data/AttrType.h"
#include "engine/base/Log.h"
#include "engine/pool/SpawnPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "resources/PoolRoot.h"
#include "resources/ResourceManager.h"
#include "testsupport/ClientWorld.h"
#include "testsupport/SampleBattle.h"
#include "units/Entity.h"
#include "units/Hero.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Battle {
namespace {

using Character::AttrKey;
using Character::DataType;
using Character::EntityAttrs;
using Character::TargetTag;
using Character::TeamType;
using Character::UnitControlType;
using Unit = MapManager::Unit;

// Shared by the rows whose attributes, tag or position are rejected before any template is loaded;
// rows that get past this check expect a more specific text. It must match the logged text
// exactly, spacing included.
constexpr const char* kParamError = "SpawnUnit : 参数错误! 不能生成单位!";

// The registry of a battle of the sample game: its scene (with its map
// points) loaded, the teams made, the registry created; the sample's unit
// templates load by the model ids of their configuration rows.
class MapManagerSpawnTest : public ::testing::Test {
 protected:
  // The scene comes first so that the registry can find its map points and pool root. Clearing the
  // log last keeps loading messages out of the error counts. A failed assertion here skips the
  // test body, but TearDown still runs.
  void SetUp() override {
    ASSERT_TRUE(sample.ok()) << world.log().Dump();
    points = sample.LoadScene();
    Character::TeamManager::Instance()->SingletonCreate();
    map().SingletonCreate();
    ASSERT_TRUE(map().poolRoot()) << world.log().Dump();
    world.log().Clear();
  }
  // Some tests have already destroyed the registry themselves, so this second SingletonDestroy
  // must stay harmless. The registry goes before the teams, the reverse of SetUp.
  void TearDown() override {
    map().SingletonDestroy();
    Character::TeamManager::Instance()->SingletonDestroy();
  }

  static MapManager& map() { return *MapManager::Instance(); }
  // Dereferences the pool root unchecked, so it may only be used while the registry exists, not
  // after a test has destroyed it.
  engine::Ref<engine::pool::SpawnPool> Pool(TeamType team) { return map().poolRoot()->GetPool(team); }
  size_t Errors(std::string_view text) { return world.log().Count(text, static_cast<int>(engine::LogType::Error)); }
  // The smallest attribute set that spawns a unit without complaint. The side stays a plain
  // integer so that a test can pass one that does not exist, such as 5.
  static EntityAttrs Monster(int32_t team) {
    return {{AttrKey(DataType::NpcId), "10002"},
            {AttrKey(DataType::ModelId), "SampleMonster"},
            {AttrKey(DataType::TeamType), team}};
  }
  Unit SpawnMonster(int32_t team, engine::Vector3 at = engine::Vector3()) {
    return map().SpawnMonster(Monster(team), at, engine::Quaternion::identity);
  }
  // A missing list counts as "not listed", so a negative check also passes when the side has no
  // list at all.
  static bool Listed(const Character::EntityListRef& list, const Unit& u) {
    return list && std::find(list->begin(), list->end(), u) != list->end();
  }
  size_t Registered() const { return map().GetAllMapEntity().size(); }

  // Must stay declared before sample, whose initializer takes it. Members are destroyed in reverse
  // order, so sample also goes while the world still exists.
  test::ClientWorld world;
  test::SampleBattle sample{world};
  engine::Ref<MapPoints> points;
};

// Every refusal is logged and leaves the registry and the pools as they were.
TEST_F(MapManagerSpawnTest, RefusedSpawnsLeaveNothingBehind) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each row breaks one thing and names the error it must cause. In the raw keys, 103 is the npc
  // id, 104 the model id, 105 the side and 107 the level, as the rows' own labels and messages
  // show.
  struct Case {
    const char* what;
    const char* tag;
    EntityAttrs attrs;
    engine::Vector3 position;
    const char* logged;
  } cases[] = {
      {"no side and no id", "Monster", {{103, "10002"}, {104, "SampleMonster"}}, {}, kParamError},
      {"no npc id", "Monster", {{104, "SampleMonster"}, {105, 1}}, {}, kParamError},
      {"an empty npc id", "Monster", {{103, ""}, {104, "SampleMonster"}, {105, 1}}, {}, kParamError},
      {"no tag", "", Monster(1), {}, kParamError},
      {"a side out of the id range", "Monster", Monster(5), {}, kParamError},
      {"a level given as text", "Monster", {{103, "10002"}, {104, "SampleMonster"}, {105, 1}, {107, "3"}}, {},
       kParamError},
      {"a fractional level", "Monster", {{103, "10002"}, {104, "SampleMonster"}, {105, 1}, {107, 2.5}}, {},
       kParamError},
      {"a position that is not a number", "Monster", Monster(1), {nan, 0, 0}, kParamError},
      {"a tag that spawns nothing", "Tree", Monster(1), {}, "SpawnUnit : tag指定错误，不是可生成的类型!!"},
      {"a missing template", "Boss", {{103, "10002"}, {104, "NoSuchModel"}, {105, 1}}, {},
       " ++++ Load Unit Error : npc_id = 10002 modelId = NoSuchModel"},
      {"a missing template of an item", "Item", {{103, "7"}, {105, 1}}, {},
       " ++++ Load SkillObject Error : npc_id = 7 modelId = "},
      {"a missing template of a buff", "BuffItem", {{103, "8"}, {104, "x"}, {105, 1}}, {},
       " ++++ Load BuffObject Error : npc_id = 8 modelId = x"},
      {"a template without a unit", "Monster", {{103, "10002"}, {104, "loginview"}, {105, 1}}, {},
       " ++++ Load Unit Error : npc_id = 10002 modelId = loginview"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, an error from an earlier row would be counted again, as many rows expect the
    // same text.
    world.log().Clear();
    // The last argument is the reuse mark: false sends a unit back to its pool on despawn, true
    // parks it under its id instead.
    EXPECT_FALSE(map().SpawnUnit(c.tag, c.attrs, c.position, engine::Quaternion::identity, UnitControlType::None,
                                 false));
    // Exactly one message is required, so a refusal that is reported twice fails as well.
    EXPECT_EQ(Errors(c.logged), 1u) << world.log().Dump();
    EXPECT_EQ(Registered(), 0u);
    for (TeamType side : {TeamType::LM, TeamType::BL}) EXPECT_EQ(Pool(side)->Count(), 0);
  }
}

TEST_F(MapManagerSpawnTest, ASpawnedUnitCarriesItsAttributesAndIsStarted) {
  // The values deliberately mix int, float, double, 64-bit and text, so each field's conversion is
  // exercised. Hp and Mp are keyed by AttrType rather than DataType, yet share the same map.
  const EntityAttrs attrs = {
      {AttrKey(DataType::PlayerType), 1},     {AttrKey(DataType::HeroId), 1208},
      {AttrKey(DataType::NpcId), "1208"},     {AttrKey(DataType::ModelId), "SampleHero"},
      {AttrKey(DataType::TeamType), 1},       {AttrKey(DataType::AIType), 2},
      {AttrKey(DataType::Level), 7},          {AttrKey(DataType::JinJie), 3},
      {AttrKey(DataType::JueXing), 2},        {AttrKey(DataType::QueueIndex), 4},
      {AttrKey(DataType::Skin), 5},           {AttrKey(DataType::UniqueId), 90},
      {static_cast<int32_t>(Character::AttrType::Hp), 0.5f}, {static_cast<int32_t>(Character::AttrType::Mp), 0.25},
      {AttrKey(DataType::Job), "tank"},       {AttrKey(DataType::Exp), int64_t{12}},
      {AttrKey(DataType::SummorId), "Ann"}};
  const engine::Vector3 at(4, 0, 2);
  const auto turn = engine::Quaternion::Euler(0, 90, 0);
  auto hero = map().SpawnHero("Hero", attrs, at, turn);
  ASSERT_TRUE(hero) << world.log().Dump();
  EXPECT_TRUE(hero.As<Character::Hero>());
  // A unit is named after its model id plus a side suffix: "SampleHero" on side 1 becomes
  // "SampleHero+BL_TEAM".
  EXPECT_EQ(hero->gameObject()->name(), "SampleHero+BL_TEAM");
  EXPECT_EQ(hero->gameObject()->tag(), "Hero");
  EXPECT_EQ(hero->transform()->position(), at);
  EXPECT_TRUE(Pool(TeamType::BL)->IsSpawned(hero->transform()));
  // Casting every number to double lets one table cover fields of different types. Exact
  // comparison is sound because small integers, 0.5 and 0.25 are all represented exactly.
  struct Field {
    const char* name;
    double got, want;
  } fields[] = {{"unique_id", double(hero->unique_id), 90},       {"hero_id", double(hero->hero_id), 1208},
                {"teamType", double(hero->teamType()), 1},         {"aiType", double(hero->aiType()), 2},
                {"level", double(hero->level), 7},                 {"jinjie", double(hero->jinjie), 3},
                {"juexing", double(hero->juexing), 2},             {"exp", double(hero->exp), 12},
                {"QueueIndex", double(hero->QueueIndex), 4},       {"skin", double(hero->skin), 5},
                {"playerType", double(static_cast<int>(hero->playerType)), 1},
                {"hp_init_p", hero->hp_init_p(), 0.5},             {"mp_init_p", hero->mp_init_p(), 0.25},
                {"unitControlType", double(static_cast<int>(hero->unitControlType())), -1}};
  for (auto& f : fields) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(f.got, f.want);
  }
  EXPECT_EQ(hero->npc_id, "1208");
  EXPECT_EQ(hero->job, "tank");
  EXPECT_EQ(hero->summonerName, "Ann");
  EXPECT_EQ(hero->spwan_pos, at);
  EXPECT_EQ(hero->spwan_rotation, turn);
  EXPECT_FALSE(hero->NeedRecycle);
  EXPECT_TRUE(hero->isLive()) << "the init hook ran";
  // The explicit UniqueId of 90 is used as the registry key instead of a generated id.
  EXPECT_EQ(map().GetUnit(90), hero);
  EXPECT_TRUE(Listed(map().GetMapEntity(TeamType::BL, TargetTag::Hero, false), hero));
  // The enemy count goes by side, so a BL hero counts just as a BL monster does.
  EXPECT_EQ(map().GetAllLivedEnemies(), 1);
}

TEST_F(MapManagerSpawnTest, AbsentAttributesTakeTheirDefaults) {
  // Only npc id, model id and side are given, so every other field shows its fallback.
  auto monster = SpawnMonster(1);
  ASSERT_TRUE(monster) << world.log().Dump();
  // Holds only for the first BL spawn of a new registry, which SetUp provides for each test.
  EXPECT_EQ(monster->unique_id, 4) << "the side's first id";
  // The fallback is not uniformly zero: level, jinjie, juexing and both initial hp and mp values
  // start at 1, the rest at 0.
  struct Field {
    const char* name;
    double got, want;
  } fields[] = {{"hero_id", double(monster->hero_id), 0},   {"aiType", double(monster->aiType()), 0},
                {"level", double(monster->level), 1},       {"jinjie", double(monster->jinjie), 1},
                {"juexing", double(monster->juexing), 1},   {"exp", double(monster->exp), 0},
                {"QueueIndex", double(monster->QueueIndex), 0}, {"skin", double(monster->skin), 0},
                {"hp_init_p", monster->hp_init_p(), 1},     {"mp_init_p", monster->mp_init_p(), 1}};
  for (auto& f : fields) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(f.got, f.want);
  }
  EXPECT_EQ(monster->job, "");
  EXPECT_EQ(monster->summonerName, "");
  EXPECT_EQ(monster->tag(), "Monster");
}

// An id makes up for a missing side. The same attributes without key 101 are refused in the first
// test; with id 33 the unit spawns on side 0.
TEST_F(MapManagerSpawnTest, AnExplicitIdWithoutASideSpawnsOnTheLMSide) {
  auto unit = map().SpawnTower({{103, "10002"}, {104, "SampleMonster"}, {101, 33}}, engine::Vector3(),
                               engine::Quaternion::identity);
  ASSERT_TRUE(unit);
  // The fallback is logged as an error although the spawn succeeds, so an error in the log does
  // not by itself mean that no unit was made.
  EXPECT_EQ(Errors("SpawnUnit : 未指定阵营!! 默认为lm，33 #10002"), 1u);
  EXPECT_EQ(unit->teamType(), 0);
  EXPECT_EQ(unit->gameObject()->name(), "SampleMonster+LM_TEAM");
  EXPECT_TRUE(Pool(TeamType::LM)->IsSpawned(unit->transform()));
  EXPECT_EQ(map().GetTargetCount(TeamType::LM, TargetTag::Tower), 1);
}

// An item is pooled like a unit; its name comes from the pooled instance,
// which keeps one side suffix however often it comes back.
TEST_F(MapManagerSpawnTest, ItemsAreNamedAfterTheirPooledInstance) {
  const EntityAttrs attrs = {{103, "7"}, {104, "SampleMonster"}, {105, 1}};
  auto item = map().SpawnUnit("Item", attrs, engine::Vector3(), engine::Quaternion::identity, UnitControlType::None,
                              false);
  ASSERT_TRUE(item) << world.log().Dump();
  EXPECT_EQ(item->gameObject()->name(), "SampleMonster(Clone)+BL_TEAM");
  // The item was spawned without the reuse mark, so it returns to its pool and the next spawn of
  // the same template gets that instance back.
  map().DespawnUnit(item);
  auto again = map().SpawnUnit("Item", attrs, engine::Vector3(), engine::Quaternion::identity, UnitControlType::None,
                               false);
  // Getting the same object back is what gives the name check its point: appending the suffix on
  // every spawn would now yield "SampleMonster(Clone)+BL_TEAM+BL_TEAM".
  ASSERT_EQ(again, item);
  EXPECT_EQ(again->gameObject()->name(), "SampleMonster(Clone)+BL_TEAM");
  EXPECT_TRUE(Listed(map().GetMapEntity(TeamType::BL, TargetTag::Item, false), again));
}

// A unit spawned for reuse is parked at its death and woken as a new spawn
// under its old id; a new side leaves it filed on that side only.
TEST_F(MapManagerSpawnTest, AParkedUnitIsWokenAsANewSpawn) {
  auto unit = map().SpawnUnit("Monster", Monster(1), engine::Vector3(1, 0, 1), engine::Quaternion::identity,
                              UnitControlType::None, true);
  ASSERT_TRUE(unit);
  // Saved before the despawn because the id is the only handle by which a parked unit is found and
  // woken.
  const int32_t id = unit->unique_id;
  map().DespawnUnit(unit);
  ASSERT_EQ(map().GetRecycledUnit(id), unit);
  // The tag has to be rejected before the unit is taken out of the parked set; otherwise this
  // failed call would lose it and the wake-up below would find nothing.
  EXPECT_FALSE(map().RespawnUnit(id, "Tree", Monster(1), engine::Vector3(), engine::Quaternion::identity,
                                 UnitControlType::None));
  EXPECT_EQ(Errors("unkown tag: Tree"), 1u);
  EXPECT_EQ(map().GetRecycledUnit(id), unit) << "still parked";

  // Moves the unit from side 1 (BL) to side 2 (Neutral), so the old side's list and count must
  // drop it while the new side gains it.
  EntityAttrs attrs = Monster(2);
  attrs[AttrKey(DataType::Level)] = 9;
  const engine::Vector3 at(6, 0, 6);
  auto woken = map().RespawnUnit(id, "Monster", attrs, at, engine::Quaternion::identity, UnitControlType::Free);
  ASSERT_EQ(woken, unit);
  EXPECT_TRUE(unit->gameObject()->activeSelf());
  EXPECT_EQ(unit->transform()->position(), at);
  EXPECT_EQ(unit->spwan_pos, at);
  EXPECT_EQ(unit->level, 9);
  EXPECT_EQ(unit->unique_id, id);
  EXPECT_TRUE(unit->NeedRecycle) << "the reuse mark stays";
  EXPECT_TRUE(unit->isLive());
  EXPECT_FALSE(Listed(map().GetMapEntity(TeamType::BL, TargetTag::All, false), unit));
  EXPECT_TRUE(Listed(map().GetMapEntity(TeamType::Neutral, TargetTag::All, false), unit));
  EXPECT_EQ(map().GetTargetCount(TeamType::BL, TargetTag::Monster), 0);
  EXPECT_EQ(map().GetTargetCount(TeamType::Neutral, TargetTag::Monster), 1);

  // The first wake-up used up the parked entry, so repeating it with the same id is refused rather
  // than resetting a unit that is already fighting.
  EXPECT_FALSE(map().RespawnUnit(id, "Monster", attrs, at, engine::Quaternion::identity, UnitControlType::Free));
  EXPECT_EQ(Errors("RespawnUnit: Entity not recycled #" + std::to_string(id)), 1u);
}

// A unit whose object the engine destroys, while a reference still holds it,
// leaves the side lists, counts and parked units, and its skill manager's
// handler leaves the bus.
TEST_F(MapManagerSpawnTest, ADestroyedUnitLeavesNoEntryAndNoHandlerBehind) {
  const int32_t loaded = static_cast<int32_t>(Message::BattleMessageType::Battle_Action_HeroSkillLoaded);
  // Destroy needs a frame to run before its effect is checked, while DestroyImmediate is checked
  // at once. Both routes have to end in the same clean state.
  auto destroyLater = [&](const Unit& u) {
    engine::Destroy(engine::Ref<engine::GameObject>(u->gameObject()));
    world.RunFrames(1);
  };
  auto destroyNow = [&](const Unit& u) { engine::DestroyImmediate(engine::Ref<engine::GameObject>(u->gameObject())); };
  const int32_t roundEnd = static_cast<int32_t>(Message::BattleMessageType::Battle_Action_RoundEnd);
  const EntityAttrs hero = {{AttrKey(DataType::NpcId), "1208"}, {AttrKey(DataType::ModelId), "SampleHero"},
                            {AttrKey(DataType::TeamType), 1}};
  struct Case {
    const char* what;
    const char* tag;
    EntityAttrs attrs;
    bool parked;
    std::function<void(const Unit&)> destroy;
  } cases[] = {
      {"Destroy", "Monster", Monster(1), false, destroyLater},
      {"DestroyImmediate", "Monster", Monster(1), false, destroyNow},
      {"parked, then DestroyImmediate", "Monster", Monster(1), true, destroyNow},
      {"a hero, Destroy", "Hero", hero, false, destroyLater},
      // Last: the load also takes the pools.
      {"a scene load", "Monster", Monster(1), false, [&](const Unit&) {
         engine::SceneManager::LoadScene("StartLua");
         world.RunFrames(1);
       }},
  };
  // All rows share one registry, so each also relies on the previous one having cleaned up: a
  // leftover BL unit would upset the later counts.
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both counts are taken before the spawn, so the checks measure only what this unit adds and
    // removes, whatever else is already listening.
    const int32_t handlers = Message::MobaMessageManager::CallbackCount(loaded);
    const int32_t roundHandlers = Message::MobaMessageManager::CallbackCount(roundEnd);
    Unit unit = map().SpawnUnit(c.tag, c.attrs, engine::Vector3(), engine::Quaternion::identity,
                                UnitControlType::None, c.parked);
    ASSERT_TRUE(unit);
    const int32_t id = unit->unique_id;
    ASSERT_EQ(Message::MobaMessageManager::CallbackCount(loaded), handlers + 1) << "the skill manager listens";
    if (c.parked) {
      map().DespawnUnit(unit);
      ASSERT_EQ(map().GetRecycledUnit(id), unit);
    }
    c.destroy(unit);
    ASSERT_FALSE(unit) << "destroyed";
    // A reference to a destroyed object tests false but still keeps its memory, which is why the
    // unit can be read through below.
    ASSERT_TRUE(unit.raw()) << "still held";
    EXPECT_EQ(Message::MobaMessageManager::CallbackCount(loaded), handlers);
    EXPECT_EQ(Message::MobaMessageManager::CallbackCount(roundEnd), roundHandlers) << "the hero's own handlers";
    EXPECT_FALSE(unit->skillManager());
    // Compares the raw pointer because a destroyed unit already tests false; a plain check would
    // pass even if the stale entry were still parked.
    EXPECT_FALSE(map().GetRecycledUnit(id).raw());
    EXPECT_FALSE(Listed(map().GetMapEntity(TeamType::BL, TargetTag::All, false), unit));
    EXPECT_EQ(map().GetTargetCount(TeamType::BL, TargetTag::Monster), 0);
    EXPECT_EQ(map().GetTargetCount(TeamType::BL, TargetTag::Hero), 0);
    EXPECT_TRUE(map().isClearAllEnemies()) << "a destroyed enemy does not hold the battle open";
  }
}

// A unit sent back to its pool is out of the battle: a late wound, life
// steal or skill hit neither changes its hit points nor announces anything.
TEST_F(MapManagerSpawnTest, APooledUnitTakesNoLateWound) {
  using Message::EntityMessageType;
  Unit caster = SpawnMonster(0);
  Unit unit = SpawnMonster(1);
  ASSERT_TRUE(caster && unit && unit->data && unit->dataChange());
  // Collects the names of messages about the pooled unit; an empty list after a hit means nothing
  // was announced.
  std::vector<std::string> heard;
  // The name is copied into each listener as a string, since C++17 lambdas cannot capture a
  // structured binding directly.
  for (auto [type, name] : {std::pair{EntityMessageType::Entity_Wound, "Entity_Wound"},
                            std::pair{EntityMessageType::Entity_Death, "Entity_Death"},
                            std::pair{EntityMessageType::Entity_JumpFont, "Entity_JumpFont"}})
    Message::EntityMessageManager::AddListener(
        type, [&heard, &unit, name = std::string(name)](const std::shared_ptr<Message::MobaMessage>& msg) {
          // Only what is said about the pooled unit (the caster's own passive buffs speak of the caster).
          if (msg && msg->UnitID() == unit->unique_id) heard.push_back(name);
        });
  map().ForceDespawnUnit(unit);
  ASSERT_FALSE(unit->gameObject()->activeSelf()) << "pooled";
  // One frame lets anything still pending from the spawn and despawn arrive, and clearing
  // afterwards means that only messages caused by the late hits are counted.
  world.RunFrames(1);
  heard.clear();
  const float hp = unit->hp();
  // With zero hit points the comparison below could not tell an ignored wound from one clamped at
  // zero.
  ASSERT_GT(hp, 0);
  struct Case {
    const char* what;
    std::function<void()> hit;
  } cases[] = {
      {"a wound action", [&] { Character::ActionManager::Wound(unit, caster, -1e6f, nullptr, "", true); }},
      {"a life steal", [&] { unit->dataChange()->doWoundAction(-1e6f, caster); }},
      {"a skill hit",
       [&] { unit->dataChange()->doSkillWoundAction(caster, "1001", std::vector<std::string>{"101"}, 1); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.hit();
    // Gives effects that are not applied on the spot a chance to show before the checks.
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(unit->hp(), hp);
    EXPECT_TRUE(unit->isLive());
    // The streamed front() is evaluated only when the check fails, that is when the list has an
    // entry, so an empty list is never read.
    EXPECT_TRUE(heard.empty()) << heard.front();
  }
}

// The guard-death condition of a level asks the home queries: a spawned
// guard stands until it dies.
TEST_F(MapManagerSpawnTest, ASpawnedGuardIsItsSidesHomeUntilItDies) {
  // With no guard spawned a home already counts as destroyed, so a level using this condition must
  // spawn its guard before asking.
  EXPECT_TRUE(map().isEnemyHomeDestroyed());
  auto guard = map().SpawnGuard(Monster(1), engine::Vector3(), engine::Quaternion::identity);
  ASSERT_TRUE(guard) << world.log().Dump();
  EXPECT_EQ(guard->tag(), "Home");
  EXPECT_EQ(map().GetHome(TeamType::BL), guard);
  EXPECT_FALSE(map().isEnemyHomeDestroyed());
  EXPECT_TRUE(map().isOurHomeDestroyed()) << "the LM side has no guard";
  // Clearing the live flag is enough; the guard is neither despawned nor removed, so the query
  // looks at life and not just at presence.
  guard->set_isLive(false);
  EXPECT_TRUE(map().isEnemyHomeDestroyed());
}

TEST_F(MapManagerSpawnTest, TheBLPoolCountsTheLivingEnemies) {
  auto a = SpawnMonster(1);
  auto b = SpawnMonster(1);
  // An LM unit that must not be counted: three units are spawned, but the enemy count is 2.
  SpawnMonster(0);
  EXPECT_EQ(map().GetAllLivedEnemies(), 2);
  map().DespawnUnit(a);
  EXPECT_EQ(map().GetAllLivedEnemies(), 1);
  map().SingletonDestroy();
  // After tear-down the query answers 0 instead of needing a live pool root.
  EXPECT_EQ(map().GetAllLivedEnemies(), 0);
  EXPECT_FALSE(map().SpawnMonster(Monster(1), engine::Vector3(), engine::Quaternion::identity))
      << "no pool root: no unit";
  // Spawning without a registry fails silently, unlike bad parameters, which log an error.
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
}

TEST_F(MapManagerSpawnTest, MapPointQueriesReachTheScenesMapPoints) {
  ASSERT_TRUE(points);
  EXPECT_EQ(map().mapPoints(), points);
  // Compares each registry answer with the map points' own answer, so the test does not depend on
  // the sample scene's coordinates.
  for (TeamType side : {TeamType::LM, TeamType::BL, TeamType::Neutral}) {
    SCOPED_TRACE(static_cast<int>(side));
    EXPECT_EQ(map().GetSpawnPos(side, 1), points->GetSpawnPos(side, 1));
    EXPECT_EQ(map().GetGuidePoint(side, 1), points->GetGuidePoint(side, 1));
    EXPECT_EQ(map().GetGuidePoints(side), points->GetGuidePoints(side));
  }
  // Two empty answers would also compare equal in the loop above, so this proves that at least one
  // real point was returned.
  EXPECT_TRUE(map().GetSpawnPos(TeamType::LM, 1));
  // The fixture still holds the map points here, so the empty answers come from the registry
  // dropping its reference, not from the points being gone.
  map().SingletonDestroy();
  EXPECT_FALSE(map().GetSpawnPos(TeamType::LM, 1)) << "the registry forgets them at its tear-down";
  EXPECT_FALSE(map().GetGuidePoints(TeamType::LM));
}

TEST_F(MapManagerSpawnTest, EffectsLoadByResourceId) {
  // A bare object serves as parent, to show that the loaded view is attached to the transform it
  // was given.
  auto parent = engine::GameObject::Create("Bar")->transformRef();
  auto ui = map().SpawnUI("SampleMonster", parent);
  ASSERT_TRUE(ui) << world.log().Dump();
  EXPECT_EQ(ui->parent(), parent);
  // Uses the same template as the monsters, so the missing pool entry below is due to the way it
  // was loaded and not to the template.
  auto fx = map().SpawnEffect("SampleMonster", engine::Vector3(2, 0, 0), engine::Quaternion::identity);
  ASSERT_TRUE(fx);
  EXPECT_EQ(fx->position(), engine::Vector3(2, 0, 0));
  EXPECT_FALSE(map().poolRoot()->PoolOf(fx.raw(), TeamType::LM)) << "effects are not pooled";
  // Position and rotation may be left out; the resource id alone is enough.
  EXPECT_TRUE(map().SpawnEffect("SampleMonster"));
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
}

}  // namespace
}  // namespace OmbrelClient::Battle
