/*
 * Checks the parameter tables of target choice and the nearest-unit and nearest-point searches.
 * The table test needs only a client world; the search tests run on the sample battle, where the
 * fixture loads the scene, creates the team and map managers and registers each placed unit.
 * Positions are chosen so that a wrong filter, a wrong side or a counted height would change the
 * winner, and most expectations compare unit or point identity.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/MapManager.h"
#include "battle/MapPointIndex.h"
#include "battle/MapPoints.h"
#include "engine/pool/SpawnPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "resources/PoolRoot.h"
#include "skills/TargetSelectHelper.h"
#include "skills/TargetSelectParam.h"
#include "testsupport/ClientWorld.h"
#include "testsupport/SampleBattle.h"
#include "units/Entity.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Character {
namespace {

using Battle::MapManager;
using engine::Vector3;
using Unit = TargetSelectHelper::Unit;

// Covers the tables before and after the instance exists, then the lookups for present, null and
// absent keys.
TEST(TargetSelectParamTest, TheTablesHoldTheirParametersAndEmptyRates) {
  test::ClientWorld world;
  // Must come before the first Instance() call, which fills both tables; the accessors alone leave
  // them empty.
  EXPECT_TRUE(TargetSelectParam::_allParms().empty()) << "empty before the instance is made";
  EXPECT_TRUE(TargetSelectParam::_allRates().empty());
  const auto& param = TargetSelectParam::Instance();
  ASSERT_TRUE(param);
  EXPECT_EQ(TargetSelectParam::Instance(), param);
  EXPECT_EQ(TargetSelectParam::_allParms().size(), 10u) << "made once";

  // Priorities 4, 6 and 10 are stored with a null value while 0 and 11 are absent, and GetParam
  // must answer the same null kind for both groups.
  struct Case {
    int32_t priority;
    engine::Variant::Kind kind;
    double value;
  } cases[] = {{1, engine::Variant::Kind::Float, 0.05f}, {2, engine::Variant::Kind::Float, 0.2f},
               {3, engine::Variant::Kind::Float, 0.2f},  {4, engine::Variant::Kind::Null, 0},
               {5, engine::Variant::Kind::Int, 0},       {6, engine::Variant::Kind::Null, 0},
               {10, engine::Variant::Kind::Null, 0},     {11, engine::Variant::Kind::Null, 0},
               {0, engine::Variant::Kind::Null, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.priority);
    const engine::Variant v = param->GetParam(c.priority);
    EXPECT_EQ(v.kind(), c.kind);
    if (c.kind == engine::Variant::Kind::Float) {
      // The expected value went from float to double and is narrowed back here, which gives the
      // same float again, so 0.05f is compared with 0.05f.
      EXPECT_FLOAT_EQ(v.as<float>(), static_cast<float>(c.value));
    }
    if (c.kind == engine::Variant::Kind::Int) {
      EXPECT_EQ(v.as<int32_t>(), 0);
    }
  }

  const auto& rates = TargetSelectParam::_allRates();
  ASSERT_EQ(rates.size(), 7u);
  for (const auto& [priority, stages] : rates) {
    SCOPED_TRACE(priority);
    EXPECT_GE(priority, 1);
    EXPECT_LE(priority, 7);
    ASSERT_TRUE(stages);
    EXPECT_TRUE(stages->empty());
    for (int32_t stage : {0, 1, 2, 3}) EXPECT_FALSE(param->GetRateList(priority, stage));
  }
  // Priority 8 has a parameter but no rate entry, so this lookup misses on the first key, whereas
  // those in the loop miss on the stage.
  EXPECT_FALSE(param->GetRateList(8, 1));
  for (int32_t p = 1; p <= 10; ++p)
    for (TeamType team : {TeamType::LM, TeamType::BL, TeamType::Neutral})
      EXPECT_EQ(param->GetPossibility(static_cast<TargetPriority>(p), team), 100);
  EXPECT_EQ(*param->GetList({20, 2.3f}), (std::vector<float>{20, 2.3f}));
  EXPECT_TRUE(param->GetData({1}, {2}, {3})->empty());
}

// The sample battle's registry and map: towers are sample units tagged
// "Building"; the map's guide points are the scene's (three a side).
class TargetSelectHelperTest : public ::testing::Test {
 protected:
  // The scene is loaded before the managers are created, and the teardown destroys the managers in
  // reverse order. A failed assertion here keeps the test body from running, with the world's log
  // as the message.
  void SetUp() override {
    ASSERT_TRUE(sample.ok()) << world.log().Dump();
    sample.LoadScene();
    TeamManager::Instance()->SingletonCreate();
    MapManager::Instance()->SingletonCreate();
    prefab = engine::GameObject::CreateTemplate("Unit");
    prefab->AddComponent<Entity>();
  }
  void TearDown() override {
    MapManager::Instance()->SingletonDestroy();
    TeamManager::Instance()->SingletonDestroy();
  }
  // Spawns a unit from the side's pool and registers it on the map. Id, tag, side and position are
  // set before AddToMapEntity, so the registry receives a complete unit; the live flag comes last,
  // so a dead unit is one that was registered first and then switched off.
  Unit Place(TeamType team, const std::string& tag, Vector3 at, bool live = true) {
    auto pool = MapManager::Instance()->poolRoot()->GetPool(team);
    auto unit = pool->Spawn(prefab)->gameObject()->GetComponent<Entity>();
    unit->unique_id = MapManager::assign_id(team);
    unit->set_tag(tag);
    unit->set_teamType(static_cast<int32_t>(team));
    unit->transform()->set_position(at);
    MapManager::Instance()->AddToMapEntity(unit);
    unit->set_isLive(live);
    return unit;
  }
  static EntityListRef List(std::vector<Unit> units) { return std::make_shared<EntityList>(std::move(units)); }

  // The order of the members matters: the sample battle takes the world by reference, so it must
  // be built after the world and destroyed before it.
  test::ClientWorld world;
  test::SampleBattle sample{world};
  engine::Ref<engine::GameObject> prefab;
};

// Every tower is measured from a hero at the origin: the dead one is 1 away, a and b are 3 away,
// and far is 9 away.
TEST_F(TargetSelectHelperTest, TheNearestLiveTowerWinsAndTheFirstOfEquallyNearOnes) {
  auto self = Place(TeamType::LM, "Hero", {0, 0, 0});
  auto nearDead = Place(TeamType::BL, "Building", {1, 0, 0}, false);
  auto a = Place(TeamType::BL, "Building", {0, 5, 3});  // height does not count: 3 away
  auto b = Place(TeamType::BL, "Building", {-3, 0, 0});
  auto far = Place(TeamType::BL, "Building", {9, 0, 0});
  struct Case {
    const char* name;
    EntityListRef towers;
    Unit want;
  } cases[] = {
      {"no list", nullptr, nullptr},
      {"an empty list", List({}), nullptr},
      {"only dead towers", List({nearDead}), nullptr},
      {"a dead nearer one is skipped", List({far, nearDead, b}), b},
      {"equally near: the earlier", List({far, a, b}), a},
      {"equally near, the other order", List({b, a}), b},
      {"a missing entry is skipped", List({Unit(), far}), far},
  };
  // In the case with far, a and b, the best goes from 9 to 3 at a, and b's equal 3 does not
  // replace it. Were height counted, a would be about 5.8 away and b would win, so this case also
  // proves that distance is taken on the ground.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TargetSelectHelper::GetNearestTowerOfCustom(self, c.towers), c.want);
  }
  // The search starts from a best of 999999 and needs a strictly smaller distance, so a live tower
  // 10000000 away still yields null.
  EXPECT_FALSE(TargetSelectHelper::GetNearestTowerOfCustom(self, List({Place(TeamType::BL, "Building", {1e7f, 0, 0})})))
      << "999999 or farther is never chosen";
}

// Enemy towers of a unit: BL for an LM unit, LM for every other side; a
// target's towers are those of its own side.
TEST_F(TargetSelectHelperTest, TowersOfTheSidesAreLookedUpInTheRegistry) {
  // From the origin the LM monster is 1 away, the home 2 and the LM tower 5. The monster would win
  // if tags were ignored, and the tower would win if homes were left out.
  auto lmTower = Place(TeamType::LM, "Building", {-5, 0, 0});
  auto lmHome = Place(TeamType::LM, "Home", {-2, 0, 0});
  auto blTower = Place(TeamType::BL, "Building", {5, 0, 0});
  Place(TeamType::LM, "Monster", {-1, 0, 0});
  auto lm = Place(TeamType::LM, "Hero", {0, 0, 0});
  auto bl = Place(TeamType::BL, "Hero", {0, 0, 0});
  auto neutral = Place(TeamType::Neutral, "Monster", {0, 0, 0});
  EXPECT_EQ(TargetSelectHelper::GetNearestEnemyTowerOfSelf(lm), blTower);
  EXPECT_EQ(TargetSelectHelper::GetNearestEnemyTowerOfSelf(bl), lmHome) << "homes are buildings too";
  // A neutral unit takes the same branch as a BL one, so it gets the LM buildings.
  EXPECT_EQ(TargetSelectHelper::GetNearestEnemyTowerOfSelf(neutral), lmHome);
  EXPECT_EQ(TargetSelectHelper::GetNearestEnemyTowerOfTarget(bl), blTower);
  EXPECT_EQ(TargetSelectHelper::GetNearestEnemyTowerOfTarget(lm), lmHome);
  // With the home no longer live, the same query must move on from the building 2 away to the
  // tower 5 away.
  lmHome->set_isLive(false);
  EXPECT_EQ(TargetSelectHelper::GetNearestEnemyTowerOfTarget(lm), lmTower);
  EXPECT_FALSE(TargetSelectHelper::GetNearestEnemyTowerOfTarget(neutral)) << "no neutral towers";
  // A null unit has no side to look up, and the expected answer is null, not a tower of some
  // default side.
  EXPECT_FALSE(TargetSelectHelper::GetNearestEnemyTowerOfSelf(Unit()));
}

// The nearest guide point of the unit's side by number; the number equal to
// the count of points gives no point.
TEST_F(TargetSelectHelperTest, TheNearestGuidePointOfTheSide) {
  auto points = MapManager::Instance()->GetGuidePoints(TeamType::LM);
  ASSERT_TRUE(points);
  ASSERT_EQ(points->Count(), 3u);
  EXPECT_EQ(TargetSelectHelper::GetNearestTransOfTarget(Place(TeamType::LM, "Hero", {}), nullptr), -1);
  for (const auto& [key, point] : *points) {
    SCOPED_TRACE(key);
    // The unit stands 0.1 from its point on the ground; the 3 units of height must not influence
    // which point is chosen.
    auto unit = Place(TeamType::LM, "Hero", point->position() + Vector3{0.1f, 3, 0});
    EXPECT_EQ(TargetSelectHelper::GetNearestTransOfTarget(unit, points), key);
    EXPECT_EQ(TargetSelectHelper::GetNearestGuidePointIdx(unit), key);
    // With three points, a nearest number of 3 is still reported by the two number searches, but
    // the lookup of the point itself answers null for it.
    if (key == 3)
      EXPECT_FALSE(TargetSelectHelper::GetNearestGuidePoint(unit)) << "the number equal to the count";
    else
      EXPECT_EQ(TargetSelectHelper::GetNearestGuidePoint(unit), point);
  }
  auto bl = MapManager::Instance()->GetGuidePoints(TeamType::BL);
  ASSERT_TRUE(bl && !bl->empty());
  // Standing exactly on the first BL point gives a distance of 0, which no other point can beat.
  // The expectation relies on that point's number differing from the number of BL points.
  auto blUnit = Place(TeamType::BL, "Hero", bl->First()->position());
  EXPECT_EQ(TargetSelectHelper::GetNearestGuidePoint(blUnit), bl->Find(bl->Entries().front().first));
  // An index that exists but holds no points leaves the search without a candidate, which gives
  // the same -1 as the null index above.
  EXPECT_EQ(TargetSelectHelper::GetNearestTransOfTarget(blUnit, std::make_shared<Battle::MapPointIndex>()), -1);
}

}  // namespace
}  // namespace OmbrelClient::Character
