/*
 * Exercises the pool root on an object instantiated from a template inside a test world, so the
 * pools come from waking and not from a direct call. The tests check the pools' names and order,
 * the fallback to the resource pool, the reuse of instances and the search for the pool that holds
 * one. One test also puts a spawner and resource handles on top of the resource pool. Where
 * objects are destroyed, a frame is run before the result is checked.
 */
#include "resources/PoolRoot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/pool/PoolManager.h"
#include "engine/scene/Objects.h"
#include "engine/test/World.h"
#include "resources/Registration.h"
#include "resources/ResourceSpawner.h"

namespace OmbrelClient::Resource {
namespace {

using Character::TeamType;

class PoolRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterResourcesTypes();
    auto tpl = engine::GameObject::CreateTemplate("SpawnerPool");
    tpl->AddComponent<PoolRoot>();
    // The component wakes on this instance, so the four pools exist before a test body starts.
    rootObject = engine::Instantiate(tpl);
    root = rootObject->GetComponent<PoolRoot>();
    unit = engine::GameObject::CreateTemplate("Unit");
  }
  // Declared first and therefore destroyed last, after the references below have been let go.
  engine::test::World world;
  engine::Ref<engine::GameObject> rootObject;
  engine::Ref<PoolRoot> root;
  engine::Ref<engine::GameObject> unit;
};

TEST_F(PoolRootTest, WakingMakesFourNamedChildPoolsInOrder) {
  ASSERT_TRUE(root);
  auto* t = rootObject->transform();
  ASSERT_EQ(t->childCount(), 4);
  std::vector<std::string> names;
  for (int i = 0; i < 4; ++i) names.push_back(t->GetChild(i)->gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"LM", "BL", "NE", "Res"}));
  for (auto& n : names) EXPECT_TRUE(engine::pool::PoolManager::Contains(n)) << n;
  EXPECT_EQ(root->GetPool(TeamType::LM), engine::pool::PoolManager::Get("LM"));
  EXPECT_EQ(root->GetPool(TeamType::Neutral), engine::pool::PoolManager::Get("NE"));
}

TEST_F(PoolRootTest, UnknownSidesAndGonePoolsFallBackToTheResourcePool) {
  auto res = root->GetResourcePool();
  EXPECT_EQ(root->GetPool(TeamType::None), res);
  // A value outside the map's keys, as opposed to None, which is a named side.
  EXPECT_EQ(root->GetPool(static_cast<TeamType>(7)), res);
  // The map entry stays behind with a dead reference, which GetPool must notice by itself.
  engine::Destroy(root->GetPool(TeamType::BL)->gameObjectRef());
  world.RunFrames(1);
  EXPECT_EQ(root->GetPool(TeamType::BL), res);
  EXPECT_NE(root->GetPool(TeamType::LM), res);
}

TEST_F(PoolRootTest, SideUnitsAreReusedAndTheRootTakesItsPoolsAlong) {
  auto lm = root->GetPool(TeamType::LM);
  auto a = lm->Spawn(unit);
  lm->Despawn(a);
  EXPECT_EQ(lm->Spawn(unit), a);
  EXPECT_EQ(root->GetPool(TeamType::BL)->Count(), 0) << "each side keeps its own instances";

  engine::Destroy(rootObject);
  world.RunFrames(1);
  // The reference held here reads false although nobody reset it, because the pool went with its
  // root.
  EXPECT_FALSE(lm);
  EXPECT_TRUE(engine::pool::PoolManager::Names().empty());
}

TEST_F(PoolRootTest, HandlesReleaseOnceAndNotAfterShutdown) {
  auto res = root->GetResourcePool();
  auto spawner = std::make_shared<ResourceSpawner>(root);
  EXPECT_FALSE(spawner->SpawnResource("1001", Callback<>()));
  // Spawned under a foreign parent, so that the parent check below proves the release moved it
  // back.
  auto a = res->Spawn(unit, engine::GameObject::Create("elsewhere")->transform());
  auto handle = std::make_shared<ResourceHandle>("1001", a, spawner, true, false);
  EXPECT_EQ(handle->Raw(), a);

  // Both pointers share one handle. SafeRelease clears only the pointer it is given, so "handle"
  // stays non-null and shows the released state.
  auto copy = handle;
  ResourceHandle::SafeRelease(copy);
  EXPECT_FALSE(copy);
  EXPECT_FALSE(handle->IsVaid);
  EXPECT_FALSE(handle->Raw());
  EXPECT_FALSE(res->IsSpawned(a.raw()));
  EXPECT_EQ(a->parent().raw(), res->transform()) << "kept under the resource pool";
  EXPECT_EQ(res->GetPrefabPool(unit)->despawnedCount(), 1);
  handle->Release();
  EXPECT_EQ(res->GetPrefabPool(unit)->despawnedCount(), 1) << "a second release despawns nothing";
  EXPECT_EQ(world.log().ErrorCount(), 0u);

  auto b = res->Spawn(unit);
  auto later = std::make_shared<ResourceHandle>("1002", b, spawner, true, false);
  spawner->Shutdown();
  // The handle becomes invalid at once, without the five seconds passing.
  later->DelayRelease(5.0f);
  EXPECT_FALSE(later->IsVaid);
  EXPECT_TRUE(res->IsSpawned(b.raw())) << "a shut-down spawner despawns nothing";
}

// An instance goes back to the pool that spawned it, whichever side it is filed under.
TEST_F(PoolRootTest, TheSpawningPoolIsFoundForAnInstance) {
  auto bl = root->GetPool(TeamType::BL);
  auto res = root->GetResourcePool();
  auto fromBl = bl->Spawn(unit);
  auto fromRes = res->Spawn(unit);
  struct Case {
    const char* what;
    engine::Ref<engine::Transform> instance;
    // The side passed to PoolOf; in the second and third case it differs from the pool that holds
    // the instance.
    TeamType asked;
    engine::Ref<engine::pool::SpawnPool> pool;
  } cases[] = {{"own side", fromBl, TeamType::BL, bl},
               {"another side", fromBl, TeamType::LM, bl},
               {"resource pool", fromRes, TeamType::LM, res},
               {"not spawned", unit->transformRef(), TeamType::LM, nullptr}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(root->PoolOf(c.instance.raw(), c.asked), c.pool);
  }
  bl->Despawn(fromBl);
  EXPECT_FALSE(root->PoolOf(fromBl.raw(), TeamType::BL)) << "a kept instance is no longer spawned";
  EXPECT_FALSE(root->PoolOf(nullptr, TeamType::BL));
}

}  // namespace
}  // namespace OmbrelClient::Resource
