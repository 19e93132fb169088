/*
 * Drives a spawn pool through its public calls in a simulated world that steps 0.1 s a frame, so
 * timed despawns and culling passes can be checked on exact frames. The fixture builds a template
 * whose component journals the pool's messages, and an object "LM" that carries the pool. Tests
 * spawn, despawn and run frames, then compare the journal, the prefab pool's counts and the
 * world's error log. Instances reach the journal through a static pointer that SetUp sets and
 * TearDown clears.
 */
#include "engine/pool/SpawnPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/pool/PoolManager.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/Objects.h"
#include "engine/test/World.h"

namespace engine::pool {
namespace {

// Journals the pool callbacks as "label:Callback@frame".
class PooledUnit : public Behaviour {
 public:
  // Static because the pool makes the instances itself, so no test could hand one its journal
  // before the first OnSpawned. Null makes Note do nothing.
  static inline std::vector<std::string>* journal = nullptr;
  std::string label = "unit";
  // The pool passed with the latest OnSpawned; it stays set after a despawn.
  Ref<SpawnPool> lastPool;

  void Note(const std::string& what) {
    // With label "a" in frame 7, a despawn is noted as "a:OnDespawned@7".
    if (journal) journal->push_back(label + ":" + what + "@" + std::to_string(FrameLoop::Current()->frameCount()));
  }
  void OnSpawned(const Variant& pool) {
    lastPool = pool.as<Ref<Object>>().As<SpawnPool>();
    Note("OnSpawned");
  }
  void OnDespawned(const Variant&) { Note("OnDespawned"); }
};

class SpawnPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both component types are registered before the template and the pool object receive them;
    // the pool's messages are sent by name, so the names below must match the pool's exactly.
    SpawnPool::RegisterTypes();
    TypeRegistry::Class<PooledUnit, Behaviour>("engine.pool.test.PooledUnit")
        .Field("label", &PooledUnit::label)
        .Message("OnSpawned", &PooledUnit::OnSpawned)
        .Message("OnDespawned", &PooledUnit::OnDespawned);
    PooledUnit::journal = &journal;
    prefab = GameObject::CreateTemplate("Unit");
    prefab->AddComponent<PooledUnit>();
    poolObject = GameObject::Create("LM");
    // The object is active and poolName is empty, so the pool wakes here and registers as "LM".
    pool = poolObject->AddComponent<SpawnPool>();
  }
  void TearDown() override { PooledUnit::journal = nullptr; }
  int frame() const { return FrameLoop::Current()->frameCount(); }
  // Uses the frame at the time of the call, so it matches only entries noted in the current frame,
  // by instances that kept the default label.
  std::string At(const std::string& what) const { return "unit:" + what + "@" + std::to_string(frame()); }

  // Declared first, so it is built before the refs below and destroyed after them.
  test::World world{0.1};
  std::vector<std::string> journal;
  Ref<GameObject> prefab;
  Ref<GameObject> poolObject;
  Ref<SpawnPool> pool;
};

TEST_F(SpawnPoolTest, DespawnedInstanceIsKeptInactiveAndReusedBySpawn) {
  auto first = pool->Spawn(prefab, Vector3(1, 2, 3), Quaternion::identity);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_EQ(first->position(), Vector3(1, 2, 3));
  EXPECT_EQ(first->parent().raw(), pool->group());
  EXPECT_EQ(first->gameObject()->GetComponent<PooledUnit>()->lastPool, pool) << "the callback names the pool";
  EXPECT_EQ(pool->Count(), 1);

  pool->Despawn(first);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_FALSE(pool->IsSpawned(first.raw()));
  auto prefabPool = pool->GetPrefabPool(prefab);
  ASSERT_TRUE(prefabPool);
  EXPECT_EQ(prefabPool->spawnedCount(), 0);
  EXPECT_EQ(prefabPool->despawnedCount(), 1);

  auto other = GameObject::Create("holder");
  // Another place and parent than the first time, so values left over from the first life would
  // show.
  auto again = pool->Spawn(prefab, Vector3(4, 5, 6), Quaternion::identity, other->transform());
  EXPECT_EQ(again, first) << "the kept instance comes back, no new one is made";
  EXPECT_TRUE(again->gameObject()->activeSelf());
  EXPECT_EQ(again->parent().raw(), other->transform());
  EXPECT_EQ(again->position(), Vector3(4, 5, 6));
  EXPECT_EQ(prefabPool->totalCount(), 1);
  // No frame ran since the first Spawn, so the three entries carry the same frame number.
  EXPECT_EQ(journal, (std::vector<std::string>{At("OnSpawned"), At("OnDespawned"), At("OnSpawned")}));
}

