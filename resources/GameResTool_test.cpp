/*
 * Checks how resource ids turn into kinds, bundle names, folders and file paths, along with the
 * lists built from the same table and a few small path, text and digest helpers. The fixture's
 * tests share one parsed table, held statically by Model_configData, a temporary project folder
 * and a log capture, so an answer and the errors it logs are checked together. Some tests replace
 * the table midway, and GameResTool lookups after that read the replacement. Captured errors add
 * up until cleared, so the order of calls and clears matters. The helper tests at the end use no
 * table.
 */
#include "resources/GameResTool.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config_data/Model_configData.h"
#include "config_data/ResRowFields.h"
#include "engine/base/EngineContext.h"
#include "engine/assets/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/assets/Shader.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "engine/assets/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/TempFolder.h"
#include "resources/DataParser.h"
#include "resources/DirectoryTool.h"
#include "resources/GameResDataMgr.h"
#include "resources/MD5Creater.h"
#include "resources/Q7QFileUtil.h"

namespace OmbrelClient::Core::Model {
namespace {

using engine::FileSystem;
using OmbrelClient::Resource::ResRecord;
using OmbrelClient::Resource::ResourcesType;
using OmbrelClient::Utils::Q7QFileUtil;

// Rows cover edge cases: hero_a stores an id that differs from its key in case, numbers holds
// numeric values where text is expected, and dup_id repeats the id and bundle of fx_b. The order
// counts too, because the bundle lists are expected in table order; adding or moving a row can
// change those expectations.
constexpr const char* kTable = R"({
  "hero_a":    {"type": 1,  "bundle": "heroes", "bundle_type": 1, "id": "Hero_A", "parent_dir": "Hero"},
  "fx_b":      {"type": 2,  "bundle": "effects", "bundle_type": 0, "id": "fx_b", "parent_dir": "Fx"},
  "hero_c":    {"type": 1,  "bundle": "heroes", "bundle_type": 1, "id": "hero_c", "parent_dir": "Hero"},
  "bgm":       {"type": 4,  "bundle": "sounds", "bundle_type": 0, "id": "bgm", "parent_dir": "Music"},
  "map1":      {"type": 5,  "bundle": "maps", "bundle_type": 0, "id": "map1", "parent_dir": "Maps"},
  "cfg":       {"type": 13, "bundle": "data", "bundle_type": 0, "id": "cfg", "parent_dir": "Cfg"},
  "lua_main":  {"type": 11, "bundle": "lua", "bundle_type": 0, "id": "lua_main", "parent_dir": ""},
  "odd":       {"type": 16, "bundle": "odd", "bundle_type": 0, "id": "odd", "parent_dir": "Odd"},
  "numbers":   {"type": 2.7, "bundle": 12, "bundle_type": -1.9, "id": 3.5, "parent_dir": 1.0},
  "sparse":    {},
  "Upper_Key": {"type": 3, "bundle": "ui", "bundle_type": 0, "id": "Upper_Key", "parent_dir": "UI"},
  "dup_id":    {"type": 2, "bundle": "effects", "bundle_type": 0, "id": "fx_b", "parent_dir": "Fx"}
})";

// Compares the types by value, since the language does not promise one address for two typeid
// expressions of the same type. With a null on either side the pointers are compared instead, so
// null equals null and differs from a real type.
bool SameType(const std::type_info* a, const std::type_info* b) { return a && b ? *a == *b : a == b; }

// gtest builds a new fixture per test, so folder, engine state and log start fresh. Members are
// destroyed in reverse order: the log capture goes first, then the engine state, and the folder
// outlives both.
class GameResToolTest : public ::testing::Test {
 protected:
  engine::TempFolder tmp{"gamerestool"};
  engine::EngineContext engine;  // the engine state this test uses
  engine::LogCapture log;

