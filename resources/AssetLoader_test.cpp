/*
 * Drives the loader against real bundle files, some supplied by the fixture and some written by
 * the tests themselves. The synchronous half covers dependency order, the choice of main bundle,
 * caching, failures and closing. The asynchronous half starts routines and steps the engine world
 * frame by frame to see when bundles open and callbacks arrive. The checks read the open bundles,
 * the per-bundle caches and the log, so a failure has to show the right message as well as a null
 * result. Many tests build on the state left by their own earlier steps, so the order of those
 * steps matters.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/ZipWriter.h"
#include "engine/scene/GameObject.h"
#include "resources/AssetLoader.h"
#include "resources/ResourcesType.h"
#include "resources/SampleBundles_test.h"

namespace OmbrelClient::Resource::test {
namespace {

using engine::Ref;
using Strings = std::vector<std::string>;
constexpr int32_t kActor = static_cast<int32_t>(ResourcesType::Actor);
constexpr int32_t kData = static_cast<int32_t>(ResourcesType::Data);

class AssetLoaderTest : public SampleBundles {};

TEST_F(AssetLoaderTest, ABundleOpensAfterItsDependenciesDepthFirstAndEachOpensOnce) {
  auto maps = Loader().LoadBundle("maps", Packaged("maps"), false);
  ASSERT_TRUE(maps) << log().Dump();
  // Listed in opening order: each bundle comes after the ones it needs, with the main bundle
  // already open before the test begins.
  EXPECT_EQ(OpenBundles(), (Strings{"assetbundles", "common", "ui", "heroes", "maps"}));
  // "heroes" was opened on the way to "maps", so this call finds it in the table and does not read
  // its file.
  EXPECT_EQ(Loader().LoadBundle("heroes", Packaged("heroes"), false), Loader().GetBundle("heroes"));
  EXPECT_EQ(Loader().LoadBundle("maps", Packaged("maps"), false), maps);
  EXPECT_EQ(OpenBundles().size(), 5u) << "nothing opens twice";
  EXPECT_EQ(log().ErrorCount(), 0u) << log().Dump();
}

TEST_F(AssetLoaderTest, SynchronousOpensUseTheLowerCasedNameAndCutTheSceneEnding) {
  auto b = Loader().LoadBundle("HeRoEs", Packaged("heroes") + ".orvane3d", false);
  ASSERT_TRUE(b) << log().Dump();
  EXPECT_EQ(Loader().GetBundle("heroes"), b);
  // GetBundle compares names exactly; the lower-casing happens in LoadBundle and Load.
  EXPECT_FALSE(Loader().GetBundle("HeRoEs"));
  EXPECT_TRUE(CacheOf("heroes"));
}

TEST_F(AssetLoaderTest, AManifestCycleIsCutInsteadOfRecursingForever) {
  // A hand-made main bundle whose manifest lets a and b depend on each other.
  engine::BundleWriter main("assetbundles");
  main.AddText("AssetBundleManifest", engine::BundleAssetKind::Manifest, "assets/manifest.json",
               R"({"bundles": [{"name": "a", "dependencies": ["b"]}, {"name": "b", "dependencies": ["a"]}]})");
  std::filesystem::create_directories(Data(""));
  // Saved to the data folder, which is looked at before the packaged content, so CreateMainBundle
  // picks up this manifest instead of the packaged one.
  main.Save(Data("assetbundles"));
  for (const char* name : {"a", "b"}) {
    engine::BundleWriter w(name);
    w.AddText("x.txt", engine::BundleAssetKind::TextAsset, "assets/x.txt", name);
    w.Save(Packaged(name));
  }
  Loader().CreateMainBundle();
  ASSERT_TRUE(Loader().mManifest);
  EXPECT_TRUE(Loader().LoadBundle("a", Packaged("a"), false));
  // a waits for b; b leads back to a, which is still being opened and is skipped. So b opens
  // first, then a.
  EXPECT_EQ(OpenBundles(), (Strings{"assetbundles", "b", "a"}));
}

TEST_F(AssetLoaderTest, ALongDependencyChainOpensDepthFirstWithoutDeepeningTheStack) {
  // b0 depends on b1, b1 on b2, ... up to b50000; only the two ends have files.
  constexpr int kChain = 50000;
  std::string manifest = R"({"bundles": [)";
  // Entry i depends on i + 1: the first reads b0 needs b1, the last b49999 needs b50000. The comma
  // goes before each entry but the first.
  for (int i = 0; i < kChain; ++i)
    manifest += std::string(i ? "," : "") + R"({"name": "b)" + std::to_string(i) + R"(", "dependencies": ["b)" +
                std::to_string(i + 1) + R"("]})";
  manifest += "]}";
  engine::BundleWriter main("assetbundles");
  main.AddText("AssetBundleManifest", engine::BundleAssetKind::Manifest, "assets/manifest.json", manifest);
  std::filesystem::create_directories(Data(""));
  main.Save(Data("assetbundles"));
  for (const std::string name : {"b0", "b50000"}) {
    engine::BundleWriter w(name);
    w.AddText("x.txt", engine::BundleAssetKind::TextAsset, "assets/x.txt", name);
    w.Save(Packaged(name));
  }
  Loader().CreateMainBundle();
  ASSERT_TRUE(Loader().mManifest);
  EXPECT_TRUE(Loader().LoadBundle("b0", Packaged("b0"), false));
  // The bundles between the ends have no files and fail to open, yet the walk goes on: a failed
  // dependency does not keep its dependant from opening.
  EXPECT_EQ(OpenBundles(), (Strings{"assetbundles", "b50000", "b0"}));
}

TEST_F(AssetLoaderTest, TheMainBundleIsTakenFromTheDataFolderFirstAndReopenedOnEachCall) {
  engine::BundleWriter main("assetbundles");
  main.AddText("AssetBundleManifest", engine::BundleAssetKind::Manifest, "assets/manifest.json",
               R"({"bundles": [{"name": "heroes", "dependencies": []}]})");
  std::filesystem::create_directories(Data(""));
  main.Save(Data("assetbundles"));
  Loader().CreateMainBundle();
  // An empty list, not nullopt: the manifest is there and says that heroes needs nothing.
  EXPECT_EQ(Loader().GetDirectDependents("heroes"), Strings{}) << "the downloaded manifest replaces the packaged one";
  EXPECT_EQ(OpenBundles(), Strings{"assetbundles"}) << "the packaged main bundle was closed";

  // Both copies must go, since the packaged one would otherwise be found once the data folder has
  // none.
  std::filesystem::remove(Data("assetbundles"));
  std::filesystem::remove(Packaged("assetbundles"));
  Loader().CreateMainBundle();
  EXPECT_FALSE(Loader().mManifest);
  EXPECT_EQ(Loader().GetDirectDependents("heroes"), std::nullopt);
  EXPECT_EQ(Errors("CreateMainBundle Error : cannot open the main bundle " + Packaged("assetbundles")), 1u)
      << log().Dump();
  // Without a manifest a bundle opens without its dependencies.
  EXPECT_TRUE(Loader().LoadBundle("heroes", Packaged("heroes"), false));
  // No dependencies are opened, and the old main bundle is gone from the table as well although
  // its reopen failed.
  EXPECT_EQ(OpenBundles(), Strings{"heroes"});
}

TEST_F(AssetLoaderTest, LoadCachesTheAssetAndClosesTheBundleOnlyWhenAsked) {
  auto a = Loader().Load("Hero_A", kActor, "Heroes", Packaged("heroes"), false, false);
  ASSERT_TRUE(a) << log().Dump();
  EXPECT_EQ(a->name(), "HeroA");
  auto entry = CacheOf("heroes")->GetItem("hero_a");
  ASSERT_TRUE(entry) << "cached under the lower-cased names";
  // clearbundle was false, and Load marks an asset persistent exactly when its bundle is to stay
  // open.
  EXPECT_TRUE(entry->Persistent());
  EXPECT_EQ(entry->GetAsset()->BundlePath, Packaged("heroes"));
  EXPECT_TRUE(Loader().GetBundle("heroes"));

  // A kind-0 load from the open bundle closes it; the first asset stays usable.
  auto b = Loader().Load("hero_b", kActor, "heroes", Packaged("heroes"), true, false);
  ASSERT_TRUE(b);
  EXPECT_FALSE(Loader().GetBundle("heroes"));
  EXPECT_FALSE(CacheOf("heroes")->GetItem("hero_b")->Persistent());
  EXPECT_TRUE(a);
  // The bundle is closed by now, so getting the same object back shows that it came from the
  // cache. The closed bundle had left its objects alive.
  EXPECT_EQ(Loader().Load("hero_a", kActor, "heroes", Packaged("heroes"), true, false), a) << "from the cache";
  EXPECT_FALSE(Loader().GetBundle("heroes")) << "a cache hit opens nothing";
  EXPECT_EQ(log().ErrorCount(), 0u) << log().Dump();
}

TEST_F(AssetLoaderTest, EmptyNamesAndMissingAssetsAreLoggedAndCloseTheBundle) {
  EXPECT_FALSE(Loader().Load("", kActor, "heroes", Packaged("heroes"), false, false));
  EXPECT_FALSE(Loader().Load("hero_a", kActor, "", Packaged("heroes"), false, false));
  EXPECT_EQ(Errors("AssetLoader.LoadBundle_Coroutine() - asset name was null or empty"), 2u);

  // Opened beforehand to show that a missing asset closes even a bundle that this load did not
  // open itself.
  ASSERT_TRUE(Loader().LoadBundle("heroes", Packaged("heroes"), false));
  EXPECT_FALSE(Loader().Load("lost", kActor, "heroes", Packaged("heroes"), false, false));
  EXPECT_EQ(Errors("LoadAsset Error : no assets lost"), 1u);
  EXPECT_FALSE(Loader().GetBundle("heroes")) << "the next load of any of its assets reopens it";
  EXPECT_FALSE(CacheOf("heroes")->HasItem("lost"));
  EXPECT_TRUE(Loader().Load("hero_a", kActor, "heroes", Packaged("heroes"), false, false));
}

// Files that cannot be opened: logged by the engine and by the loader,
// nothing recorded, and the next load tries the file again.
TEST_F(AssetLoaderTest, BrokenBundleFilesLoadNothingAndAreTriedAgain) {
  // The intact bytes serve twice: cut in half for the truncated case, and written back at the end
  // to show that failures are not remembered.
  const auto good = engine::FileSystem::ReadAllBytes(Packaged("data"));
  // A valid zip whose index lists assets/cfg.txt without containing it, so the failure lies in the
  // contents and not in the archive format.
  engine::ZipWriter missingMember;
  missingMember.AddText("bundle.json",
                        R"({"format": 1, "name": "data", "assets": [{"name": "cfg.txt", "type": "TextAsset",)"
                        R"( "file": "assets/cfg.txt"}]})");
  struct Case {
    const char* what;
    std::optional<std::vector<uint8_t>> bytes;  // none: no file
    const char* engineError;
  } cases[] = {
      {"missing file", std::nullopt, "Unable to open asset bundle file"},
      {"not a zip", std::vector<uint8_t>(300, 'x'), "Cannot load asset bundle"},
      {"truncated zip", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2), "Cannot load asset bundle"},
      {"index naming a missing file", missingMember.ToBytes(), "its index names the missing member"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so that the expected count of 1 covers this load alone.
    log().Clear();
    std::filesystem::remove(Packaged("data"));
    if (c.bytes) engine::FileSystem::WriteAllBytes(Packaged("data"), *c.bytes);
    EXPECT_FALSE(Loader().Load("cfg", kData, "data", Packaged("data"), true, false));
    EXPECT_EQ(Errors(c.engineError), 1u) << log().Dump();
    EXPECT_EQ(Errors("bundl加载失败:" + Packaged("data") + " :data :cfg"), 1u) << log().Dump();
    EXPECT_FALSE(Loader().GetBundle("data"));
    // Caches are made when a bundle is recorded, and a failed open records nothing.
    EXPECT_FALSE(CacheOf("data")) << "no cache for a bundle that never opened";
    EXPECT_EQ(OpenBundles(), Strings{"assetbundles"}) << "nothing half-loaded";
  }
  engine::FileSystem::WriteAllBytes(Packaged("data"), good);
  // clearbundle is true, so the bundle is closed again before the text is read; the object
  // outlives it.
  auto cfg = Loader().Load("cfg", kData, "data", Packaged("data"), true, false).As<engine::TextAsset>();
  ASSERT_TRUE(cfg) << "the repaired file opens on the next load";
  EXPECT_EQ(cfg->text(), "cfg text");
}

TEST_F(AssetLoaderTest, UnloadAllBundleKeepsPersistentEntriesUnlessClearingAll) {
  auto hero = Loader().Load("hero_a", kActor, "heroes", Packaged("heroes"), false, false);
  // Loaded with clearbundle true and therefore not persistent, unlike the hero above. The pair
  // shows both outcomes of the same clear.
  auto fire = Loader().Load("fx_fire", kActor, "effects", Packaged("effects"), true, false);
  ASSERT_TRUE(hero && fire);

  Loader().UnloadAllBundle(false);
  EXPECT_TRUE(OpenBundles().empty());
  EXPECT_TRUE(CacheOf("heroes")->HasItem("hero_a")) << "persistent (bundle kind not 0)";
  EXPECT_FALSE(CacheOf("effects")->HasItem("fx_fire"));
  EXPECT_TRUE(hero) << "bundles closed without their objects";

  // No bundle is open any more, so this call works on the caches alone: ForceClear removes the
  // persistent entry that the first call had kept.
  Loader().UnloadAllBundle(true);
  EXPECT_FALSE(CacheOf("heroes")->HasItem("hero_a"));
  EXPECT_TRUE(CacheOf("heroes")) << "the per-bundle caches remain";
  // The logged number counts caches, not entries: one for each bundle name recorded so far,
  // dependencies and the main bundle included, although all of them are closed.
  EXPECT_EQ(Infos("====> ForceClearAllCaches : 5"), 1u) << log().Dump();
}

TEST_F(AssetLoaderTest, AnOpenBundleClosedWithItsObjectsLeavesNoDeadEntryBehind) {
  auto a = Loader().Load("hero_a", kActor, "heroes", Packaged("heroes"), false, false);
  ASSERT_TRUE(a);
  // Unloading with the objects destroys the hero, while the clear that follows skips its
  // persistent entry. That leaves an entry in the cache without a live object.
  Loader().RemoveBundle("heroes", true);
  EXPECT_FALSE(a) << "unloaded with its objects";
  ASSERT_TRUE(CacheOf("heroes")->HasItem("hero_a")) << "a persistent entry survives ClearCache";
  EXPECT_FALSE(Loader().GetCacheObject("hero_a", "heroes")) << "a destroyed object counts as none";

  // The dead entry counts as a miss, so the bundle is opened again and AddItem puts the new object
  // in the old entry's place.
  auto again = Loader().Load("hero_a", kActor, "heroes", Packaged("heroes"), false, false);
  ASSERT_TRUE(again) << "the reload replaces the dead entry";
  EXPECT_EQ(Loader().GetCacheObject("hero_a", "heroes"), again);
}

TEST_F(AssetLoaderTest, LoadAllTakesEveryAssetAndKeepsNoBundleOpen) {
  auto all = Loader().LoadAll(Packaged("common"));
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 2u);
  EXPECT_TRUE((*all)[0]) << "the objects stay";
  // LoadAll does not record the bundle it opens, so the table still holds just the main bundle.
  EXPECT_EQ(OpenBundles(), Strings{"assetbundles"});

  engine::BundleWriter empty("empty");
  empty.Save(Packaged("empty"));
  EXPECT_FALSE(Loader().LoadAll(Packaged("empty")));
  EXPECT_EQ(Errors("LoadAll Error : no assets"), 1u);
  // An empty path is turned away before any file is touched, while the missing file below fails at
  // the open; both give nullopt.
  EXPECT_FALSE(Loader().LoadAll(""));
  EXPECT_FALSE(Loader().LoadAll(Packaged("nothing")));
  EXPECT_EQ(OpenBundles(), Strings{"assetbundles"});
}

// ---- asynchronous paths ----

struct Calls {
  // One element per callback, null ones included, so the size tells how often the loader called
  // back.
  std::vector<Ref<engine::Object>> results;
  std::vector<int64_t> frames;
};

class AsyncLoaderTest : public SampleBundles {
 protected:
  // Passes clearbundle as true to show that the asynchronous path leaves the bundle open
  // regardless. The callback keeps a reference to calls, which must outlive the frames run
  // afterwards.
  engine::Coroutine Start(const std::string& asset, const std::string& bundle, Calls& calls) {
    auto cb = Callback<Ref<engine::Object>>([this, &calls](Ref<engine::Object> obj) {
      calls.results.push_back(obj);
      calls.frames.push_back(world.loop().frameCount());
    });
    // StartCoroutine runs the routine up to its first wait inside the call, so early exits such as
    // a cache hit have called back by the time Start returns.
    return manager->StartCoroutine(
        Loader().LoadAsnyc<engine::Object>(asset, kActor, bundle, Packaged(bundle), true, true, cb));
  }
};

TEST_F(AsyncLoaderTest, AnAsyncLoadOpensTheBundleThenLoadsTheAssetOverLaterFrames) {
  Calls calls;
  Start("hero_a", "heroes", calls);
  EXPECT_TRUE(calls.results.empty());
  EXPECT_TRUE(AssetCache::CanLoadBundle("heroes")) << "one open in progress";
  // The load takes two frames: the first finishes the bundle and starts the asset request, the
  // second finishes the asset and calls back.
  world.RunFrames(1);
  EXPECT_TRUE(Loader().GetBundle("heroes")) << "opened in the first frame's update";
  EXPECT_FALSE(Loader().GetBundle("common")) << "the asynchronous open skips the dependencies";
  EXPECT_TRUE(calls.results.empty()) << "the asset load takes one more frame";
  world.RunFrames(1);
  ASSERT_EQ(calls.results.size(), 1u);
  ASSERT_TRUE(calls.results[0]);
  EXPECT_EQ(calls.results[0]->name(), "HeroA");
  EXPECT_FALSE(CacheOf("heroes")->GetItem("hero_a")->Persistent()) << "never persistent";
  EXPECT_TRUE(Loader().GetBundle("heroes")) << "clearbundle is not used: the bundle stays open";

  // A cached asset calls back inside the call.
  Calls again;
  // No frame is run after this, so the result must have arrived during Start itself.
  Start("hero_a", "heroes", again);
  ASSERT_EQ(again.results.size(), 1u);
  EXPECT_EQ(again.results[0], calls.results[0]);
}

TEST_F(AsyncLoaderTest, ASecondOpenOfABundleInProgressGivesWayAndTheBundleCanBeReopenedLater) {
  Calls first, second;
  Start("hero_a", "heroes", first);
  // The first load has raised the counter to 1. This one raises it to 2, sees that it is not
  // alone, lowers it to 1 and gets null, since the bundle is not recorded yet. The end of the
  // first open brings the counter to 0.
  Start("hero_b", "heroes", second);
  ASSERT_EQ(second.results.size(), 1u) << "called back at once";
  EXPECT_FALSE(second.results[0]);
  world.RunFrames(2);
  ASSERT_EQ(first.results.size(), 1u);
  EXPECT_TRUE(first.results[0]);
  EXPECT_EQ(AssetCache::bundleLoading()["heroes"], 0) << "both raises were taken back";

  // Once closed, the bundle opens asynchronously again.
  Loader().RemoveBundle("heroes", false);
  // Works because the counter is back at 0: this open raises it to 1 and may go ahead. A leftover
  // raise would make it give way and yield null.
  Calls third;
  Start("hero_b", "heroes", third);
  world.RunFrames(2);
  ASSERT_EQ(third.results.size(), 1u);
  ASSERT_TRUE(third.results[0]) << log().Dump();
  EXPECT_EQ(third.results[0]->name(), "HeroB");
}

TEST_F(AsyncLoaderTest, BundlesOpenedSynchronouslyCanBeReopenedAsynchronously) {
  // Scene and Lua bundles are opened directly, without a following asset load.
  ASSERT_TRUE(Loader().LoadBundle("heroes", Packaged("heroes"), false));
  // Opens the main bundle once more, so its name too has been through a synchronous raise and
  // lowering before the asynchronous attempt.
  Loader().CreateMainBundle();
  // With the bundles still open, LoadBundleAsync would return them at once and never reach the
  // counter check.
  Loader().UnloadAllBundle(true);
  for (const char* bundle : {"heroes", "assetbundles"}) {
    SCOPED_TRACE(bundle);
    Ref<engine::AssetBundle> opened;
    manager->StartCoroutine(Loader().LoadBundleAsync(bundle, Packaged(bundle), false,
                                                     Callback<Ref<engine::AssetBundle>>([&](auto b) { opened = b; })));
    // One frame is enough, because a bundle is opened without an asset request after it.
    world.RunFrames(1);
    EXPECT_TRUE(opened) << log().Dump();
  }
}

TEST_F(AsyncLoaderTest, FailedAsyncOpensAndMissingAssetsCallBackWithNull) {
  Ref<engine::AssetBundle> opened;
  // Needed beside opened, which would be null both after a callback with null and after no
  // callback.
  bool called = false;
  manager->StartCoroutine(
      Loader().LoadBundleAsync("nowhere", Packaged("nowhere"), false, Callback<Ref<engine::AssetBundle>>([&](auto b) {
                                 called = true;
                                 opened = b;
                               })));
  world.RunFrames(2);
  EXPECT_FALSE(called) << "a failed open does not call back";
  EXPECT_EQ(Errors("Failed to load AssetBundle! BundleName: nowhere"), 1u) << log().Dump();
  // The counter was lowered before the failure was noticed and stands at 0, so the name can be
  // tried again.
  EXPECT_FALSE(AssetCache::CanLoadBundle("nowhere"));

  Calls missing, lost, empty;
  // The inner bundle open stays silent on failure, but the asset load around it looks at the table
  // afterwards and still calls back with null.
  Start("x", "nowhere", missing);
  // Runs in the same frames as the load above; the counters are kept per bundle name, so neither
  // gives way to the other.
  Start("lost", "heroes", lost);
  world.RunFrames(2);
  ASSERT_EQ(missing.results.size(), 1u);
  EXPECT_FALSE(missing.results[0]);
  ASSERT_EQ(lost.results.size(), 1u);
  EXPECT_FALSE(lost.results[0]);
  EXPECT_EQ(Errors("LoadAsset Error : no assets lost"), 1u);
  // The missing asset is noticed after the bundle has opened, and the loader then closes that
  // bundle again.
  EXPECT_FALSE(Loader().GetBundle("heroes")) << "the bundle is closed";

  Start("", "heroes", empty);
  ASSERT_EQ(empty.results.size(), 1u) << "an empty name calls back with null at once";
  EXPECT_FALSE(empty.results[0]);
}

}  // namespace
}  // namespace OmbrelClient::Resource::test
