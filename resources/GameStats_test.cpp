/*
 * Checks the statistics through their public hooks and the exact report text, and the GUI through
 * simulated clicks and frames. Each test gets a new fixture with its own World, and the first one
 * relies on finding the tables empty. Expected fragments span neighbouring lines, so they prove
 * the order of rows as well as their numbers.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "engine/base/TypeName.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/GUI.h"
#include "engine/scene/GameObject.h"
#include "engine/test/World.h"
#include "resources/GameStats.h"
#include "resources/ResourceSpawner.h"

namespace OmbrelClient::Resource {
namespace {

// Empty types serve here, because the hooks use just the type's name.
struct MoveAction {};
struct CastAction {};

// Listed in the order Report writes them. Entries 1 and 2 also serve as anchors: a row expected
// right after its head proves it is the first of its section.
const char* kHeads[] = {
    "\n\n=================> actions created(countCreated/countDestroyed):\n",
    "\n\n=================> effects spawned(poolSpawn/rawSpawn):\n",
    "\n\n=================> effects despawned(despawn):\n",
    "\n\n=================> effects managed by handle (AllSpawn/despawn):\n",
    "\n\n=================> prefab pool:\n",
    "\n\n=================> res stats:\n",
};

class GameStatsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::pool::SpawnPool::RegisterTypes(); }
  engine::test::World world;
};

TEST_F(GameStatsTest, AnEmptyReportHoldsTheSixHeadsAndZeroTotals) {
  std::string expected;
  for (const char* h : kHeads) expected += h;
  expected += "load: 0 instantiate: 0 destroy: 0\n";
  EXPECT_EQ(GameStats::Report(), expected);
  // The filter on the error level shows that the report was logged once and as an error entry.
  EXPECT_EQ(world.log().Count("=================> prefab pool:", static_cast<int>(engine::LogType::Error)), 1u);
}

TEST_F(GameStatsTest, SectionsSortByTheirCountLargestFirst) {
  GameStats::On_CreateAction(typeid(MoveAction));
  GameStats::On_CreateAction(typeid(CastAction));
  GameStats::On_CreateAction(typeid(CastAction));
  GameStats::On_DestroyAction(typeid(CastAction));
  // fx1 comes before fx2 both in time and in key order, so fx2 heading its section can come just
  // from its larger count of 2.
  GameStats::On_SpawnEffect("fx1", true, {});
  GameStats::On_SpawnEffect("fx2", false, {});
  GameStats::On_SpawnEffect("fx2", true, {});
  GameStats::On_DespawnEffect("fx1", {});
  GameStats::On_ResLoad("a/b");
  GameStats::On_ResLoad("c/d");
  GameStats::On_ResLoad("c/d");
  // Tree_1, Tree_2 and Tree fall into one row with 3 instances, while Rock_big_3 loses just its
  // last part and gets a row of its own.
  auto tree1 = engine::GameObject::Create("Tree_1");
  auto tree2 = engine::GameObject::Create("Tree_2");
  auto tree = engine::GameObject::Create("Tree");
  auto rock = engine::GameObject::Create("Rock_big_3");
  for (auto& o : {tree1, tree2, tree, rock}) GameStats::On_ResInstantiate(o, {});
  GameStats::On_ResDestroy(rock);
  GameStats::On_ResInstantiate({}, {});  // a gone source counts nothing

  const std::string r = GameStats::Report();
  const std::string cast = engine::FullTypeName(typeid(CastAction));
  const std::string move = engine::FullTypeName(typeid(MoveAction));
  EXPECT_NE(r.find(cast + "=>2/1\n" + move + "=>1/0\n"), std::string::npos) << r;
  EXPECT_NE(r.find(kHeads[1] + std::string("fx2=>1/1\nfx1=>1/0\n")), std::string::npos) << r;
  EXPECT_NE(r.find(kHeads[2] + std::string("fx1=>1\n")), std::string::npos) << r;
  // The totals are sums over the rows: loads 1 + 2 = 3, instances 3 + 1 = 4. By key a/b and
  // Rock_big would come first; the counts reverse both pairs.
  EXPECT_NE(r.find("load: 3 instantiate: 4 destroy: 1\nc/d load 2\na/b load 1\n"
                   "Tree : instantaite/destroy: 3/0\nRock_big : instantaite/destroy: 1/1\n"),
            std::string::npos)
      << r;
}

TEST_F(GameStatsTest, PoolAndEffectCountsOutliveARunActionAndResourceCountsDoNot) {
  auto prefab = engine::GameObject::CreateTemplate("Minion");
  auto pool = engine::GameObject::Create("Res")->AddComponent<engine::pool::SpawnPool>();
  // Both instances are out before the first hook runs, so its sample already sees 2 spawned
  // although spawnCount ends at 1.
  auto a = pool->Spawn(prefab);
  auto b = pool->Spawn(prefab);
  auto prefabPool = pool->GetPrefabPool(prefab);
  GameStats::On_PrefabPoolSpawnNew(prefabPool);
  GameStats::On_PrefabPoolSpawn(prefabPool);
  // The despawn comes before its hook, because the hook reads the pool's current counts; the other
  // way round maxDespawned would still be 0.
  pool->Despawn(a);
  GameStats::On_PrefabPoolDespawn(prefabPool, a);
  auto handle = std::make_shared<ResourceHandle>("2001", b, nullptr, true, false);
  GameStats::On_SpawnEffectHandle(*handle);
  GameStats::On_DespawnEffectHandle(*handle);

  // Two runs are started, so the pool and handle counts made above have to survive Reset twice.
  GameStats::StartStat();
  GameStats::On_CreateAction(typeid(MoveAction));
  GameStats::On_ResLoad("x");
  GameStats::StopStat();
  GameStats::StartStat();
  EXPECT_TRUE(GameStats::isStarted());
  const std::string second = GameStats::Report();
  EXPECT_NE(second.find("name:Minion, maxSpawned:2,maxDespawned:1,spawnCount:1,despawnCount:1,instantiateCount:1\n"),
            std::string::npos)
      << second;
  EXPECT_NE(second.find("2001=>1/1\n"), std::string::npos) << second;
  EXPECT_EQ(second.find("MoveAction"), std::string::npos) << "a new run empties the action table";
  EXPECT_NE(second.find("load: 0 instantiate: 0 destroy: 0\n"), std::string::npos);
}

TEST_F(GameStatsTest, TheToggleStartsAndStopsARunAndTheButtonReports) {
  engine::GameObject::Create("stats")->AddComponent<GameStats>();
  world.RunFrames(1);
  auto drawn = engine::GUI::LastDrawn();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].label, "start");
  EXPECT_EQ(drawn[1].label, "report");

  GameStats::On_ResLoad("before");
  // The click is followed by a frame, since OnGUI has to run for the toggle to see it.
  engine::GUI::Click("start");
  world.RunFrames(1);
  EXPECT_TRUE(GameStats::isStarted());
  EXPECT_EQ(GameStats::Report().find("before load"), std::string::npos) << "starting ran Reset";
  // The Report call above wrote an error entry, which would spoil the count of zero checked after
  // the next idle frame.
  world.log().Clear();
  world.RunFrames(1);
  // Checked one frame after the click, because the pass that handles the click has already picked
  // the label start.
  EXPECT_EQ(engine::GUI::LastDrawn()[0].label, "stop");
  EXPECT_EQ(world.log().ErrorCount(), 0u) << "no report while nobody asks";

  engine::GUI::Click("report");
  world.RunFrames(1);
  EXPECT_EQ(world.log().Count("=================> res stats:"), 1u);
  engine::GUI::Click("stop");
  world.RunFrames(1);
  EXPECT_FALSE(GameStats::isStarted());
  // One entry from the button plus one from StopStat make 2.
  EXPECT_EQ(world.log().Count("=================> res stats:"), 2u) << "stopping reports";
}

}  // namespace
}  // namespace OmbrelClient::Resource