  void SetUp() override {
    engine::ApplicationConfig c;
    c.platform = engine::RuntimePlatform::LinuxEditor;
    // The data path decides where data bundles are looked for: proj/Assets leads to
    // proj/ombrelclient/assetbundles, beside Assets. Nothing here creates that folder, so bundle
    // lookups start out with the packaged form.
    c.dataPath = tmp / "proj/Assets";
    engine::Application::Configure(c);
    Model_configData::set_resData(Model_configData::ParseResTable(kTable, "test table"));
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a table
    // that failed to parse.
    ASSERT_TRUE(Model_configData::GetResData());
    // Drops whatever the setup logged, so error counts in the tests start at zero.
    log.Clear();
  }
  // The table and the application settings are static and would outlive the fixture. Clearing them
  // keeps rows, including those swapped in midway, from reaching the next test.
  void TearDown() override {
    Model_configData::set_resData(nullptr);
    engine::Application::Reset();
  }
  // Counts error-level entries with this text, while ErrorCount takes errors of any text. Using
  // both shows that the expected message was logged and that no other error came with it.
  size_t Errors(std::string_view text) const { return log.Count(text, static_cast<int>(engine::LogType::Error)); }
};

TEST_F(GameResToolTest, RowsResolveByLowerCasedId) {
  EXPECT_EQ(GameResTool::GetResType("HERO_A"), 1);
  EXPECT_EQ(GameResTool::GetBundleName("Hero_A"), "heroes");
  EXPECT_EQ(GameResTool::GetBundleType("hero_a"), 1);
  EXPECT_EQ(GameResTool::GetParentDir("hero_a"), "Hero");
  EXPECT_EQ(log.ErrorCount(), 0u) << log.Dump();

  // A row stored under a key with upper-case letters is never found.
  EXPECT_EQ(GameResTool::GetResType("Upper_Key"), 0);
  // The message carries the id as passed, although the search used upper_key, which matches no
  // row.
  EXPECT_EQ(Errors("资源没找到，别再反复问程序了，谢谢，资源名 :Upper_Key"), 1u) << log.Dump();
}

TEST_F(GameResToolTest, MembersReadWithTheLuaValueConversions) {
  // Numbers where text is expected read as their decimal text; integers are truncated.
  EXPECT_EQ(GameResTool::GetResType("numbers"), 2);
  // Truncation goes toward zero: -1.9 gives -1, where rounding down would give -2.
  EXPECT_EQ(GameResTool::GetBundleType("numbers"), -1);
  EXPECT_EQ(GameResTool::GetBundleName("numbers"), "12");
  // A whole number stored as 1.0 loses its fraction in the text form and reads as 1.
  EXPECT_EQ(GameResTool::GetParentDir("numbers"), "1");
  // Absent members read as 0 and "", and are not a missing row.
  EXPECT_EQ(GameResTool::GetResType("sparse"), 0);
  // An optional without a value never equals a text, so this passes only if the row was found; an
  // unknown id would fail here.
  EXPECT_EQ(GameResTool::GetBundleName("sparse"), "");
  EXPECT_EQ(log.ErrorCount(), 0u) << log.Dump();
}

TEST_F(GameResToolTest, AnIdWithoutARowIsLoggedByEachLookup) {
  struct Case {
    const char* lookup;
    std::function<bool()> answersEmpty;
    const char* message;
  };
  // GetBundleName and GetParentDir share one message; the other lookups log the text of
  // GetResType. CanResourceLoad and GetObjectType need the row's kind, and the expected single
  // error shows that they look it up once.
  const Case cases[] = {
      {"GetResType", [] { return GameResTool::GetResType("nope") == 0; }, "资源没找到，别再反复问程序了，谢谢，资源名 :nope"},
      {"GetBundleType", [] { return GameResTool::GetBundleType("nope") == 0; },
       "资源没找到，别再反复问程序了，谢谢，资源名 :nope"},
      {"GetBundleName", [] { return !GameResTool::GetBundleName("nope"); }, "GetBundleName Error :nope"},
      {"GetParentDir", [] { return !GameResTool::GetParentDir("nope"); }, "GetBundleName Error :nope"},
      {"CanResourceLoad", [] { return !GameResTool::CanResourceLoad("nope"); },
       "资源没找到，别再反复问程序了，谢谢，资源名 :nope"},
      {"GetObjectType", [] { return GameResTool::GetObjectType("nope") == nullptr; },
       "资源没找到，别再反复问程序了，谢谢，资源名 :nope"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lookup);
    // Clearing per case limits the counts below to this one lookup.
    log.Clear();
    EXPECT_TRUE(c.answersEmpty());
    EXPECT_EQ(log.ErrorCount(), 1u) << log.Dump();
    EXPECT_EQ(Errors(c.message), 1u) << log.Dump();
  }
  // Without a table every id is missing.
  Model_configData::set_resData(nullptr);
  log.Clear();
  EXPECT_EQ(GameResTool::GetResType("hero_a"), 0);
  EXPECT_EQ(Errors("资源没找到，别再反复问程序了，谢谢，资源名 :hero_a"), 1u);
}