TEST_F(SpawnPoolTest, PreloadedInstancesAreTakenBeforeNewOnesAreMade) {
  auto prefabPool = std::make_shared<PrefabPool>(prefab);
  prefabPool->preloadAmount = 3;
  ASSERT_TRUE(pool->CreatePrefabPool(prefabPool));
  EXPECT_EQ(prefabPool->despawnedCount(), 3);
  for (auto& t : prefabPool->despawned()) EXPECT_FALSE(t->gameObject()->activeSelf());
  EXPECT_TRUE(journal.empty()) << "preloading spawns nothing";

  std::vector<Ref<Transform>> spawned;
  // The first three calls empty the kept list, the fourth has to make an instance: 3 + 1 = 4.
  for (int i = 0; i < 4; ++i) spawned.push_back(pool->Spawn(prefab));
  EXPECT_EQ(spawned[0], prefabPool->spawned()[0]);
  EXPECT_EQ(prefabPool->totalCount(), 4) << "three preloaded, one made when the pool ran dry";
  EXPECT_EQ(prefabPool->despawnedCount(), 0);

  // A second pool object for the same template is refused; the same object handed over again is
  // not an error.
  EXPECT_FALSE(pool->CreatePrefabPool(std::make_shared<PrefabPool>(prefab))) << "one pool per template";
  EXPECT_EQ(world.log().Count("already has a prefab pool", static_cast<int>(LogType::Error)), 1u);
}

TEST_F(SpawnPoolTest, DelayedDespawnFallsOnTheExactFrameAndAnEarlierDespawnCancelsIt) {
  auto a = pool->Spawn(prefab);
  // Changes this instance only; the template keeps "unit".
  a->gameObject()->GetComponent<PooledUnit>()->label = "a";
  auto b = pool->Spawn(prefab);
  b->gameObject()->GetComponent<PooledUnit>()->label = "b";
  const int start = frame();
  pool->Despawn(a, 0.3f);
  pool->Despawn(b, 0.3f);
  // b goes at once and comes back: its old wait must not end its new life.
  pool->Despawn(b);
  // b is the only kept instance, so Spawn must return it.
  EXPECT_EQ(pool->Spawn(prefab), b);
  // Drops the entries of the set-up, b's early despawn included, so that only the timed despawn is
  // left to compare.
  journal.clear();

  world.RunFrames(2);
  EXPECT_TRUE(pool->IsSpawned(a.raw())) << "0.2 s of 0.3 s";
  world.RunFrames(1);
  EXPECT_FALSE(pool->IsSpawned(a.raw()));
  EXPECT_EQ(journal, (std::vector<std::string>{"a:OnDespawned@" + std::to_string(start + 3)}));
  // Runs well past the moment b's cancelled wait would have ended.
  world.RunFrames(5);
  EXPECT_TRUE(pool->IsSpawned(b.raw()));
}

TEST_F(SpawnPoolTest, CullingDestroysKeptInstancesAboveTheLimitAfterEachDelay) {
  auto prefabPool = std::make_shared<PrefabPool>(prefab);
  prefabPool->preloadAmount = 0;
  prefabPool->cullDespawned = true;
  prefabPool->cullAbove = 1;
  prefabPool->cullDelay = 0.2f;
  prefabPool->cullMaxPerPass = 2;
  ASSERT_TRUE(pool->CreatePrefabPool(prefabPool));
  std::vector<Ref<Transform>> spawned;
  // Spawns six before despawning any; despawning inside this loop would reuse one instance and
  // leave only one kept.
  for (int i = 0; i < 6; ++i) spawned.push_back(pool->Spawn(prefab));
  for (auto& t : spawned) pool->Despawn(t);
  ASSERT_EQ(prefabPool->despawnedCount(), 6);

  // Frames to run, then the kept count expected. From 6 kept, the count is 6 at 0.1 s, 4 at 0.2 s,
  // 4 at 0.3 s, 2 at 0.4 s and 1 at 0.6 s; it is still 1 at 1.0 s, since culling stops at
  // cullAbove.
  struct Step {
    int frames;
    int kept;
  };
  // Passes at 0.2 s and 0.4 s take two each; the third, at 0.6 s, the last one above the limit.
  for (Step s : {Step{1, 6}, Step{1, 4}, Step{1, 4}, Step{1, 2}, Step{2, 1}, Step{4, 1}}) {
    world.RunFrames(s.frames);
    SCOPED_TRACE("frame " + std::to_string(frame()));
    EXPECT_EQ(prefabPool->despawnedCount(), s.kept);
  }
  // Despawned in the order 0 to 5, so index 0 was kept longest; a ref to a destroyed instance
  // tests false.
  EXPECT_FALSE(spawned[0]) << "the longest kept goes first";
  EXPECT_TRUE(spawned[5]);
  EXPECT_EQ(pool->Spawn(prefab), spawned[5]);
}

