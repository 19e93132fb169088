/*
 * Exercises loading by resource id against packed bundle files on disk, and follows a request from
 * the id check through the bundle file and its dependencies to the per-bundle cache. Results are
 * read from four sides: the returned reference, the list of open bundles, the cache entries and
 * the number of logged messages. Routines move on only when a test runs world frames, so the frame
 * in which a callback arrives is part of what is checked. A second fixture builds its own table
 * for the shared preload, and the last two tests cover the text format and the completeness of the
 * Lua index.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/EngineContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/test/World.h"
#include "lua_host/LuaLoader.h"
#include "resources/ResourceManager.h"
#include "resources/SampleBundles_test.h"

namespace OmbrelClient::Resource::test {
namespace {

using engine::GameObject;
using engine::Ref;
using Strings = std::vector<std::string>;

// The tests rely on how the sample is laid out: hero_a and hero_b share "heroes" (bundle kind 1,
// which needs "common" and "ui"), fx_fire and fx_smoke share "effects" (bundle kind 0), and the
// scene id battle lives in "maps". Moving an id to another bundle or kind changes the expected
// lists below.
class ResourceManagerTest : public SampleBundles {};

TEST_F(ResourceManagerTest, LoadsByIdAfterTheBundlesDependenciesAndServesRepeatsFromTheCache) {
  auto hero = ResourceManager::LoadObject("hero_a");
  ASSERT_TRUE(hero) << log().Dump();
  EXPECT_EQ(hero->name(), "HeroA");
  // The order matters: the main bundle is already open from the setup, then come the dependencies,
  // and the bundle that holds the asset is last.
  EXPECT_EQ(OpenBundles(), (Strings{"assetbundles", "common", "ui", "heroes"}));
  EXPECT_TRUE(Loader().GetBundle("heroes")) << "bundle kind 1 stays open";

  // With the file gone, a repeat that went back to disk would fail, so getting the same object
  // proves that the cache answered.
  std::filesystem::remove(Packaged("heroes"));  // a cache hit never touches the file
  EXPECT_EQ(ResourceManager::LoadObject("hero_a"), hero);
  EXPECT_EQ(ResourceManager::LoadObject("HERO_A"), hero) << "ids are lower-cased";

  // A type that does not fit gives null without a message; the asset stays cached.
  EXPECT_FALSE(ResourceManager::LoadText("hero_a"));
  EXPECT_EQ(ResourceManager::Load<GameObject>("hero_a"), hero);

  auto tex = ResourceManager::LoadTexture("hero_tex");
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), 8);
  auto cfg = ResourceManager::LoadText("cfg");
  ASSERT_TRUE(cfg);
  EXPECT_EQ(cfg->text(), "cfg text");
  EXPECT_EQ(log().ErrorCount(), 0u) << log().Dump();
}

TEST_F(ResourceManagerTest, BundleKindZeroClosesItsBundleAndTheSecondLoadComesFromTheCache) {
  auto fire = ResourceManager::LoadObject("fx_fire");
  ASSERT_TRUE(fire);
  EXPECT_FALSE(Loader().GetBundle("effects"));
  // Only the main bundle is left, so the load of a kind 0 asset leaves neither its own bundle nor
  // a dependency open.
  EXPECT_EQ(OpenBundles(), Strings{"assetbundles"});
  EXPECT_EQ(ResourceManager::LoadObject("fx_fire"), fire);
  EXPECT_EQ(OpenBundles(), Strings{"assetbundles"}) << "neither reopened nor reloaded";
  EXPECT_TRUE(fire) << "the object outlives its closed bundle";
}

// The bundle file is looked for when an asset is not cached, at that load:
// a data copy written after earlier loads of the bundle (an update) is the
// one the next uncached asset comes from, while cached assets stay as loaded.
TEST_F(ResourceManagerTest, AnUncachedLoadFindsTheDataCopyWrittenAfterEarlierLoads) {
  auto fire = ResourceManager::LoadObject("fx_fire");
  ASSERT_TRUE(fire) << log().Dump();
  EXPECT_EQ(fire->name(), "Fire");

  // The changed source is packed into a separate folder and only "effects" is copied to the data
  // folder. The packaged file keeps the old content, so the object's name tells which of the two
  // files was read: "SmokeFromData" or "Smoke".
  Source("effects/fx_smoke.prefab.json", R"({"name": "SmokeFromData"})");
  const std::string repacked = tmp / "repacked/";
  Pack(repacked);
  std::filesystem::create_directories(Data(""));
  std::filesystem::copy_file(repacked + "effects", Data("effects"));

  auto smoke = ResourceManager::LoadObject("fx_smoke");
  ASSERT_TRUE(smoke) << log().Dump();
  EXPECT_EQ(smoke->name(), "SmokeFromData") << "the data copy, found at this load";
  EXPECT_EQ(ResourceManager::LoadObject("fx_fire"), fire) << "a cached asset is not reloaded";

  // The copy goes again: a cached asset needs no file, an uncached one comes
  // from the packaged bundle once more.
  std::filesystem::remove(Data("effects"));
  EXPECT_EQ(ResourceManager::LoadObject("fx_smoke"), smoke);
  // Dropping the entry by hand forces the next load to look for a file again; without this the
  // cached "SmokeFromData" would be returned and the packaged bundle never reached.
  Loader().ClearCacheObject("fx_smoke", "effects");
  auto packaged = ResourceManager::LoadObject("fx_smoke");
  ASSERT_TRUE(packaged) << log().Dump();
  EXPECT_EQ(packaged->name(), "Smoke");
  EXPECT_EQ(log().ErrorCount(), 0u) << log().Dump();
}

// Each listed text must be logged once and the total must equal the length of the list, so an
// additional message fails the case too. For example "ghost" has a row but no bundle file and
// expects exactly three errors: the failed open, the failed bundle and the null object.
TEST_F(ResourceManagerTest, RejectedIdsAreLoggedAndLoadNothing) {
  struct Case {
    const char* id;
    std::vector<std::string> errors;
  } cases[] = {
      {"", {"error gameRes resId=null "}},
      {"null", {"error gameRes resId=null "}},
      {"Null", {"error gameRes resId=null "}},
      {"[]", {"error gameRes resId=null "}},
      {"nope", {"资源没找到，别再反复问程序了，谢谢，资源名 :nope", "Cannot Load nope Error Type : 0"}},
      {"shader_x", {"Cannot Load shader_x Error Type : 9"}},
      {"mat_x", {"Cannot Load mat_x Error Type : 10"}},
      {"lua_x", {"Cannot Load lua_x Error Type : 11"}},
      {"scene_x", {"Cannot Load scene_x Error Type : 12"}},
      {"nobundle", {"error gameRes bundle=null nobundle"}},
      {"nullbundle", {"error gameRes bundle=null nullbundle"}},
      {"ghost",
       {"Unable to open asset bundle file", "bundl加载失败:" + Packaged("nowhere") + " :nowhere :ghost",
        "error gameRes obj=null ghost"}},
      {"lost", {"LoadAsset Error : no assets lost", "error gameRes obj=null lost"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // The log is shared by all cases, so it is emptied first; otherwise the total would include
    // the errors of the ids before.
    log().Clear();
    EXPECT_FALSE(ResourceManager::LoadObject(c.id));
    for (const auto& e : c.errors) EXPECT_EQ(Errors(e), 1u) << e << "\n" << log().Dump();
    EXPECT_EQ(log().ErrorCount(), c.errors.size()) << log().Dump();
    EXPECT_FALSE(Loader().GetBundle("heroes")) << "a bundle missing the asset is closed again";
    EXPECT_FALSE(Loader().GetBundle("nowhere"));
    // A failed load must not leave an entry behind, since a cached null could be taken for a
    // loaded asset on the next request.
    for (const auto& [name, cache] : AssetLoader::cacheTable()) EXPECT_TRUE(cache->m_assetMap.empty()) << name;
  }
}

TEST_F(ResourceManagerTest, NothingLoadsByIdBeforeTheManagerHasWokenOrWithBundleModeOff) {
  // The instance is still set here, so this part tests the mode switch alone. The frames run below
  // give a wrongly started routine time to call back before the flag is checked.
  manager->isbundle = false;
  EXPECT_FALSE(ResourceManager::LoadObject("hero_a"));
  bool called = false;
  ResourceManager::LoadAsync<GameObject>("hero_a", Callback<Ref<GameObject>>([&](auto) { called = true; }));
  world.RunFrames(3);
  EXPECT_FALSE(called);
  EXPECT_EQ(log().ErrorCount(), 0u) << "bundle mode off is silent";

  // Clears only the static reference; the component itself lives on. This puts the static
  // operations in the state they have before Awake.
  ResourceManager::Instance().reset();
  EXPECT_FALSE(ResourceManager::GetInstance());
  EXPECT_FALSE(ResourceManager::LoadObject("hero_a"));
  EXPECT_FALSE(ResourceManager::LoadScene("battle"));
  EXPECT_FALSE(ResourceManager::LoadLuaBundleRef());
  ResourceManager::UnLoadAll(true, Callback<>([&] { called = true; }));
  // An empty id normally logs an error. The error count of 0 below shows that the missing instance
  // ends the call before the id is reported.
  ResourceManager::LoadAsync<GameObject>("", Callback<Ref<GameObject>>([&](auto) { called = true; }));
  world.RunFrames(3);
  EXPECT_FALSE(called) << "no instance: no callback ever";
  EXPECT_EQ(log().ErrorCount(), 0u) << log().Dump();
  EXPECT_EQ(OpenBundles(), Strings{"assetbundles"});
}

// An uncached load takes two frames here: nothing is delivered inside the call, the bundle is open
// after the first frame and the asset arrives in the second. A cached one is delivered inside the
// call, so callers must be ready for the callback to run before LoadAsync returns.
TEST_F(ResourceManagerTest, AsyncLoadByIdCallsBackWhenTheRoutineEnds) {
  std::vector<Ref<GameObject>> got;
  auto keep = Callback<Ref<GameObject>>([&](Ref<GameObject> g) { got.push_back(g); });
  ResourceManager::LoadAsync<GameObject>("hero_b", keep);
  EXPECT_TRUE(got.empty());
  world.RunFrames(1);
  EXPECT_TRUE(got.empty()) << "the bundle opened; the asset loads in the next frame";
  world.RunFrames(1);
  ASSERT_EQ(got.size(), 1u);
  ASSERT_TRUE(got[0]);
  EXPECT_EQ(got[0]->name(), "HeroB");
  EXPECT_TRUE(Loader().GetBundle("heroes")) << "the asynchronous path never closes its bundle";

  ResourceManager::LoadAsync<GameObject>("hero_b", keep);
  ASSERT_EQ(got.size(), 2u) << "a cached asset calls back at once";
  EXPECT_EQ(got[1], got[0]);

  std::vector<Ref<engine::TextAsset>> texts;
  ResourceManager::LoadAsync<engine::TextAsset>("hero_b",
                                                Callback<Ref<engine::TextAsset>>([&](auto t) { texts.push_back(t); }));
  // A wrong type still calls back, with null, because the cast happens in the forwarding callback
  // after the load has ended. A rejected id differs: there the callback is never run.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_FALSE(texts[0]) << "not a text asset";

  // Rejected ids and bundles never call back.
  for (const char* id : {"", "null", "nope", "shader_x", "nobundle"}) ResourceManager::LoadAsync<GameObject>(id, keep);
  world.RunFrames(3);
  EXPECT_EQ(got.size(), 2u);
  EXPECT_EQ(Errors("error gameRes bundle=null nobundle"), 1u);

  // Destroying the manager ends its routines: their callbacks never come.
  ResourceManager::LoadAsync<GameObject>("panel", keep);
  // The routine runs on the manager, so it ends with the manager's object. No frame has run since
  // the request for "panel", which leaves that load unfinished at this point.
  engine::Destroy(manager->gameObjectRef());
  world.RunFrames(3);
  EXPECT_EQ(got.size(), 2u);
}

TEST_F(ResourceManagerTest, UnLoadDropsOneEntryAndUnLoadBundleTheWholeBundle) {
  auto a = ResourceManager::LoadObject("hero_a");
  auto b = ResourceManager::LoadObject("hero_b");
  ASSERT_TRUE(a && b);

  // The upper-case id reaches the entry "hero_a", so unloading lower-cases ids just as loading
  // does.
  ResourceManager::UnLoad("HERO_A");
  EXPECT_FALSE(CacheOf("heroes")->HasItem("hero_a"));
  EXPECT_TRUE(CacheOf("heroes")->HasItem("hero_b"));
  EXPECT_TRUE(a) << "the object itself is not destroyed";
  // "heroes" is still open after UnLoad, so the asset can be taken from it again under a new cache
  // entry.
  EXPECT_TRUE(ResourceManager::LoadObject("hero_a"));

  ResourceManager::UnLoadBundle("hero_a");
  // The references turn null because closing the bundle destroyed their objects. hero_b was never
  // named in the call but shares the bundle, so whoever holds any asset of a bundle is affected by
  // UnLoadBundle on any of its ids.
  EXPECT_FALSE(a);
  EXPECT_FALSE(b) << "every object of the bundle is unloaded";
  EXPECT_FALSE(Loader().GetBundle("heroes"));
  EXPECT_TRUE(CacheOf("heroes")->m_assetMap.empty()) << "no entry is left holding a destroyed object";

  auto again = ResourceManager::LoadObject("hero_b");
  ASSERT_TRUE(again) << "the other id of the bundle loads again\n" << log().Dump();
  EXPECT_EQ(again->name(), "HeroB");
  EXPECT_TRUE(Loader().GetBundle("heroes"));
}

// "effects" is kind 0 and was closed right after each load, so there is no open bundle through
// which objects could be destroyed. Hence only the entry of the given id goes, and fx_smoke is
// still served from the cache.
TEST_F(ResourceManagerTest, UnLoadBundleOfAClosedBundleOnlyDropsTheIdsEntry) {
  auto fire = ResourceManager::LoadObject("fx_fire");
  auto smoke = ResourceManager::LoadObject("fx_smoke");
  ASSERT_TRUE(fire && smoke);
  ResourceManager::UnLoadBundle("fx_fire");
  EXPECT_FALSE(CacheOf("effects")->HasItem("fx_fire"));
  EXPECT_TRUE(CacheOf("effects")->HasItem("fx_smoke"));
  EXPECT_TRUE(fire && smoke) << "nothing is destroyed";
  EXPECT_EQ(ResourceManager::LoadObject("fx_smoke"), smoke);
}

// The two calls differ in what they leave cached. With clearAll false the hero_a entry (kind 1,
// persistent) stays and the fx_fire entry (kind 0) goes; with true hero_a goes as well. In both,
// closing happens inside the call while the callback waits for the next frame.
TEST_F(ResourceManagerTest, UnLoadAllClosesEverythingReleasesMemoryAndCallsBackInTheNextFrame) {
  auto hero = ResourceManager::LoadObject("hero_a");
  auto fire = ResourceManager::LoadObject("fx_fire");
  auto scene = ResourceManager::LoadScene("battle");
  ASSERT_TRUE(hero && fire && scene);

  int calls = 0;
  ResourceManager::UnLoadAll(false, Callback<>([&] { ++calls; }));
  EXPECT_EQ(Infos("========>>UnLoadAll : True"), 1u) << log().Dump();
  // The list is empty, so the main bundle was closed too. It has to be created again before
  // further loads by id, as the end of this test does.
  EXPECT_TRUE(OpenBundles().empty()) << "closed inside the call";
  EXPECT_TRUE(CacheOf("heroes")->HasItem("hero_a")) << "persistent entries survive a partial unload";
  EXPECT_FALSE(CacheOf("effects")->HasItem("fx_fire"));
  EXPECT_EQ(calls, 0);
  world.RunFrames(1);
  EXPECT_EQ(calls, 1) << "the release ends in the next frame";
  EXPECT_EQ(Infos("========>FreeMemory : "), 1u);
  EXPECT_TRUE(hero) << "kept: the cache still references it";

  ResourceManager::UnLoadAll(true, Callback<>([&] { ++calls; }));
  EXPECT_FALSE(CacheOf("heroes")->HasItem("hero_a"));
  world.RunFrames(1);
  EXPECT_EQ(calls, 2);
  // The first scene is opened again after a restart: the main bundle comes back.
  ResourceManager::CreateMainAssetBundle();
  EXPECT_TRUE(ResourceManager::LoadObject("hero_a"));
}

TEST_F(ResourceManagerTest, LoadSceneOpensTheSceneBundleAfterItsDependenciesAndKeepsItOpen) {
  auto maps = ResourceManager::LoadScene("battle");
  ASSERT_TRUE(maps) << log().Dump();
  // "heroes" is listed because "maps" depends on it; all dependencies come before the scene bundle
  // itself.
  EXPECT_EQ(OpenBundles(), (Strings{"assetbundles", "common", "ui", "heroes", "maps"}));
  EXPECT_EQ(maps->GetAllScenePaths(), Strings{"battle.scene"});
  EXPECT_FALSE(ResourceManager::LoadScene("nope"));
  EXPECT_FALSE(ResourceManager::LoadScene("nobundle"));

  // Closed, the scene bundle opens again, also asynchronously.
  ResourceManager::UnLoadBundle("battle");
  Ref<engine::AssetBundle> reopened;
  manager->StartCoroutine(Loader().LoadBundleAsync("maps", Packaged("maps"), false,
                                                   Callback<Ref<engine::AssetBundle>>([&](auto b) { reopened = b; })));
  world.RunFrames(1);
  EXPECT_TRUE(reopened) << log().Dump();
}

TEST_F(ResourceManagerTest, AddObjectClonesTheEffectUnderTheRootWithTheTemplatesLocalTransform) {
  auto root = GameObject::Create("Root");
  // The root is moved off the origin so that local and world placement differ. The clone must have
  // the template's local position (1, 2, 3); had its world position been kept instead, its local x
  // would be 1 - 10 = -9.
  root->transform()->set_position({10, 0, 0});
  auto fx = ResourceManager::AddObject(root, "fx_fire");
  ASSERT_TRUE(fx);
  EXPECT_EQ(fx->name(), "Fire(Clone)");
  EXPECT_EQ(fx->transform()->parentRaw(), root->transform());
  EXPECT_EQ(fx->transform()->localPosition(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(fx->transform()->localScale(), engine::Vector3(2, 2, 2));
  EXPECT_NEAR(fx->transform()->localEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_FALSE(ResourceManager::AddObject(root, "nope"));
  // Still one child: the failed call for "nope" added nothing under the root.
  EXPECT_EQ(root->transform()->childCount(), 1);
}

TEST_F(ResourceManagerTest, LoadPrefabReadsTemplatesOfTheBuiltInFolderOnly) {
  Write(tmp / "res/Prefab/Thing.prefab.json", R"({"name": "Thing"})");
  Write(tmp / "res/Prefab/notes.txt", "text");
  engine::Resources::SetRoot(tmp / "res");
  ResourceManager::Instance().reset();  // needs no instance and no bundle
  // The path is given without extension and finds Thing.prefab.json. The text file next to it
  // exists but is no template, so it gives null just like a missing path.
  auto thing = ResourceManager::LoadPrefab("Prefab/Thing");
  ASSERT_TRUE(thing);
  EXPECT_EQ(thing->name(), "Thing");
  EXPECT_FALSE(ResourceManager::LoadPrefab("Prefab/notes")) << "not a template";
  EXPECT_FALSE(ResourceManager::LoadPrefab("Prefab/Missing"));
}

// ---- the shared preload ----

class LoadSharedTest : public ResourceWorld {
 protected:
  // Builds 27 rows, of which 25 qualify for the preload: 22 ui rows, tex_ok, and two whose source
  // is never written. The other two are excluded, one by its kind and one by its bundle kind.
  // Sources must be written before Pack, and the table and main bundle must be in place before the
  // manager starts.
  void SetUp() override {
    ResourceWorld::SetUp();
    std::string table = "{";
    auto row = [&](const std::string& id, int type, int bundleType) {
      // The table text starts as "{", so a length above 1 means that a row is already there and a
      // comma is needed before the next.
      if (table.size() > 1) table += ",";
      table += "\"" + id + "\": {\"type\": " + std::to_string(type) +
               ", \"bundle\": \"shared\", \"bundle_type\": " + std::to_string(bundleType) + ", \"id\": \"" + id +
               "\", \"parent_dir\": \"UI\"}";
    };
    for (int i = 0; i < 22; ++i) {
      std::string id = "ui_" + std::to_string(i);
      Source("shared/" + id + ".prefab.json", R"({"name": ")" + id + "\"}");
      // Cycles through the kinds 3, 7 and 8 (i = 0, 1, 2, then 3 again), so each of them is among
      // the preloaded rows.
      row(id, i % 3 == 0 ? 3 : (i % 3 == 1 ? 7 : 8), 1);
    }
    Source("shared/tex_ok.png", engine::test::Png(4, 4));
    row("tex_ok", 6, 1);
    row("ui_missing", 3, 1);
    row("tex_missing", 6, 1);
    row("actor_skipped", 1, 1);  // kind not preloaded
    row("ui_not_shared", 3, 0);  // bundle kind not 1
    table += "}";
    Pack();
    Table(table);
    ResourceManager::CreateMainAssetBundle();
    StartManager();
    // Drops whatever the setup logged, so the tests count only messages of the preload.
    log().Clear();
  }
};

// The 25 attempts split into 10 inside the call, 10 in the first frame and 5 in the second, which
// also runs the callback. The final message counts attempts, not successes: it says 25 although
// ui_missing and tex_missing failed, and those two do not stop the preload.
TEST_F(LoadSharedTest, PreloadsTheSharedRowsTenPerFrameAndReportsEveryAttempt) {
  int done = 0;
  ResourceManager::LoadShared(Callback<>([&] { ++done; }));
  EXPECT_EQ(Infos("====> 预加载通用资源......"), 1u);
  EXPECT_EQ(CacheOf("shared")->m_assetMap.size(), 10u) << "ten loads, then the end of the frame";
  world.RunFrames(1);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(CacheOf("shared")->m_assetMap.size(), 20u);
  world.RunFrames(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Infos("====> 预加载通用资源25个......OK!"), 1u) << log().Dump();
  EXPECT_EQ(Errors("Error resVo id=ui_missing"), 1u);
  EXPECT_EQ(Errors("Error resVo id=tex_missing"), 1u);
  EXPECT_FALSE(CacheOf("shared")->HasItem("actor_skipped"));
  EXPECT_FALSE(CacheOf("shared")->HasItem("ui_not_shared"));
  EXPECT_TRUE(CacheOf("shared")->GetItem("tex_ok")->Persistent());
}

// ---- the Lua bundles ----

TEST_F(ResourceManagerTest, TheLuaIndexIsReadFromItsBundleWhichClosesAtOnce) {
  auto des = ResourceManager::LoadLuaBundleRef();
  ASSERT_TRUE(des) << log().Dump();
  ASSERT_EQ(des->size(), 2u);
  const auto& model = *(*des)[0];
  EXPECT_EQ(model.bundleName, "model.assetbundle");
  EXPECT_EQ(model.bundleFileName, "model.assetbundle") << "the group's first line names the file";
  // The files of a group keep the order of their lines, and the entry "Model" has no extension.
  // That entry takes a different key in the loader's map, as checked below.
  EXPECT_EQ(model.files, (Strings{"Model/Lobby.lua", "Model/Hero.lua", "Model"}));
  EXPECT_EQ((*des)[1]->bundleName, "game.assetbundle");
  EXPECT_FALSE(Loader().GetBundle("bundlepath.assetbundle"));

  OmbrelScript::LuaLoader loader;
  ResourceManager::LoadLuaBundle(loader, des);
  auto modelBundle = Loader().GetBundle("model.assetbundle");
  ASSERT_TRUE(modelBundle) << "stays open for the life of the Lua state";
  // Script entries are keyed by file name alone: "Model/Lobby.lua" becomes "Lobby.lua". Two
  // scripts with the same file name in different folders would therefore share one key.
  EXPECT_EQ(loader.zipMap.at("Lobby.lua"), modelBundle);
  EXPECT_EQ(loader.zipMap.at("Hero.lua"), modelBundle);
  EXPECT_EQ(loader.zipMap.at("model.assetbundle/Model"), modelBundle) << "a script folder entry keeps its group";
  ASSERT_TRUE(loader.zipMap.count("Battle.lua")) << "registered even though its bundle is missing";
  EXPECT_FALSE(loader.zipMap.at("Battle.lua"));
  EXPECT_EQ(Errors("Unable to open asset bundle file"), 1u) << log().Dump();
  // Reads through the whole chain: the name leads to the open bundle in the map, and the text
  // comes from that bundle.
  EXPECT_EQ(loader.ReadFile("Lobby.lua"), "lobby = {}");

  ResourceManager::LoadLuaBundle(loader, nullptr);  // nothing
}

TEST_F(ResourceManagerTest, AMissingLuaIndexGivesNone) {
  std::filesystem::remove(Packaged("bundlepath.assetbundle"));
  EXPECT_FALSE(ResourceManager::LoadLuaBundleRef());
  EXPECT_EQ(Errors("bundl加载失败:"), 1u) << log().Dump();
}

TEST(LuaBundleIndex, LinesGroupByTheirSecondField) {
  engine::EngineContext engine;
  engine::LogCapture log;
  // The log level is static and shared with other tests, so it is remembered here and put back
  // after the cases have run.
  const auto level = ClientLogger::Level().load();
  ClientLogger::Level() = ClientLogger::LogLevel::Error;
  // A group is given as name, file name and files. The cases show that empty lines are skipped,
  // the first line of a group sets its file name (m1 wins over m2), a fourth field is ignored,
  // groups keep the order of first appearance and repeated files are kept. Lines split at "\n"
  // only, so a "\r" stays in the last field.
  struct Case {
    const char* text;
    std::vector<std::tuple<std::string, std::string, Strings>> groups;
  } cases[] = {
      {"", {}},
      {"a.lua|g|m1\n\nb.lua|g|m2\n", {{"g", "m1", {"a.lua", "b.lua"}}}},
      {"a.lua|g1|f1|extra\nb.lua|g2|f2\nc.lua|g1|f3", {{"g1", "f1", {"a.lua", "c.lua"}}, {"g2", "f2", {"b.lua"}}}},
      {"a.lua|g|m\r\na.lua|g|m\r\n", {{"g", "m\r", {"a.lua", "a.lua"}}}},
      {"short|line\nx.lua|g|m", {{"g", "m", {"x.lua"}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto des = ResourceManager::ParseLuaBundleIndex(c.text);
    ASSERT_EQ(des.size(), c.groups.size());
    for (size_t i = 0; i < des.size(); ++i) {
      EXPECT_EQ(des[i]->bundleName, std::get<0>(c.groups[i]));
      EXPECT_EQ(des[i]->bundleFileName, std::get<1>(c.groups[i]));
      EXPECT_EQ(des[i]->files, std::get<2>(c.groups[i]));
    }
  }
  // The log is not emptied between the cases, so this count covers all of them: the line with two
  // fields is reported once and skipped, and the line after it is still read.
  EXPECT_EQ(log.Count("bundlepath: a line needs three fields: short|line"), 1u);
  ClientLogger::Level() = level;
}

}  // namespace
}  // namespace OmbrelClient::Resource::test

// The packaged game finds a script only through the Lua index: every script
// of the sample's Lua bundles must be listed there, with its bundle.
TEST(SampleLuaIndex, ListsEveryScriptOfTheSamplesLuaBundles) {
  namespace fs = std::filesystem;
  const fs::path bundles = fs::path(engine::test::World::SourceDir()) / "sample/bundles";
  std::ifstream in(bundles / "bundlepath.assetbundle/bundlepath.txt");
  ASSERT_TRUE(in);
  // Whole lines are compared, so an entry has to match in all three fields, for example
  // "Lua/Model/Lobby.lua|model.assetbundle|model.assetbundle". The check runs from the files to
  // the index only; a listed script without a file goes unnoticed.
  std::set<std::string> listed;
  for (std::string line; std::getline(in, line);) listed.insert(line);
  struct Bundle {
    const char* folder;
    const char* prefix;
  } kinds[] = {{"lua.assetbundle", "Lua/"}, {"model.assetbundle", "Lua/Model/"}};
  for (const auto& b : kinds) {
    SCOPED_TRACE(b.folder);
    for (const auto& e : fs::directory_iterator(bundles / b.folder)) {
      if (e.path().extension() != ".lua") continue;
      const std::string entry = b.prefix + e.path().filename().string() + "|" + b.folder + "|" + b.folder;
      EXPECT_TRUE(listed.count(entry)) << "missing from the Lua index: " << entry;
    }
  }
}