TEST_F(GameResToolTest, ResolveReadsTheRowOnceAndRecordLookupsLogAsTheIdForms) {
  // The record keeps the id as passed, not the lower-cased search form, which lets the record
  // lookups log the same text as the lookups by id.
  const ResRecord hero = GameResTool::Resolve("HERO_A");
  EXPECT_TRUE(hero.found);
  EXPECT_EQ(hero.resId, "HERO_A");
  EXPECT_EQ(hero.type, 1);
  EXPECT_EQ(hero.bundleType, 1);
  EXPECT_EQ(hero.bundle, "heroes");
  EXPECT_EQ(hero.parentDir, "Hero");
  EXPECT_TRUE(GameResTool::CanResourceLoad(hero));
  EXPECT_EQ(GameResTool::GetBundlePath(hero, false), Q7QFileUtil::BundleContentPathNew() + "heroes");

  const ResRecord none = GameResTool::Resolve("nope");
  EXPECT_FALSE(none.found);
  EXPECT_EQ(log.ErrorCount(), 0u) << "resolving logs nothing: " << log.Dump();
  // Each record lookup of a missing row logs what its form by id logs.
  EXPECT_FALSE(GameResTool::CanResourceLoad(none));
  EXPECT_EQ(GameResTool::GetBundleType(none), 0);
  EXPECT_FALSE(GameResTool::GetBundleName(none));
  EXPECT_FALSE(GameResTool::GetParentDir(none));
  // The four record lookups split evenly: CanResourceLoad and GetBundleType log this text,
  // GetBundleName and GetParentDir the other, which makes the total of four.
  EXPECT_EQ(Errors("资源没找到，别再反复问程序了，谢谢，资源名 :nope"), 2u) << log.Dump();
  EXPECT_EQ(Errors("GetBundleName Error :nope"), 2u) << log.Dump();
  EXPECT_EQ(log.ErrorCount(), 4u) << log.Dump();
}

