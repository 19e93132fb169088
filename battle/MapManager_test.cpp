#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "battle/MapManager.h"
#include "core/tasks/TaskManager.h"
#include "engine/pool/SpawnPool.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "resources/PoolRoot.h"
#include "testsupport/ClientWorld.h"
#include "units/Entity.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Battle {
namespace {

using Character::Entity;
using Character::TargetTag;
using Character::TeamType;
using Unit = MapManager::Unit;

// The registry set up as a battle's start routine does, with units taken
// from the side pools as spawning does.
class MapManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
    Character::TeamManager::Instance()->SingletonCreate();
    map().SingletonCreate();
    prefab = engine::GameObject::CreateTemplate("Unit");
    prefab->AddComponent<Entity>();
  }
  void TearDown() override { Character::TeamManager::Instance()->SingletonDestroy(); }

  static MapManager& map() { return *MapManager::Instance(); }
  engine::Ref<engine::pool::SpawnPool> Pool(TeamType team) { return map().poolRoot()->GetPool(team); }

  Unit Spawn(TeamType team, const std::string& tag, bool reuse = false) {
    auto unit = Pool(team)->Spawn(prefab)->gameObject()->GetComponent<Entity>();
    unit->unique_id = MapManager::assign_id(team);
    unit->set_tag(tag);
    unit->set_teamType(static_cast<int32_t>(team));
    unit->NeedRecycle = reuse;
    map().AddToMapEntity(unit);
    unit->UnitInit();
    unit->UnitStart();
    return unit;
  }
  static bool Listed(const Character::EntityListRef& list, const Unit& u) {
    return list && std::find(list->begin(), list->end(), u) != list->end();
  }
  bool InSide(const Unit& u) {
    return Listed(map().GetMapEntity(static_cast<TeamType>(u->teamType()), TargetTag::All, false), u);
  }

  test::ClientWorld world;
  engine::Ref<engine::GameObject> prefab;
};

TEST_F(MapManagerTest, IdsStepByThreePerSide) {
  struct Case {
    TeamType team;
    int32_t id;
  } cases[] = {{TeamType::LM, 3}, {TeamType::LM, 6}, {TeamType::BL, 4}, {TeamType::LM, 9},
               {TeamType::Neutral, 5}, {TeamType::None, 0}, {TeamType::BL, 7}};
  for (auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.team));
    EXPECT_EQ(MapManager::assign_id(c.team), c.id);
  }
}

TEST_F(MapManagerTest, APlayerIsCountedAsAHeroAndListedUnderEachOfItsTags) {
  auto monster = Spawn(TeamType::LM, "Monster");
  auto player = Spawn(TeamType::LM, "Player");
  struct Case {
    TargetTag tag;
    bool listed;
  } cases[] = {{TargetTag::Player, true},          {TargetTag::Hero, true}, {TargetTag::HeroAndMonster, true},
               {TargetTag::All, true},             {TargetTag::Monster, false}, {TargetTag::Building, false}};
  for (auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.tag));
    EXPECT_EQ(Listed(map().GetMapEntity(TeamType::LM, c.tag, true), player), c.listed);
  }
  EXPECT_FALSE(map().GetMapEntity(TeamType::BL, TargetTag::All, true)) << "no list for a side without units";
  EXPECT_EQ(map().GetTargetCount(TeamType::LM, TargetTag::Hero), 1);
  EXPECT_EQ(map().GetTargetCount(TeamType::LM, TargetTag::HeroAndMonster), 2);
  EXPECT_EQ(map().GetPlayer(), player);
  EXPECT_EQ(map().GetUnit(player->unique_id), player);
  EXPECT_FALSE(map().GetUnit(99));
  player->set_tag("Hero");
  EXPECT_EQ(map().GetPlayer(), player) << "cached until the registry is cleared";
  map().ClearAllMapEntity();
  EXPECT_FALSE(map().GetPlayer());
  EXPECT_FALSE(map().GetUnit(monster->unique_id));
}