TEST_F(SpawnPoolTest, PoolsAreKnownByNameWhileTheyLive) {
  EXPECT_EQ(PoolManager::Get("LM"), pool);
  auto named = GameObject::Create("obj");
  // Inactive while the component is added, so the pool wakes only after poolName is set; otherwise
  // it would register as "obj".
  named->SetActive(false);
  auto res = named->AddComponent<SpawnPool>();
  res->poolName = "Res";
  named->SetActive(true);
  EXPECT_EQ(PoolManager::Get("Res"), res) << "a set poolName wins over the object name";
  EXPECT_FALSE(PoolManager::Contains("obj"));

  Destroy(poolObject);
  // Gives the destruction a frame to take effect, and with it the pool's leaving of PoolManager.
  world.RunFrames(1);
  EXPECT_FALSE(PoolManager::Contains("LM"));
  EXPECT_EQ(PoolManager::Names(), (std::vector<std::string>{"Res"}));
}

TEST_F(SpawnPoolTest, ForeignOrDestroyedInstancesAreRefused) {
  auto stranger = GameObject::Create("stranger");
  pool->Despawn(stranger->transformRef());
  EXPECT_EQ(world.log().Count("was not spawned by this pool", static_cast<int>(LogType::Error)), 1u);
  EXPECT_TRUE(stranger->activeSelf());

  auto a = pool->Spawn(prefab);
  pool->Despawn(a);
  pool->Despawn(a);
  // Counts over the whole test: one entry from the stranger, one from the second Despawn of a.
  EXPECT_EQ(world.log().Count("was not spawned by this pool"), 2u) << "a kept instance is not despawned twice";
  EXPECT_EQ(pool->GetPrefabPool(prefab)->despawnedCount(), 1);

  // Destroyed without telling the pool, which still has it on its kept list and must skip it at
  // the next Spawn.
  DestroyImmediate(a->gameObjectRef());
  auto fresh = pool->Spawn(prefab);
  EXPECT_TRUE(fresh);
  EXPECT_NE(fresh.raw(), a.raw()) << "a destroyed kept instance is not handed out";
  EXPECT_EQ(pool->GetPrefabPool(prefab)->totalCount(), 1);
  EXPECT_FALSE(pool->Spawn(Ref<GameObject>()));
}

// Raising a held pool's preload and handing it over again makes the missing
// instances only; kept and spawned ones count.
TEST_F(SpawnPoolTest, AHeldPoolHandedOverAgainIsToppedUpToItsPreload) {
  auto prefabPool = std::make_shared<PrefabPool>(prefab);
  prefabPool->preloadAmount = 2;
  ASSERT_TRUE(pool->CreatePrefabPool(prefabPool));
  auto spawned = pool->Spawn(prefab);
  // One spawned and one kept make 2; raised to 4, two more are made, which gives 3 kept.
  prefabPool->preloadAmount = 4;
  EXPECT_TRUE(pool->CreatePrefabPool(prefabPool));
  EXPECT_EQ(prefabPool->spawnedCount(), 1);
  EXPECT_EQ(prefabPool->despawnedCount(), 3);
  EXPECT_EQ(world.log().ErrorCount(), 0u);
  EXPECT_EQ(pool->prefabPools().size(), 1u);

  // Leaves 3 live instances, so the next hand-over makes exactly one.
  DestroyImmediate(prefabPool->despawned().front()->gameObjectRef());
  EXPECT_TRUE(pool->CreatePrefabPool(prefabPool));
  EXPECT_EQ(prefabPool->totalCount(), 4) << "a destroyed kept instance is made again";
}

}  // namespace
}  // namespace engine::pool