// Resolve reads the row's members in one pass: each member answers as the
// reader of that one member (the first of its name) does, whatever the
// members' order, their neighbours with similar names or their kinds.
TEST_F(GameResToolTest, ResolveAnswersAsTheMemberReaders) {
  // The row similar surrounds type with types, Type and typo to catch matching by prefix or
  // without regard to case. In dups the first value of a repeated name must win, so type is 2 and
  // bundle is first. The row texts holds numbers as text, one with spaces around it.
  Model_configData::set_resData(Model_configData::ParseResTable(R"({
    "plain":    {"type": 2, "bundle": "fx", "bundle_type": 1, "id": "plain", "parent_dir": "Fx"},
    "reversed": {"parent_dir": "P", "id": "reversed", "bundle_type": 0, "bundle": "b", "type": 3},
    "texts":    {"type": "6", "bundle": "tex", "bundle_type": " 1 ", "parent_dir": "T"},
    "numbers":  {"type": 2.7, "bundle": 12, "bundle_type": -1.9, "parent_dir": 1.5},
    "similar":  {"types": 9, "Type": 8, "bundle_typ": 7, "bundles": "x", "parent_dirs": "y", "type": 1,
                 "typo": 5, "bundle_kind": 4, "parent": "z"},
    "dups":     {"type": 2, "type": 3, "bundle": "first", "bundle": "second", "bundle_type": 1, "bundle_type": 0},
    "sparse":   {"id": "sparse"},
    "nulls":    {"type": null, "bundle": null, "bundle_type": null, "parent_dir": null}
  })", "test table"));
  auto table = Model_configData::GetResData();
  ASSERT_TRUE(table);
  for (const char* id : {"plain", "reversed", "texts", "numbers", "similar", "dups", "sparse", "nulls"}) {
    SCOPED_TRACE(id);
    auto row = Model_configData::GetResDataById(id);
    ASSERT_TRUE(row);
    const ResRecord res = GameResTool::Resolve(id);
    EXPECT_TRUE(res.found);
    // Expected values come from the single-member readers, so the loop only proves that both ways
    // of reading agree. The literal checks after it fix the actual values: similar gives 1, not 9
    // or 8, and texts gives 6.
    EXPECT_EQ(res.type, Resource::ResRowInt(*row, "type"));
    EXPECT_EQ(res.bundleType, Resource::ResRowInt(*row, "bundle_type"));
    EXPECT_EQ(res.bundle, Resource::ResRowText(*row, "bundle"));
    EXPECT_EQ(res.parentDir, Resource::ResRowText(*row, "parent_dir"));
  }
  EXPECT_EQ(GameResTool::Resolve("similar").type, 1);
  EXPECT_EQ(GameResTool::Resolve("texts").type, 6);
  EXPECT_EQ(log.ErrorCount(), 0u) << log.Dump();
  // Both integer members bad: the type's failure is the one reported, as when read one by one.
  Model_configData::set_resData(Model_configData::ParseResTable(R"({
    "both_bad": {"bundle_type": "x", "type": "y", "bundle": "b"}
  })", "test table"));
  // In this row bundle_type stands before type, so a reader that threw at the first bad member in
  // row order would name the wrong one. The message shows the lower-cased key, although the call
  // passes Both_Bad.
  try {
    GameResTool::Resolve("Both_Bad");
    // The message check sits in the catch block, so without this line the test would pass when
    // nothing is thrown.
    ADD_FAILURE() << "no error";
  } catch (const engine::FormatException& e) {
    EXPECT_EQ(std::string(e.what()),
              "game_res.txt: the row \"both_bad\" has the \"type\" \"y\", which is no number: "
              "Input string was not in a correct format.");
  }
}

