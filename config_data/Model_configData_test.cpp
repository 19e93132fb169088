/*
 * Exercises both configuration sources and the manager set-up behind one access point. The
 * resource-table tests put a game_res.txt in a temp tree, configure the platform, start the load
 * and step frames until the callback counter tells how it ended. The Lua tests first route the
 * "DataManager" calls into a small state of their own, and the later ones ask through the Lua
 * host. Table, route and flag are shared by all static lookups, so each test sets what it depends
 * on before its first lookup. Log counts separate the misses that must be reported from those that
 * must stay silent.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "config_data/BuffDataMgr.h"
#include "config_data/DamageDataMgr.h"
#include "config_data/HighEffectDataMgr.h"
#include "config_data/Model_configData.h"
#include "config_data/PerformDataMgr.h"
#include "config_data/SampleTables_test.h"
#include "core/tasks/TaskManager.h"
#include "engine/base/EngineContext.h"
#include "engine/base/Log.h"
#include "engine/lua/LuaError.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/LuaTable.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Path.h"
#include "engine/platform/TempFolder.h"
#include "engine/platform/ZipWriter.h"
#include "engine/scene/GameObject.h"
#include "engine/test/World.h"
#include "resources/GameResTool.h"
#include "resources/Q7QFileUtil.h"

namespace {

using engine::FileSystem;
using OmbrelClient::Utils::Q7QFileUtil;

// The second key has a capital on purpose: lookups lower-case the asked id but not the stored key,
// so that row is counted in the table yet no id reaches it.
constexpr const char* kTable = R"({
  "hero_a": {"type": 1, "bundle": "heroes", "bundle_type": 1, "id": "Hero_A", "parent_dir": "Hero"},
  "Upper":  {"type": 3, "bundle": "ui", "bundle_type": 0, "id": "Upper", "parent_dir": "UI"}
})";

// Counts entries of Error type only; callers pass a fragment of the message, not the whole text.
size_t ErrorsWith(const engine::LogCapture& log, std::string_view text) {
  return log.Count(text, static_cast<int>(engine::LogType::Error));
}

// ---- the resource table ----

class ResTableTest : public ::testing::Test {
 protected:
  engine::test::World world;
  engine::TempFolder tmp{"configdata"};
  // Runs of the load callback; a test that loads more than once sets it back to 0 itself.
  int callbacks = 0;

  void SetUp() override {
    engine::GameObject::Create("GlobalObject")->AddComponent<OmbrelClient::Tasks::TaskManager>();
  }
  void TearDown() override {
    // The callback given to Load captures this fixture, so a read still pending is stopped before
    // the fixture is destroyed.
    Model_configData::Instance()->mCoroutine.StopAllCoroutine();
    engine::Application::Reset();
  }

  // The editor kind: the data folder and the packaged content are both in the temp tree.
  std::string UseEditor() {
    engine::ApplicationConfig c;
    // Any platform but Android takes the direct file read, which finishes within a single step of
    // the routine.
    c.platform = engine::RuntimePlatform::LinuxEditor;
    c.dataPath = tmp / "proj/Assets";
    engine::Application::Configure(c);
    return Q7QFileUtil::BundleContentPathNew() + "game_res.txt";
  }
  void WritePackaged(std::string_view text) {
    const std::string path = UseEditor();
    // The temp tree starts without the bundle folder, so it is made before the file is written.
    FileSystem::CreateDirectory(engine::Path::GetDirectoryName(path));
    FileSystem::WriteAllText(path, text);
  }
  void Load() {
    Model_configData::Instance()->LoadGameResData([this] { ++callbacks; });
  }
  // Frames until the load's callback ran (the Android read finishes on a loader thread).
  void RunUntilLoaded() {
    // Bounded by real time, not by a frame count, because the loader thread does not advance with
    // the frames. The counter must be 0 beforehand, or this returns at once.
    EXPECT_TRUE(world.RunUntil([this] { return callbacks != 0; }, engine::test::World::RealSeconds(10)));
  }
};

TEST_F(ResTableTest, LoadsThePackagedTableInTheNextFrameAndResolvesLowerCasedIds) {
  WritePackaged(kTable);
  // A downloaded copy in the data folder never replaces the packaged table.
  FileSystem::CreateDirectory(Q7QFileUtil::BundleDataPathNew());
  FileSystem::WriteAllText(Q7QFileUtil::BundleDataPathNew() + "game_res.txt", R"({"other": {"type": 2}})");

  Load();
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(Model_configData::GetResData(), nullptr) << "null until the load has finished";
  // One frame is enough here: the direct read has no wait, so reading, storing and the callback
  // all happen in the routine's first step.
  world.RunFrames(1);
  ASSERT_EQ(callbacks, 1);
  ASSERT_TRUE(Model_configData::GetResData());
  EXPECT_EQ(Model_configData::GetResData()->size(), 2u);

  struct Case {
    const char* id;
    bool found;
  };
  // "other" exists only in the downloaded copy. "Upper" is looked up as "upper", which the index
  // does not hold, so both spellings miss.
  const Case cases[] = {{"hero_a", true}, {"HERO_A", true}, {"Hero_A", true}, {"other", false},
                        {"Upper", false}, {"upper", false}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    auto row = Model_configData::GetResDataById(c.id);
    ASSERT_EQ(row != nullptr, c.found);
    if (row) {
      // A row is a list of name and value pairs in file order; wrapping it in a Variant gives the
      // search by member name.
      EXPECT_EQ(engine::Variant(row).find("bundle")->str(), "heroes");
    }
  }
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
}

TEST_F(ResTableTest, AMalformedTableIsLoggedAndLeavesNoTable) {
  // The cases fail at different stages: broken text in the JSON parser, the array and the number
  // at the check for an object, and the last at the row check, where the single value 5 rejects
  // the whole table although its two neighbours are objects.
  const std::pair<const char*, const char*> cases[] = {
      {"empty", ""},
      {"not JSON", "hero_a = 1"},
      {"cut short", R"({"hero_a": {"type": 1, "bundle": "heroes"}, "b": {"type": )"},
      {"an array", R"([{"type": 1}])"},
      {"a number", "12"},
      {"a row that is not an object", R"({"hero_a": {"type": 1}, "b": 5, "c": {"type": 2}})"},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    // A good table first: the bad one must not leave any of it behind.
    Model_configData::set_resData(Model_configData::ParseResTable(kTable, "good"));
    WritePackaged(text);
    // The counter and the log are shared by all rounds of the loop, so both are cleared for the
    // counts of 1 below to hold per case.
    callbacks = 0;
    world.log().Clear();
    Load();
    world.RunFrames(1);
    // A rejected table is stored as null and the callback follows, so the callback alone does not
    // tell that a table was loaded.
    EXPECT_EQ(callbacks, 1) << "the callback still runs";
    EXPECT_EQ(Model_configData::GetResData(), nullptr);
    EXPECT_EQ(Model_configData::GetResDataById("hero_a"), nullptr);
    // The messages of the parser share this beginning, so one check covers every case; the count
    // of 1 also shows that parsing stops at the first failure.
    EXPECT_EQ(ErrorsWith(world.log(), "The resource table " + Q7QFileUtil::BundleContentPathNew() + "game_res.txt"),
              1u)
        << world.log().Dump();
  }
}

TEST_F(ResTableTest, ARowWithAMemberOfTheWrongTypeIsLoggedAndCountsAsAbsent) {
  // Each row is an object, so parsing accepts them all; the members are checked when the table is
  // set. Of the five rows, "a", "b" and "c" are dropped, and "good" and "d" remain.
  Model_configData::set_resData(Model_configData::ParseResTable(R"({
    "good": {"type": 1, "bundle": "heroes", "bundle_type": 1, "id": "Good", "parent_dir": "Hero"},
    "a": {"type": [], "bundle": "heroes"},
    "b": {"type": 1, "bundle": {"x": 1}},
    "c": {"type": 1, "parent_dir": true},
    "d": {"type": 1, "other": [1, 2]}
  })", "game_res.txt"));
  ASSERT_TRUE(Model_configData::GetResData());
  // The second value is the part of the log message naming the bad member; null means that the row
  // must be kept.
  const std::pair<const char*, const char*> cases[] = {
      {"a", "\"type\": an array"}, {"b", "\"bundle\": an object"}, {"c", "\"parent_dir\": a bool"}, {"d", nullptr}};
  for (const auto& [id, member] : cases) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Model_configData::GetResDataById(id) != nullptr, member == nullptr) << "a member nobody reads is no fault";
    if (member) {
      EXPECT_EQ(ErrorsWith(world.log(), std::string("row \"") + id + "\" is left out: its member " + member), 1u)
          << world.log().Dump();
    }
  }
  ASSERT_TRUE(Model_configData::GetResDataById("good"));
  // The resource tools find no row instead of failing on the value.
  world.log().Clear();
  EXPECT_NO_THROW(OmbrelClient::Core::Model::GameResTool::GetResType("a"));
  // With its row left out, "a" gives 0 like an id without a row, while "good" gives the 1 written
  // in its "type".
  EXPECT_EQ(OmbrelClient::Core::Model::GameResTool::GetResType("a"), 0);
  EXPECT_EQ(OmbrelClient::Core::Model::GameResTool::GetResType("good"), 1);
}

TEST_F(ResTableTest, AnUnreadableFileIsLoggedAndTheCallbackDoesNotRun) {
  UseEditor();  // no packaged game_res.txt
  // Set beforehand to show that a failed read ends the routine before the store step, unlike a
  // malformed text, which replaces the table with null.
  Model_configData::set_resData(Model_configData::ParseResTable(kTable, "good"));
  Load();
  // The read is tried in the first frame; the second would expose a callback that came late.
  world.RunFrames(2);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(ErrorsWith(world.log(), Q7QFileUtil::BundleContentPathNew() + "game_res.txt"), 1u) << world.log().Dump();
  EXPECT_TRUE(Model_configData::GetResDataById("hero_a")) << "the earlier table stays";
}

TEST_F(ResTableTest, OnAndroidTheTableIsReadFromThePackageByTheWebLoader) {
  engine::ZipWriter zip;
  // The entry name has to match the place that the packaged content path names on Android, or the
  // loader finds nothing.
  zip.AddText("assets/assetbundles/game_res.txt", kTable);
  zip.Save(tmp / "app.apk");
  engine::ApplicationConfig c;
  c.platform = engine::RuntimePlatform::Android;
  c.dataPath = tmp.path();
  c.packagePath = tmp / "app.apk";
  engine::Application::Configure(c);
  // The data folder's copy is not consulted on Android either.
  FileSystem::CreateDirectory(Q7QFileUtil::BundleDataPathNew());
  // An empty object is a valid table, so reading this copy by mistake would log nothing; only the
  // lookup of "HERO_A" below would fail.
  FileSystem::WriteAllText(Q7QFileUtil::BundleDataPathNew() + "game_res.txt", "{}");

  Load();
  // The first frame only issues the request, and the routine then waits for it.
  world.RunFrames(1);
  EXPECT_EQ(callbacks, 0) << "the loader answers in a later frame";
  RunUntilLoaded();
  ASSERT_EQ(callbacks, 1);
  EXPECT_TRUE(Model_configData::GetResDataById("HERO_A"));
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
}

// A failed request leaves the text empty, and the routine still goes on to parse it. That gives a
// null table, which is stored before the callback runs, whereas a failed direct read skips both
// steps.
TEST_F(ResTableTest, OnAndroidATableTheLoaderCannotDeliverGivesNoTableAndANormalCallback) {
  engine::ZipWriter zip;
  // The package itself is readable and lacks just the table's entry, so the failure comes from the
  // request.
  zip.AddText("assets/other.txt", "x");
  zip.Save(tmp / "app.apk");
  engine::ApplicationConfig c;
  c.platform = engine::RuntimePlatform::Android;
  c.dataPath = tmp.path();
  c.packagePath = tmp / "app.apk";
  engine::Application::Configure(c);
  // Without an earlier table the null check at the end would pass even if nothing had been stored.
  Model_configData::set_resData(Model_configData::ParseResTable(kTable, "good"));

  Load();
  RunUntilLoaded();
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(Model_configData::GetResData(), nullptr);
}

// ---- the Lua configuration tables ----

class LuaTablesTest : public ::testing::Test {
 protected:
  engine::EngineContext engine;  // the engine state this test uses
  engine::LogCapture log;
  engine::lua::LuaState lua;

  void SetUp() override {
    // Both functions count their calls, which lets a test tell a miss answered by Lua from one
    // settled before asking. The tables hold one real table and four values of other kinds;
    // GetItem hands such a value back unchanged, so the C++ side has to reject it.
    lua.DoString(R"(
      DataManager = { calls = 0, tables = {
        SysHeroMainVo = { ["1001"] = { name = "knight", hp = 500 } },
        SysNumberVo = 7, SysTextVo = "x", SysBoolVo = true, SysFunctionVo = print,
      } }
      function DataManager.GetTable(name)
        DataManager.calls = DataManager.calls + 1
        return DataManager.tables[name]
      end
      function DataManager.GetItem(name, key)
        DataManager.calls = DataManager.calls + 1
        local t = DataManager.tables[name]
        if type(t) ~= "table" then return t end
        return t[key]
      end
    )");
    // While a route is set, row lookups pass through it and the check of the first result, not
    // through the row function kept for the Lua host.
    Model_configData::SetDataManagerCall(
        [this](const std::string& function, const std::vector<engine::Variant>& args) {
          return lua.Call("DataManager." + function, args);
        });
  }
  double Calls() { return lua.GetValue("DataManager.calls").ToDouble(); }
};

TEST_F(LuaTablesTest, WholeTablesAndRowsComeFromDataManager) {
  auto table = Model_configData::Get_configData_X("SysHeroMainVo");
  ASSERT_TRUE(table);
  auto row = Model_configData::Get_configData_byId("SysHeroMainVo", "1001");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->Get("name").str(), "knight");
  EXPECT_EQ(row->Get("hp").ToDouble(), 500);
  EXPECT_EQ(Calls(), 2);
  EXPECT_EQ(log.ErrorCount(), 0u) << log.Dump();
}

TEST_F(LuaTablesTest, AMissingTableIsLoggedWithItsName) {
  // The first name gives nil and the others a number, a text, a bool and a function, so every kind
  // of non-table answer in the fixture is covered.
  const char* const names[] = {"SysMissingVo", "SysNumberVo", "SysTextVo", "SysBoolVo", "SysFunctionVo"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    log.Clear();
    EXPECT_EQ(Model_configData::Get_configData_X(name), nullptr) << "nil and non-table answers count as missing";
    EXPECT_EQ(ErrorsWith(log, std::string("配置文件和客户端不匹配，请装新版本! table= ") + name), 1u) << log.Dump();
  }
}

TEST_F(LuaTablesTest, AMissingRowIsNullWithoutALog) {
  // Three ways to miss: a table without the key, no table at all, and a number in the table's
  // place. Each one reaches Lua, hence the 3 calls.
  EXPECT_EQ(Model_configData::Get_configData_byId("SysHeroMainVo", "9999"), nullptr);
  EXPECT_EQ(Model_configData::Get_configData_byId("SysMissingVo", "1001"), nullptr);
  EXPECT_EQ(Model_configData::Get_configData_byId("SysNumberVo", "1001"), nullptr);
  EXPECT_EQ(Calls(), 3);
  EXPECT_EQ(log.ErrorCount(), 0u) << log.Dump();
}

TEST_F(LuaTablesTest, AnAbsentRowKeyAsksNothingOfLua) {
  const OmbrelClient::Utils::NullableText keys[] = {"", "[]", "null", "Null", nullptr};
  for (const auto& key : keys) {
    SCOPED_TRACE(key.str());
    EXPECT_EQ(Model_configData::Get_configData_byId("SysHeroMainVo", key), nullptr);
  }
  // The key is checked before the route is used, so the counter has not moved; the next key, with
  // its leading space, counts as present and makes it 1.
  EXPECT_EQ(Calls(), 0);
  EXPECT_TRUE(Model_configData::Get_configData_byId("SysHeroMainVo", " 1001") == nullptr) << "keys are not trimmed";
  EXPECT_EQ(Calls(), 1);
}

TEST_F(LuaTablesTest, AReleasedTableCountsAsMissing) {
  auto released = lua.GetTable("DataManager.tables.SysHeroMainVo");
  ASSERT_TRUE(released);
  // The pointer stays non-null after the release, so a null check alone would let the dead
  // reference through.
  released->Release();
  // The same handle answers both functions; the single error below belongs to the whole-table
  // lookup, since a missing row is silent.
  Model_configData::SetDataManagerCall(
      [released](const std::string&, const std::vector<engine::Variant>&) {
        return std::vector<engine::Variant>{engine::Variant(released)};
      });
  EXPECT_EQ(Model_configData::Get_configData_X("SysHeroMainVo"), nullptr);
  EXPECT_EQ(Model_configData::Get_configData_byId("SysHeroMainVo", "1001"), nullptr);
  EXPECT_EQ(ErrorsWith(log, "配置文件和客户端不匹配，请装新版本! table= SysHeroMainVo"), 1u);
}

TEST_F(LuaTablesTest, WithoutALuaStateEveryTableIsMissing) {
  Model_configData::SetDataManagerCall({});  // the Lua host's route; no state runs here
  EXPECT_EQ(Model_configData::Get_configData_X("SysHeroMainVo"), nullptr);
  EXPECT_EQ(ErrorsWith(log, "配置文件和客户端不匹配，请装新版本! table= SysHeroMainVo"), 1u);
}

TEST(ModelConfigDataTest, InitDataRunsWhileTheFlagIsClear) {
  engine::test::World world;
  int finished = 0;
  Model_configData::Instance()->InitData([&] { ++finished; });
  // A null callback is accepted: the set-up runs and nothing is called, so only the first and
  // third calls raise the counter to 2.
  Model_configData::Instance()->InitData(nullptr);
  Model_configData::Instance()->InitData([&] { ++finished; });
  EXPECT_EQ(finished, 2) << "nothing sets the flag, so every call runs";
  Model_configData::set_IsBaseDataInit(true);
  Model_configData::Instance()->InitData([&] { ++finished; });
  EXPECT_EQ(finished, 2);
}

}  // namespace

// ---- the configuration set-up ----

// A fresh client: the set-up makes the four record managers, once, and not
// while the flag is set.
TEST(ConfigSetUp, InitDataMakesTheRecordManagersOnlyWhileTheFlagIsClear) {
  using namespace OmbrelClient::Core::Model;
  engine::test::World world;
  // One letter per manager that exists and a dash for each that does not, so "PHBD" means all
  // four. Asking Created() does not make the instance, which Instance() would.
  auto made = [] {
    return std::string(PerformDataMgr::Created() ? "P" : "-") + (HighEffectDataMgr::Created() ? "H" : "-") +
           (BuffDataMgr::Created() ? "B" : "-") + (DamageDataMgr::Created() ? "D" : "-");
  };
  int calls = 0;
  EXPECT_EQ(made(), "----");
  // Set before the first InitData, because managers once made would stay and hide whether the flag
  // was obeyed.
  Model_configData::set_IsBaseDataInit(true);
  Model_configData::Instance()->InitData([&] { ++calls; });
  EXPECT_EQ(made(), "----") << "the flag keeps the set-up from running";
  EXPECT_EQ(calls, 0);
  Model_configData::set_IsBaseDataInit(false);
  Model_configData::Instance()->InitData([&] { ++calls; });
  EXPECT_EQ(made(), "PHBD");
  EXPECT_EQ(calls, 1);
}

// ---- rows asked through the Lua host ----

namespace {

using HostRowsTest = OmbrelClient::Core::Model::test::SampleTablesTest;

// The field "v" of the row "1" of "SysProbeVo"; -1 without a row.
double ProbeValue() {
  // The probe rows hold only positive numbers, so -1 cannot be mistaken for a value that was read.
  auto row = Model_configData::Get_configData_byId("SysProbeVo", "1");
  return row ? row->Get("v").ToDouble() : -1;
}

// Each case changes the module, the function or the row, and the very next
// lookup must see the change: the host asks "DataManager"."GetItem" as the
// module stands at the call, with the index rules of a lookup by path.
TEST_F(HostRowsTest, EachLookupAsksTheModuleAsItStandsAtTheCall) {
  // The originals are saved as globals because every later Lua call is a chunk of its own and
  // could not see locals of this one.
  Lua(R"(
    ConfigTables.SysProbeVo = { ["1"] = { v = 1 } }
    savedModule = DataManager
    savedGetItem = DataManager.GetItem
  )");
  struct Case {
    const char* what;
    const char* change;
    double value;
  };
  // Each replacement answers with its own number, so a lookup that used an earlier function shows
  // which one it was. A metatable's __index is asked only for an absent field, so those cases
  // first set the field to nil. The row written in the second case is not undone, which is why the
  // last case expects 2.
  const Case cases[] = {
      {"the sample's module", "", 1},
      {"a row written by Lua", R"(ConfigTables.SysProbeVo["1"] = { v = 2 })", 2},
      {"the function replaced", "DataManager.GetItem = function(name, key) return { v = 3 } end", 3},
      {"the module replaced", "DataManager = { GetItem = function() return { v = 4 } end }", 4},
      {"the function found through the module's __index",
       "DataManager.GetItem = nil; setmetatable(DataManager, { __index = function(_, k) "
       "if k == 'GetItem' then return function() return { v = 5 } end end end })",
       5},
      {"the module found through the globals' __index",
       "DataManager = nil; setmetatable(_G, { __index = function(_, k) "
       "if k == 'DataManager' then return { GetItem = function() return { v = 6 } end } end end })",
       6},
      {"a field that is no function", "DataManager.GetItem = 7", -1},
      {"no module", "DataManager = nil", -1},
      {"a module that is a number", "DataManager = 8", -1},
      {"an answer that is no table", "DataManager.GetItem = function() return 9 end", -1},
      {"the sample's module again", "", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Lua(std::string(c.change));
    EXPECT_EQ(ProbeValue(), c.value);
    // The order matters: the globals lose their metatable first, and the module is put back before
    // its own metatable is removed, since it may be nil or a number at this point. The function
    // comes last because some cases changed it inside the saved module.
    Lua("setmetatable(_G, nil); DataManager = savedModule; setmetatable(DataManager, nil); "
        "DataManager.GetItem = savedGetItem");
  }
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
}

TEST_F(HostRowsTest, EveryLookupReachesLuaAndItsErrorsReachTheCaller) {
  // The wrapper notes the request before it can raise, so the broken key is listed as well.
  Lua(R"(
    ConfigTables.SysProbeVo = { ["1"] = { v = 1 } }
    asked = {}
    local getItem = DataManager.GetItem
    DataManager.GetItem = function(name, key)
      asked[#asked + 1] = name .. ":" .. key
      if key == "broken" then error("the row is broken") end
      return getItem(name, key)
    end
  )");
  // Three equal lookups must leave three entries: the handles held on the C++ side only keep rows
  // alive and never answer in place of Lua.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ProbeValue(), 1);
  EXPECT_EQ(Model_configData::Get_configData_byId("SysProbeVo", "2"), nullptr);
  EXPECT_EQ(Model_configData::Get_configData_byId("SysProbeVo", ""), nullptr) << "an absent key asks nothing";
  // The error is not caught on its way through the row lookup, so the caller receives it as a
  // LuaError instead of a null row.
  try {
    Model_configData::Get_configData_byId("SysProbeVo", "broken");
    ADD_FAILURE() << "the Lua error was swallowed";
  } catch (const engine::lua::LuaError& e) {
    EXPECT_NE(std::string(e.what()).find("the row is broken"), std::string::npos) << e.what();
  }
  EXPECT_EQ(ProbeValue(), 1) << "a failed lookup leaves the next one working";
  auto asked = lua->GetTable("asked");
  ASSERT_TRUE(asked);
  std::string order;
  for (int i = 1; i <= asked->Length(); ++i) order += asked->Get(i).ToString() + " ";
  // Six entries in call order: three for the loop, then "2", "broken" and the final probe. The
  // empty key left none.
  EXPECT_EQ(order, "SysProbeVo:1 SysProbeVo:1 SysProbeVo:1 SysProbeVo:2 SysProbeVo:broken SysProbeVo:1 ");
}

// A closed state answers nothing; the next state is asked with its own module.
TEST_F(HostRowsTest, ARestartedStateIsAskedAfresh) {
  Lua("ConfigTables.SysProbeVo = { [\"1\"] = { v = 1 } }");
  auto held = Model_configData::Get_configData_byId("SysProbeVo", "1");
  ASSERT_TRUE(held);
  // Closing leaves no state to ask, so the next lookup gives null, and the handle taken before is
  // released although the test still owns it.
  lua->Close();
  EXPECT_EQ(Model_configData::Get_configData_byId("SysProbeVo", "1"), nullptr);
  EXPECT_TRUE(held->IsNull()) << "a row of the closed state is a released reference";
  bool started = false;
  lua->StartLua([&] { started = true; });
  ASSERT_TRUE(started);
  // The row function belongs to the state that made it, so it has to be made anew here; -1 shows
  // that the old state's row is gone.
  EXPECT_EQ(ProbeValue(), -1) << "the new state has no probe table";
  // A value other than the earlier 1 proves that the answer comes from the new state.
  Lua("ConfigTables.SysProbeVo = { [\"1\"] = { v = 10 } }");
  EXPECT_EQ(ProbeValue(), 10);
}

}  // namespace
