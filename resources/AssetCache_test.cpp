/*
 * Checks which entries an asset cache keeps, replaces and clears, and how the loading counters
 * decide whether a bundle may be opened. The tests set up an engine world first; the cache tests
 * then fill caches of their own with entries from one helper. The counters are reached through
 * static calls with no cache object, so their test walks one bundle name through a fixed sequence
 * in which each check depends on the calls before it.
 */
#include <gtest/gtest.h>

#include "engine/assets/TextAsset.h"
#include "engine/base/Ref.h"
#include "engine/scene/Objects.h"
#include "engine/test/World.h"
#include "resources/AssetCache.h"

namespace OmbrelClient::Resource {
namespace {

// Without a given object the entry gets a fresh TextAsset, so it counts as live; an entry without
// an object would give way to the next AddItem of its key.
std::shared_ptr<CachedAsset> Entry(const std::string& name, bool persistent, engine::Ref<engine::Object> obj = {}) {
  auto asset = std::make_shared<Asset>();
  asset->Name = name;
  asset->Persistent = persistent;
  if (!obj) obj = engine::New<engine::TextAsset>(name, "x");
  return std::make_shared<CachedAsset>(asset, obj);
}

TEST(AssetCache, TheFirstLiveEntryOfAKeyStaysAndADeadOneIsReplaced) {
  engine::test::World world;
  AssetCache cache;
  auto first = Entry("a", false);
  cache.AddItem("a", first);
  // The second entry differs in its persistent flag too, and is dropped whole: a later duplicate
  // does not change the flag of the kept one.
  cache.AddItem("a", Entry("a", true));
  EXPECT_EQ(cache.GetItem("a"), first);

  // The object of the kept entry is destroyed (its bundle was unloaded with
  // its objects): a reload must not be shadowed by the dead entry.
  engine::DestroyImmediate(first->GetAssetObject());
  auto reloaded = Entry("a", false);
  cache.AddItem("a", reloaded);
  EXPECT_EQ(cache.GetItem("a"), reloaded);

  reloaded->UnloadAssetObject();
  auto again = Entry("a", false);
  cache.AddItem("a", again);
  EXPECT_EQ(cache.GetItem("a"), again) << "an entry whose object was dropped counts as dead too";
}

TEST(AssetCache, ClearItemDropsTheReferenceButNotTheObject) {
  engine::test::World world;
  AssetCache cache;
  auto e = Entry("a", false);
  // A second reference, held outside the entry, tells a dropped reference from a destroyed object.
  auto obj = e->GetAssetObject();
  cache.AddItem("a", e);
  EXPECT_FALSE(cache.ClearItem("b"));
  EXPECT_TRUE(cache.HasItem("a"));
  EXPECT_TRUE(cache.ClearItem("a"));
  EXPECT_FALSE(cache.HasItem("a"));
  EXPECT_FALSE(e->GetAssetObject());
  EXPECT_TRUE(obj) << "the engine object itself is not destroyed";
  EXPECT_FALSE(cache.ClearItem("a"));
}

TEST(AssetCache, ClearsKeepPersistentEntriesUnlessAskedAndForceClearEmpties) {
  engine::test::World world;
  AssetCache cache;
  cache.AddItem("p1", Entry("p1", true));
  cache.AddItem("p2", Entry("p2", true));
  cache.AddItem("n", Entry("n", false));
  cache.ClearAllItems();
  EXPECT_EQ(cache.m_assetMap.size(), 3u) << "ClearAllItems does nothing";
  cache.Clear(false);
  EXPECT_TRUE(cache.HasItem("p1"));
  EXPECT_TRUE(cache.HasItem("p2"));
  EXPECT_FALSE(cache.HasItem("n"));
  cache.Clear(true);
  EXPECT_TRUE(cache.m_assetMap.empty());

  // Holding the entry here keeps it alive after the map is emptied, so its dropped object
  // reference can still be checked.
  auto kept = Entry("p", true);
  cache.AddItem("p", kept);
  cache.ForceClear();
  EXPECT_TRUE(cache.m_assetMap.empty());
  EXPECT_FALSE(kept->GetAssetObject());
}

TEST(AssetCache, ClearItemsBetweenTakesTheClosedRangeOfNonPersistentEntries) {
  engine::test::World world;
  const int64_t t = 1'000'000;
  // The names in left follow the order of the probe loop below, because the vectors are compared
  // element by element.
  struct Case {
    int64_t start, end;
    std::vector<std::string> left;
  } cases[] = {
      {t, t, {"before", "after", "persistent"}},
      {t - 1, t + 1, {"persistent"}},
      {t + 1, t - 1, {"before", "at", "after", "persistent"}},
      {t + 1, t + 1, {"before", "at", "persistent"}},
  };
  for (const auto& c : cases) {
    AssetCache cache;
    auto add = [&](const std::string& name, int64_t stamp, bool persistent) {
      auto e = Entry(name, persistent);
      e->LastRequestTimestamp = stamp;
      cache.AddItem(name, e);
    };
    add("before", t - 1, false);
    add("at", t, false);
    add("after", t + 1, false);
    add("persistent", t, true);
    // With t-1..t+1 all three plain entries go, both ends included, while "persistent" stays
    // although its stamp t lies inside. The reversed range t+1..t-1 matches nothing.
    cache.ClearItemsBetween(c.start, c.end);
    std::vector<std::string> left;
    for (const char* name : {"before", "at", "after", "persistent"})
      if (cache.HasItem(name)) left.push_back(name);
    EXPECT_EQ(left, c.left) << c.start - t << ".." << c.end - t;
  }
}

TEST(AssetCache, LoadingCounters) {
  engine::test::World world;
  EXPECT_FALSE(AssetCache::CanLoadBundle("b")) << "no entry";
  AssetCache::StartLoading("b");
  EXPECT_TRUE(AssetCache::CanLoadBundle("b")) << "exactly one open in progress";
  AssetCache::StartLoading("b");
  EXPECT_FALSE(AssetCache::CanLoadBundle("b")) << "two";
  // The count for "b" runs 1, 2, 1, 0 up to here. An entry at 0 still exists, and one more
  // StopLoading removes it.
  AssetCache::StopLoading("b");
  AssetCache::StopLoading("b");
  EXPECT_EQ(AssetCache::bundleLoading().at("b"), 0) << "a lowering from 1 leaves 0";
  AssetCache::StopLoading("b");
  EXPECT_FALSE(AssetCache::bundleLoading().count("b")) << "a lowering at 0 removes the entry";
  AssetCache::StopLoading("never");
  EXPECT_FALSE(AssetCache::bundleLoading().count("never"));
  AssetCache::StartLoading("b");
  EXPECT_TRUE(AssetCache::CanLoadBundle("b"));
}

}  // namespace
}  // namespace OmbrelClient::Resource