TEST_F(GameResToolTest, RulesPerKind) {
  struct Case {
    int32_t kind;
    bool loads;
    const std::type_info* object;
    const char* ext;
    const char* path;
    const char* root;
  };
  // Loading by id and having an object type are separate rules: kinds 9 to 12 have a type but do
  // not load by id. The values 16 and -1 have no member name and exercise the decimal fallback of
  // GetPath.
  const Case cases[] = {
      {0, false, nullptr, "", "None/", ""},
      {1, true, &typeid(engine::GameObject), ".prefab", "Actor/", "_UIRes/Actor/"},
      {2, true, &typeid(engine::GameObject), ".prefab", "Effect/", "_UIRes/Effect/"},
      {3, true, &typeid(engine::GameObject), ".prefab", "UI/", "_UIRes/UI/"},
      {4, true, &typeid(engine::AudioClip), ".mp3|.wav|.ogg", "Sound/", "_Sounds/"},
      {5, true, &typeid(engine::GameObject), ".prefab", "Scene/", "_UIRes/Scene/"},
      {6, true, &typeid(engine::Texture), ".png|.asset", "Texture/", "_UIRes/Texture/"},
      {7, true, &typeid(engine::GameObject), ".prefab", "Atlas/", "_UIRes/Atlas/"},
      {8, true, &typeid(engine::GameObject), ".prefab", "Fonts/", "_UIRes/Fonts/"},
      {9, false, &typeid(engine::Shader), ".prefab", "Shaders/", "Shaders/"},
      {10, false, &typeid(engine::Material), ".mat", "Materials/", "_UIRes/Materials/"},
      {11, false, &typeid(engine::TextAsset), ".lua", "Lua/", ""},
      {12, false, &typeid(engine::GameObject), ".orvane", "OrvaneScene/", "_Scenes/"},
      {13, true, &typeid(engine::TextAsset), ".txt", "Data/", "_UIRes/Data/"},
      {14, true, &typeid(engine::Texture2D), ".asset", "Lightmap/", "_UIRes/Lightmap/"},
      {15, false, nullptr, "", "Share/", "_UIRes/Share/"},
      {16, false, nullptr, "", "16/", ""},
      {-1, false, nullptr, "", "-1/", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto kind = static_cast<ResourcesType>(c.kind);
    // A one-row table per kind lets the forms by id be held against the forms by kind. For kind 4,
    // r becomes a row of type 4, and both forms must answer .mp3|.wav|.ogg.
    Model_configData::set_resData(Model_configData::ParseResTable(
        R"({"r": {"type": )" + std::to_string(c.kind) + R"(, "bundle": "b", "id": "r"}})", "one row"));
    EXPECT_EQ(GameResTool::CanResourceLoad("r"), c.loads);
    EXPECT_TRUE(SameType(GameResTool::GetObjectType(kind), c.object));
    EXPECT_TRUE(SameType(GameResTool::GetObjectType("r"), c.object));
    EXPECT_EQ(GameResTool::GetExtName(kind), c.ext);
    EXPECT_EQ(GameResTool::GetExtName("r"), c.ext);
    EXPECT_EQ(GameResTool::GetPath(kind), c.path);
    EXPECT_EQ(GameResTool::GetRootDirectory(kind, false), c.root);
    EXPECT_EQ(GameResTool::GetRootDirectory(kind, true), std::string("Assets/") + c.root);
    // The form by id answers the full folder: kind 4 gives Assets/_Sounds/, never the short
    // _Sounds/.
    EXPECT_EQ(GameResTool::GetRootDirectory("r"), std::string("Assets/") + c.root);
  }
  EXPECT_EQ(log.ErrorCount(), 0u) << log.Dump();
}

TEST_F(GameResToolTest, ExtensionFilters) {
  // The separator is dropped and the star goes on each piece, so .mp3|.wav|.ogg becomes three
  // patterns.
  EXPECT_EQ(GameResTool::GetExtFilter(GameResTool::GetExtName(ResourcesType::Sound)),
            (std::vector<std::string>{"*.mp3", "*.wav", "*.ogg"}));
  EXPECT_EQ(GameResTool::GetExtFilter(".mat"), (std::vector<std::string>{"*.mat"}));
  EXPECT_EQ(GameResTool::GetExtFilter(""), (std::vector<std::string>{"*"}));
}

TEST_F(GameResToolTest, ResourceLoadPaths) {
  // The path joins the kind's full source folder, the row's parent_dir and the id:
  // Assets/_UIRes/Actor/, then Hero/, then hero_a. No extension is added.
  EXPECT_EQ(GameResTool::GetResLoadPath("hero_a"), "Assets/_UIRes/Actor/Hero/hero_a");
  EXPECT_EQ(GameResTool::GetResLoadPath("BGM"), "Assets/_Sounds/Music/BGM") << "the id as given";
  // Kinds 5 and 13 leave parent_dir out: the rows say Maps and Cfg, yet neither folder appears in
  // the path.
  EXPECT_EQ(GameResTool::GetResLoadPath("map1"), "Assets/_UIRes/Scene/map1");
  EXPECT_EQ(GameResTool::GetResLoadPath("cfg"), "Assets/_UIRes/Data/cfg");
  // Kinds 11 and 16 have rows but no load path, so the null comes without an error. An unknown id
  // answers null as well, and only the log tells the two apart.
  EXPECT_EQ(GameResTool::GetResLoadPath("lua_main"), std::nullopt);
  EXPECT_EQ(GameResTool::GetResLoadPath("odd"), std::nullopt);
  EXPECT_EQ(log.ErrorCount(), 0u) << log.Dump();
  EXPECT_EQ(GameResTool::GetResLoadPath("nope"), std::nullopt);
  EXPECT_EQ(log.ErrorCount(), 2u) << "the kind and the folder lookups both log\n" << log.Dump();
}

TEST_F(GameResToolTest, BundleFilesComeFromTheDataFolderWhenPresentElseThePackagedFolder) {
  const std::string dataFile = Q7QFileUtil::BundleDataPathNew() + "heroes";
  // Fixes the exact location before the test writes and deletes a file there.
  ASSERT_EQ(dataFile, tmp / "proj/ombrelclient/assetbundles/heroes");
  const std::string packaged = Q7QFileUtil::BundleContentPathNew() + "heroes";
  const std::string packagedWeb = Q7QFileUtil::WWWBundleContentPathNew() + "heroes";

  // Nothing anywhere: the packaged form, answered without a test.
  EXPECT_EQ(GameResTool::GetBundlePath("hero_a", false), packaged);
  EXPECT_EQ(GameResTool::GetBundleFilePath("heroes", true), packagedWeb);
  // Without a bundle name the folder itself is asked for; the data folder does not exist yet, so
  // the packaged one is answered.
  EXPECT_EQ(GameResTool::GetBundlePath(ResourcesType::None, false), Q7QFileUtil::BundleContentPathNew());

  // The folder must exist before the file can be written. From here on its presence changes the
  // folder-only answer, while the file's presence decides the forms that name a bundle.
  FileSystem::CreateDirectory(Q7QFileUtil::BundleDataPathNew());
  FileSystem::WriteAllText(dataFile, "bundle");
  EXPECT_EQ(GameResTool::GetBundlePath("HERO_A", false), dataFile);
  // The web flag changes the form of the answer, not the test: the plain file is checked for, then
  // its web form is returned.
  EXPECT_EQ(GameResTool::GetBundlePath("hero_a", true), Q7QFileUtil::WWWBundleDataPathNew() + "heroes");
  EXPECT_EQ(GameResTool::GetBundlePath(ResourcesType::UI, "heroes", false), dataFile);
  EXPECT_EQ(GameResTool::GetBundleFilePath("heroes", false), dataFile);
  EXPECT_EQ(GameResTool::GetBundlePath(ResourcesType::None, true), Q7QFileUtil::WWWBundleDataPathNew());
  // The choice is made per file: the data folder exists now, but effects is not in it, so its
  // packaged path is answered.
  EXPECT_EQ(GameResTool::GetBundlePath(ResourcesType::UI, "effects", false), Q7QFileUtil::BundleContentPathNew() + "effects");

  FileSystem::Delete(dataFile);
  // Presence is checked again on each call, so deleting the file sends the same name back to the
  // packaged folder.
  EXPECT_EQ(GameResTool::GetBundleFilePath("heroes", false), packaged);

  // The data and content forms build their path without a presence check; x was never created in
  // the data folder, yet its path is answered.
  EXPECT_EQ(GameResTool::GetBundleDataPath(ResourcesType::UI, "x", true), Q7QFileUtil::WWWBundleDataPathNew() + "x");
  EXPECT_EQ(GameResTool::GetBundleContentPath(ResourcesType::UI, "x", false), Q7QFileUtil::BundleContentPathNew() + "x");
  EXPECT_EQ(GameResTool::GetAppContentDirectory(ResourcesType::UI), Q7QFileUtil::AppContentPath() + "assetbundles/");

  // An unknown id is looked up (and logged) twice, then answers the packaged folder itself.
  log.Clear();
  // The data bundle folder still exists, since only the file in it was deleted. The packaged
  // folder is answered all the same, because this form tests for a plain file, not a folder.
  EXPECT_EQ(GameResTool::GetBundlePath("nope", false), Q7QFileUtil::BundleContentPathNew());
  EXPECT_EQ(log.ErrorCount(), 2u) << log.Dump();
}

// ---- the resource-table lists ----

TEST_F(GameResToolTest, BundleListsAndResourceIdsFollowTheTableOrder) {
  GameResDataMgr mgr;
  // Creating the manager reads the table straight away, as the flag below shows. Without this call
  // the first query does the reading, which the next test relies on.
  mgr.SingletonCreate();
  EXPECT_TRUE(mgr.isParseTable);
  EXPECT_EQ(mgr.GetBundleList(1), (std::vector<std::string>{"heroes"}));
  // Three rows count as kind 2: fx_b, numbers (2.7 truncated) and dup_id. The bundle effects is
  // listed once although two rows name it, and 12 is a number read as text.
  EXPECT_EQ(mgr.GetBundleList(2), (std::vector<std::string>{"effects", "12"}));
  // The ids come from the id member, not from the row key, so hero_a appears as Hero_A and dup_id
  // adds a second fx_b below.
  EXPECT_EQ(mgr.GetResourceIds("heroes"), (std::vector<std::string>{"Hero_A", "hero_c"}));
  EXPECT_EQ(mgr.GetResourceIds("effects"), (std::vector<std::string>{"fx_b", "fx_b"})) << "repeats are kept";
  EXPECT_EQ(mgr.GetResourceIds("12"), (std::vector<std::string>{"3.5"}));
  // A kind or bundle that no row uses gives no list at all, not an empty one, so callers must test
  // the result before reading it.
  EXPECT_EQ(mgr.GetBundleList(99), std::nullopt);
  EXPECT_EQ(mgr.GetResourceIds("none"), std::nullopt);

  mgr.SingletonDestroy();
  // Destroying empties the lists but leaves isParseTable set. That flag stops the query from
  // parsing again, even though the table is still in place.
  EXPECT_EQ(mgr.GetBundleList(1), std::nullopt) << "not read again after the destroy";
  EXPECT_TRUE(mgr.isParseTable);
}

TEST_F(GameResToolTest, BundleListsWithoutATableLogAndTryAgainLater) {
  // Holds on to the parsed table so that it can be put back later in the test.
  auto table = Model_configData::GetResData();
  Model_configData::set_resData(nullptr);
  GameResDataMgr mgr;
  EXPECT_EQ(mgr.GetBundleList(1), std::nullopt);
  // The flag stays false when there is no table, and so the same manager can parse and answer once
  // the table is back.
  EXPECT_FALSE(mgr.isParseTable);
  EXPECT_EQ(Errors("==> SysGameResVo is NULL !!"), 1u);
  Model_configData::set_resData(table);
  EXPECT_EQ(mgr.GetBundleList(1), (std::vector<std::string>{"heroes"}));
}

// A member that should be a number but is a text that is none: every reader
// names the table, the row and the member, and the bundle lists keep nothing
// half-read.
TEST_F(GameResToolTest, AMemberThatIsNoNumberNamesTheTableTheRowAndTheMember) {
  // The valid row stands first, so the manager has already passed a usable row when bad_type
  // fails. That gives the empty-map check at the end its weight.
  Model_configData::set_resData(Model_configData::ParseResTable(R"({
    "good": {"type": 1, "bundle": "heroes", "bundle_type": 1, "id": "good"},
    "bad_type": {"type": "i3", "bundle": "ui", "bundle_type": 0, "id": "bad_type"},
    "bad_kind": {"type": 2, "bundle": "fx", "bundle_type": "one", "id": "bad_kind"}
  })", "test table"));
  // Turns a thrown FormatException into its text so that cases can be compared as strings. If
  // nothing is thrown it answers a text that matches no expected message, and the case fails.
  auto message = [](const std::function<void()>& read) {
    try {
      read();
    } catch (const engine::FormatException& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  const std::string badType =
      "game_res.txt: the row \"bad_type\" has the \"type\" \"i3\", which is no number: "
      "Input string was not in a correct format.";
  struct Case {
    const char* reader;
    std::function<void()> read;
    std::string said;
  } cases[] = {
      {"GetResType", [] { GameResTool::GetResType("bad_type"); }, badType},
      {"Resolve", [] { GameResTool::Resolve("BAD_TYPE"); }, badType},
      {"GetBundleType", [] { GameResTool::GetBundleType("bad_kind"); },
       "game_res.txt: the row \"bad_kind\" has the \"bundle_type\" \"one\", which is no number: "
       "Input string was not in a correct format."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reader);
    EXPECT_EQ(message(c.read), c.said);
  }
  // Members are converted when a row is read, not when the table is parsed, so a bad row leaves
  // its neighbours usable.
  EXPECT_EQ(GameResTool::GetResType("good"), 1) << "the other rows still read";
  GameResDataMgr mgr;
  // The manager goes through the whole table for one query: kind 1 is asked for, and the row good
  // would answer it, yet the bad type in another row makes the call throw.
  EXPECT_EQ(message([&] { mgr.GetBundleList(1); }), badType);
  EXPECT_FALSE(mgr.isParseTable);
  EXPECT_TRUE(mgr.bundleMap.empty()) << "nothing half-read is kept";
}

// ---- small tools ----

TEST(DirectoryToolTest, PathSplitting) {
  struct Case {
    const char* path;
    const char* file;
    const char* folder;
  };
  // The split is at the last slash, which ends up in neither part: a/b/c.txt gives c.txt and a/b.
  // Without a slash the whole text is the file name.
  const Case cases[] = {
      {"a/b/c.txt", "c.txt", "a/b"}, {"c.txt", "c.txt", ""}, {"/c.txt", "c.txt", ""}, {"a/", "", "a"}, {"", "", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(DirectoryTool::extractFileFromPath(c.path), c.file);
    EXPECT_EQ(DirectoryTool::extractPath(c.path), c.folder);
  }
}

TEST(DirectoryToolTest, ResourcePathsFromAssetPaths) {
  // This test is outside the fixture, so it sets up its own engine state, before the log capture.
  engine::EngineContext engine;
  engine::LogCapture log;
  // Two cuts are made: Assets/Resources/ comes off the front, and the text from the last dot
  // onward comes off the end.
  EXPECT_EQ(DirectoryTool::extractResPathFromAssetPath("Assets/Resources/Prefab/System/ViewRoot.prefab"),
            "Prefab/System/ViewRoot");
  EXPECT_EQ(DirectoryTool::extractResPathFromAssetPath("Assets/Resources/Audio/click"), "Audio/clic")
      << "without a dot the last character goes";
  // The dot is sought in the whole path, not just in the file name. Here the last one belongs to
  // the folder a.b, so everything from it on is lost.
  EXPECT_EQ(DirectoryTool::extractResPathFromAssetPath("Assets/Resources/a.b/c"), "a") << "the last dot counts";
  EXPECT_EQ(log.ErrorCount(), 0u);
  // A path without the Resources folder logs an error and still returns, unlike the throwing case
  // below.
  EXPECT_EQ(DirectoryTool::extractResPathFromAssetPath("Assets/Other/x.prefab"), "");
  EXPECT_EQ(log.Count("asset is not in Resources folder! inappropriate call ", static_cast<int>(engine::LogType::Error)),
            1u);
  // The resource part would begin at index 21, after Assets/Resources/, but the only dot is at
  // index 1. The cut would end before it begins, hence the range error.
  EXPECT_THROW(DirectoryTool::extractResPathFromAssetPath("a.b/Assets/Resources/x"), engine::ArgumentOutOfRangeException);
}

TEST(DataParserTest, SplitsAtEveryCommaKeepingEmptyPieces) {
  // Three commas give four pieces, so a field keeps its position even when its neighbours are
  // empty. Spaces are not trimmed either, as the last case shows.
  EXPECT_EQ(DataParser::splitCommaStrings("a,,b,"), (std::vector<std::string>{"a", "", "b", ""}));
  EXPECT_EQ(DataParser::splitCommaStrings(""), (std::vector<std::string>{""}));
  EXPECT_EQ(DataParser::splitCommaStrings(" x "), (std::vector<std::string>{" x "}));
}

TEST(MD5CreaterTest, UpperCaseDashedDigestOfTheWholeFile) {
  engine::TempFolder tmp{"md5"};
  FileSystem::WriteAllText(tmp / "abc", "abc");
  FileSystem::WriteAllText(tmp / "empty", "");
  std::string big(300000, 'x');
  FileSystem::WriteAllText(tmp / "big", big);
  // The known MD5 value of abc, written as upper-case hex with a dash between bytes.
  EXPECT_EQ(MD5Creater::GenerateMd5Code(tmp / "abc"), "90-01-50-98-3C-D2-4F-B0-D6-96-3F-7D-28-E1-7F-72");
  EXPECT_EQ(MD5Creater::GenerateMd5Code(tmp / "empty"), "D4-1D-8C-D9-8F-00-B2-04-E9-80-09-98-EC-F8-42-7E");
  // A digest has 16 bytes, so 32 hex digits and 15 dashes make 47 characters whatever the file
  // size. For this file only the length is checked, not the value.
  EXPECT_EQ(MD5Creater::GenerateMd5Code(tmp / "big").size(), 47u);
  // A file that cannot be read throws instead of answering some digest, so callers need to handle
  // the exception.
  EXPECT_THROW(MD5Creater::GenerateMd5Code(tmp / "none"), engine::IOException);
  EXPECT_THROW(MD5Creater::GenerateMd5Code(tmp.path()), engine::IOException) << "a folder is no file";
}

}  // namespace
}  // namespace OmbrelClient::Core::Model