TEST_F(MapManagerTest, ADespawnedUnitLeavesItsSideAndStaysFoundById) {
  auto unit = Spawn(TeamType::BL, "Monster");
  map().DespawnUnit(unit);
  EXPECT_FALSE(InSide(unit));
  EXPECT_EQ(map().GetTargetCount(TeamType::BL, TargetTag::Monster), 0);
  EXPECT_EQ(map().GetUnit(unit->unique_id), unit);
  EXPECT_TRUE(Listed(map().GetMapEntity(TeamType::None, TargetTag::Monster, false), unit));
  EXPECT_FALSE(unit->gameObject()->activeSelf());
  EXPECT_EQ(map().GetAllLivedEnemies(), 0);
}

// The pooled unit leaves its side at once and its object goes back to the
// pool when the delay has passed; the unit spawned for reuse stays on its
// side until then and is parked (stopped, inactive, kept by id).
TEST_F(MapManagerTest, DelayedDespawnsFallOnTheFrameTheDelayEnds) {
  auto pooled = Spawn(TeamType::BL, "Monster");
  auto reused = Spawn(TeamType::BL, "Monster", true);
  world.RunFrames(1);
  const int start = engine::Time::frameCount();
  map().DespawnUnit(pooled, 2.0f);
  map().DespawnUnit(reused, 2.0f);
  EXPECT_FALSE(InSide(pooled));
  EXPECT_TRUE(InSide(reused));
  std::vector<std::string> journal;
  for (int i = 0; i < 70; ++i) {
    const bool pooledActive = pooled->gameObject()->activeSelf(), reusedActive = reused->gameObject()->activeSelf();
    world.RunFrames(1);
    const std::string at = "@" + std::to_string(engine::Time::frameCount() - start);
    if (pooledActive && !pooled->gameObject()->activeSelf()) journal.push_back("pooled:Despawned" + at);
    if (reusedActive && !reused->gameObject()->activeSelf()) journal.push_back("reused:Parked" + at);
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"pooled:Despawned@60", "reused:Parked@61"}));
  EXPECT_FALSE(InSide(reused));
  EXPECT_EQ(map().GetRecycledUnit(reused->unique_id), reused);
  EXPECT_FALSE(reused->isCreate()) << "stopped";
}

TEST_F(MapManagerTest, RespawningWakesOnlyParkedUnits) {
  EXPECT_FALSE(map().RespawnUnit(42));
  EXPECT_EQ(world.log().Count("RespawnUnit: Entity not recycled #42"), 1u);
  auto unit = Spawn(TeamType::LM, "Hero", true);
  map().DespawnUnit(unit);
  ASSERT_EQ(map().GetRecycledUnit(unit->unique_id), unit);
  EXPECT_EQ(map().RespawnUnit(unit->unique_id), unit);
  EXPECT_TRUE(unit->gameObject()->activeSelf());
  EXPECT_TRUE(unit->isCreate());
  EXPECT_TRUE(InSide(unit));
  EXPECT_FALSE(map().GetRecycledUnit(unit->unique_id));
}

TEST_F(MapManagerTest, TearDownPoolsEveryUnitAndClearsTheRegistry) {
  auto hero = Spawn(TeamType::LM, "Hero");
  auto parked = Spawn(TeamType::BL, "Monster", true);
  map().DespawnUnit(parked);
  map().SingletonDestroy();
  EXPECT_FALSE(map().IsInitMap());
  EXPECT_FALSE(map().GetUnit(hero->unique_id));
  EXPECT_FALSE(map().GetRecycledUnit(parked->unique_id));
  EXPECT_FALSE(parked->NeedRecycle);
  world.RunFrames(1);
  EXPECT_FALSE(hero) << "the pools went with the pool object, units and all";
}

}  // namespace
}  // namespace OmbrelClient::Battle
