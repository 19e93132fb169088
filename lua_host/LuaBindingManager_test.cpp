/*
 * Runs the Lua load sequence on small scripts that the tests write themselves, and checks what a
 * start, a reload, a close and a failure leave behind. Scripts report back through Lua globals,
 * chiefly the list "trace", which the tests read from the running state, while failures are read
 * from the world's log. Scripts have to be written before the start that is to load them, and
 * effects put off to a later frame show only after RunFrames. The manager's Instance and function
 * cache are static, so they are not tied to one fixture object. A second fixture repeats the load
 * with a bundle and an index in place of loose files.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/lua/LuaError.h"
#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaLooper.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/LuaTable.h"
#include "engine/lua/Registry.h"
#include "lua_host/LuaBindingManager.h"
#include "lua_host/LuaHost_test.h"
#include "lua_host/Util.h"

namespace OmbrelScript::test {
namespace {

using engine::Variant;
using engine::lua::LuaError;

// Appends to the Lua list "trace".
std::string Mark(const std::string& what) { return "trace[#trace + 1] = '" + what + "'\n"; }

// The list begins with 'Lobby', so its order is the order in which the scripts ran. The global
// "lobby" is set inside Main, not by the file itself, so it can be fetched only after Main has
// run.
const char* kLobby = R"(
trace = { 'Lobby' }
function Main(manager)
  trace[#trace + 1] = 'Main:' .. type(manager)
  lobby = { ready = true }
end
function CallView(...) viewArgs = { ... } end
function CallControl(...) controlArgs = { ... } end
)";

class LuaBindingManagerTest : public LuaHostTest {
 protected:
  // Joins the entries with single spaces, counting from 1 as Lua lists do. Without a "trace" table
  // the result is an empty string, so a comparison fails instead of dereferencing a null table.
  std::string Trace() {
    auto t = lua->GetTable("trace");
    std::string out;
    for (int i = 1; t && i <= t->Length(); ++i) out += (i > 1 ? " " : "") + t->Get(i).ToString();
    return out;
  }
};

TEST_F(LuaBindingManagerTest, EntryContractRunsLobbyThenTheModelFolderThenMainThenFetchesTheHandles) {
  // B is written before A, so the expected "A B" cannot come from the order of writing. The .meta
  // file would append "meta" if it were run, and the expected trace has no such entry.
  Write("Lobby.lua", kLobby);
  Write("Model/B.lua", Mark("B"));
  Write("Model/A.lua", Mark("A"));
  Write("Model/A.lua.meta", Mark("meta"));
  Write("Model/Sub/C.lua", Mark("C"));
  Write("Game/Helper.lua", "return { value = 42 }");
  std::string atCompletion;
  bool viewSetAtCompletion = false;
  // The trace and the handles are captured inside the completion. Checked after StartLua returned,
  // they would not show whether they were already in place when the completion ran.
  lua->StartLua([&] {
    atCompletion = Trace();
    viewSetAtCompletion = lbm().luaCallViewFunc && lbm().luaCallController && lbm().luaAppObject;
  });
  EXPECT_EQ(atCompletion, "Lobby A B C Main:userdata")
      << "the folder's own files in name order, then its sub-folders; Main gets the binding manager";
  EXPECT_TRUE(viewSetAtCompletion) << "lobby, CallView and CallControl are fetched before the completion runs";
  EXPECT_EQ(LuaBindingManager::Instance().get(), &lbm());
  EXPECT_TRUE(lbm().IsInit());
  EXPECT_EQ(Eval("require('Helper').value").ToDouble(), 42) << "require finds a filter folder's module by name";
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
}

TEST_F(LuaBindingManagerTest, LooperAndCoroutinesRunOnTheLuaPanelManager) {
  Write("Lobby.lua", R"(
frames = 0
function Update(dt, udt) frames = frames + 1 end
function Main() end
)");
  ASSERT_TRUE(Start());
  // The body sets "stepped" only after one Step, so the global tells a coroutine that is still
  // waiting from one that was resumed.
  lua->DoString("Coroutine.Start(function() Coroutine.Step(); stepped = true end)");
  EXPECT_EQ(panels->GetComponent<OmbrelClient::Framework::LuaPanelManager>()->RunningCoroutineCount(), 1u)
      << "Lua coroutines are step routines of the panel manager";
  auto looper = panels->GetComponent<engine::lua::LuaLooper>();
  ASSERT_TRUE(looper) << "the looper is added to the panel manager's object";
  EXPECT_EQ(lbm().loop, looper);
  EXPECT_TRUE(Eval("stepped").isNull()) << "a coroutine waits for the next frame";
  // Two frames call Update twice, hence frames == 2, and give the waiting coroutine the frame it
  // needs to pass its Step.
  world.RunFrames(2);
  EXPECT_EQ(Eval("frames").ToDouble(), 2);
  EXPECT_TRUE(Eval("stepped").as<bool>());
  lua->Close();
  // The looper is looked for after one more frame, so this holds whether the component goes at
  // once or at the end of a frame.
  world.RunFrames(1);
  EXPECT_FALSE(lbm().loop);
  EXPECT_FALSE(panels->GetComponent<engine::lua::LuaLooper>()) << "closing destroys the looper";
}

TEST_F(LuaBindingManagerTest, AFailingModelModuleIsLoggedAndTheStateStaysUsable) {
  Write("Lobby.lua", kLobby);
  Write("Model/A.lua", Mark("A"));
  Write("Model/Broken.lua", "function Broken(\n");
  // Calc is defined in a module that runs after the broken one, so calling it later shows that the
  // folder was continued and that its globals are usable.
  Write("Model/C.lua", Mark("C") + "Calc = { Add = function(a, b) return a + b end }");
  Write("Model/D.lua", "error('D failed')");
  ASSERT_TRUE(Start());
  EXPECT_EQ(Trace(), "Lobby A C Main:userdata") << "the other modules and Main still run";
  auto errors = Errors();
  // Two failing modules log two entries apiece, the path and then the error. Broken.lua fails
  // while being parsed and D.lua while running, and both are handled alike.
  ASSERT_EQ(errors.size(), 4u) << world.log().Dump();
  EXPECT_EQ(errors[0], dir + "/Model/Broken.lua") << "first the file";
  EXPECT_NE(errors[1].find("Broken.lua:2:"), std::string::npos) << "then the Lua error with its place: " << errors[1];
  EXPECT_EQ(errors[2], dir + "/Model/D.lua");
  EXPECT_NE(errors[3].find("D failed"), std::string::npos);
  EXPECT_NE(errors[3].find("stack traceback:"), std::string::npos) << "the full text";
  auto sum = Util::CallMethod("Calc", "Add", {Variant(2), Variant(3)});
  ASSERT_EQ(sum.size(), 1u);
  EXPECT_EQ(sum[0].ToDouble(), 5);
}

TEST_F(LuaBindingManagerTest, MissingMainIsLoggedAndTheCompletionStillRuns) {
  // CallView does exist in this state. The dispatcher stays unset because Main is missing, not
  // because there is nothing to fetch, and "viewed" would reveal a call that got through.
  Write("Lobby.lua", "function CallView(...) viewed = true end");
  EXPECT_TRUE(Start());
  EXPECT_EQ(world.log().Count("lua entry function is invalid ,funcName Main", static_cast<int>(engine::LogType::Error)),
            1u);
  EXPECT_FALSE(lbm().luaCallViewFunc) << "no dispatcher without Main";
  Util::CallViewFunc("Login", "Awake");
  EXPECT_TRUE(Eval("viewed").isNull());
  EXPECT_TRUE(panels->GetComponent<engine::lua::LuaLooper>()) << "the panel start and the looper still run";
}

TEST_F(LuaBindingManagerTest, AMissingOrFailingEntryFileLeavesStartLua) {
  bool finished = false;
  try {
    // No Lobby.lua has been written yet, so this is the missing file; the second half writes one
    // that parses but fails when run.
    lua->StartLua([&] { finished = true; });
    FAIL() << "StartLua returned";
  } catch (const LuaError& e) {
    EXPECT_STREQ(e.what(), "cannot open Lobby.lua");
  }
  EXPECT_FALSE(finished);
  // The error leaves the load before its looper step, so the panel object has no looper component.
  EXPECT_FALSE(panels->GetComponent<engine::lua::LuaLooper>());

  Write("Lobby.lua", "local x = nil + 1");
  EXPECT_THROW(lua->StartLua([&] { finished = true; }), LuaError);
  EXPECT_FALSE(finished);
}

TEST_F(LuaBindingManagerTest, ReloadBuildsANewStateReleasesCachedHandlesAndKeepsTheOldStateOpen) {
  // "loads" lives in the Lua state. A new state starts from nil and gives 0 + 1 = 1, while running
  // Lobby again in the old state would give 2.
  Write("Lobby.lua", std::string(kLobby) + "loads = (loads or 0) + 1\nM = { f = function() return loads end }");
  int completions = 0;
  lua->StartLua([&] { ++completions; });
  auto first = LuaBindingManager::CallLuaFunction("M.f", {});
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].ToDouble(), 1);
  // Holding the handle itself keeps it reachable after the map is emptied, so the test can tell a
  // released handle from one that was merely dropped from the map.
  auto cached = LuaBindingManager::functions().at("M.f");
  // This shared pointer keeps the old state alive across the reload. Without it the state could be
  // freed, and the later check that Close reaches earlier states would have nothing to look at.
  auto oldState = lbm().m_l;
  auto oldLooper = lbm().loop;

  lbm().reload();
  EXPECT_EQ(completions, 2) << "the same completion runs again";
  EXPECT_TRUE(cached->IsNull()) << "the cached handle of the old state is released";
  EXPECT_TRUE(LuaBindingManager::functions().empty());
  EXPECT_NE(lbm().m_l, oldState);
  EXPECT_TRUE(oldState->IsOpen()) << "a scripts-only reload does not close the old state";
  EXPECT_EQ(lbm().loop, oldLooper) << "the looper is reused";
  EXPECT_EQ(oldLooper->state(), lbm().m_l.get());
  EXPECT_EQ(LuaBindingManager::CallLuaFunction("M.f", {})[0].ToDouble(), 1) << "a fresh state ran Lobby once";

  lua->Close();
  EXPECT_FALSE(oldState->IsOpen()) << "closing closes the earlier states too";
}

TEST_F(LuaBindingManagerTest, EveryReloadFreesThePreviousStateAndEndsItsCoroutines) {
  // Each state carries a string of 256 * 1024 = 262144 bytes, so 50 states that were kept would
  // hold about 13 MB.
  Write("Lobby.lua", std::string(kLobby) + "ballast = string.rep('x', 256 * 1024)");
  // The coroutine never ends by itself, so the count of 1 at the end is reached only if the
  // coroutines of the replaced states are ended with them.
  const char* loop = "Coroutine.Start(function() while true do Coroutine.Step() end end)";
  ASSERT_TRUE(Start());
  lua->DoString(loop);
  std::vector<std::weak_ptr<engine::lua::LuaState>> earlier;
  for (int i = 0; i < 50; ++i) {
    // Weak pointers are stored because a shared one would itself keep the state alive and make the
    // expiry check fail.
    earlier.push_back(lbm().m_l);
    lbm().reload();
    lua->DoString(loop);
    world.RunFrames(1);
  }
  for (size_t i = 0; i < earlier.size(); ++i) EXPECT_TRUE(earlier[i].expired()) << "state of load " << i;
  EXPECT_EQ(panels->GetComponent<OmbrelClient::Framework::LuaPanelManager>()->RunningCoroutineCount(), 1u)
      << "only the running state's coroutine is left";
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
}

// A reload or a close asked for by the state's own Lua code waits for the
// next frame to free or close that state, so the call that asked returns into
// a live state.
struct ReloadProbe {
  static void Reload() { LuaBindingManager::Instance()->reload(); }
  static void Close() { LuaBindingManager::Instance()->Destroy(); }
};

TEST_F(LuaBindingManagerTest, AReloadOrCloseFromLuaLetsTheRunningStateGoAtTheNextFrame) {
  Write("Lobby.lua", kLobby);
  for (const char* call : {"Reload", "Close"}) {
    SCOPED_TRACE(call);
    ASSERT_TRUE(Start());
    // The class is registered on the state just started. A new load makes a new state without it,
    // so this is repeated in both rounds.
    lbm().m_l->Register([](engine::lua::Registry& r) {
      r.Class<ReloadProbe>("ReloadProbe")
          .StaticMethod("Reload", &ReloadProbe::Reload)
          .StaticMethod("Close", &ReloadProbe::Close);
    });
    std::weak_ptr<engine::lua::LuaState> running = lbm().m_l;
    // The temporary from lock() owns the state until this statement ends. Afterwards the test
    // holds only the weak pointer, so the state being alive on the next check is due to the
    // deferred release, not to the test.
    auto results = running.lock()->DoString(std::string("ReloadProbe.") + call + "()\nreturn 'after'");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].str(), "after") << "the Lua code that asked runs on";
    EXPECT_FALSE(running.expired());
    world.RunFrames(1);
    EXPECT_TRUE(running.expired()) << "let go at the next frame";
  }
}

TEST_F(LuaBindingManagerTest, CallLuaFunctionCachesLogsFailuresAndNeedsAState) {
  // Instance is static and is never cleared by a close, so the case without a manager has to be
  // set up by hand.
  LuaBindingManager::Instance().reset();
  EXPECT_TRUE(LuaBindingManager::CallLuaFunction("M.f", {}).empty());
  ASSERT_FALSE(world.log().entries().empty());
  EXPECT_EQ(world.log().entries().back().message, "  123123  False") << "no manager: an empty class name";

  Write("Lobby.lua", "M = { f = function(a) return a * 2 end, bad = function() error('bad call') end }");
  ASSERT_TRUE(Start());
  EXPECT_EQ(LuaBindingManager::CallLuaFunction("M.f", {Variant(4)})[0].ToDouble(), 8);
  // The name now holds another function, but the cached handle still refers to the first one: 4 *
  // 2 = 8 comes back rather than 'replaced'.
  lua->DoString("M.f = function() return 'replaced' end");
  EXPECT_EQ(LuaBindingManager::CallLuaFunction("M.f", {Variant(4)})[0].ToDouble(), 8) << "the cached handle is used";
  EXPECT_EQ(lua->CallFunction("M.f", {})[0].str(), "replaced") << "CallFunction looks up on every call";
  EXPECT_TRUE(LuaBindingManager::CallLuaFunction("M.none", {}).empty());
  EXPECT_THROW(LuaBindingManager::CallLuaFunction("M.bad", {}), LuaError);
  EXPECT_EQ(world.log().Count("CallLuaFunction Error,funcName : M.bad \n", static_cast<int>(engine::LogType::Error)), 1u);

  lua->Close();
  // Emptying the log makes the last entry below belong to the call after the close. Instance is
  // still set at that point, so the message carries the class name that was blank in the first
  // case.
  world.log().Clear();
  EXPECT_TRUE(LuaBindingManager::CallLuaFunction("M.f", {}).empty());
  ASSERT_FALSE(world.log().entries().empty());
  EXPECT_EQ(world.log().entries().back().message, "OmbrelScript.LuaBindingManager  123123  False");
}

// Calls by name keep the handle of the function found last; each call still
// finds the function the name holds now.
TEST_F(LuaBindingManagerTest, CallsByNameSeeTheFunctionTheNameHoldsNow) {
  Write("Lobby.lua", R"(
    M = { f = function() return 'first' end }
    -- replaces itself inside its own call: that call ends as it began
    function M.once() M.once = function() return 'later' end return 'once' end
  )");
  ASSERT_TRUE(Start());
  auto result = [&](const char* name) -> std::string {
    auto r = lua->TryCallFunction(name);
    if (!r) return "<none>";
    return r->empty() ? "<nothing>" : (*r)[0].str();
  };
  struct Step {
    const char* lua;  // run before the call; nullptr: nothing
    const char* name;
    // The steps share one state and build on each other, so their order matters. M.once first
    // returns 'once' while replacing itself, then 'later'; after M is replaced by a table without
    // it, the name finds no function.
    const char* expected;
  } steps[] = {
      {nullptr, "M.f", "first"},
      {nullptr, "M.f", "first"},
      {"M.f = function() return 'second' end", "M.f", "second"},
      {"M.f = nil", "M.f", "<none>"},
      {"M.f = function() end", "M.f", "<nothing>"},
      {nullptr, "M.once", "once"},
      {nullptr, "M.once", "later"},
      {"M = { f = function() return 'new table' end }", "M.f", "new table"},
      {nullptr, "M.once", "<none>"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(step.lua ? step.lua : "") + " / " + step.name);
    if (step.lua) lua->DoString(step.lua);
    EXPECT_EQ(result(step.name), step.expected);
  }

  // a new state: the names are looked up in it
  lua->Close();
  // The handle kept from the earlier calls must not outlive its state. After the close the name
  // finds nothing, and after the new start it finds the function of the fresh Lobby, not 'new
  // table'.
  EXPECT_EQ(result("M.f"), "<none>");
  ASSERT_TRUE(Start());
  EXPECT_EQ(result("M.f"), "first");
}

TEST_F(LuaBindingManagerTest, NothingRunsBeforeStartAndCloseTwiceFindsNothingTheSecondTime) {
  EXPECT_TRUE(lua->DoFile("Lobby").empty());
  EXPECT_TRUE(lua->DoString("return 1").empty());
  lua->LuaGC();
  EXPECT_TRUE(Util::CallMethod("M", "f").empty());
  EXPECT_FALSE(lua->GetTable("M"));
  EXPECT_FALSE(lua->CreateNewTable());
  EXPECT_FALSE(lbm().IsInit());
  EXPECT_TRUE(world.log().Contains("====> LuaManager.InitStart !!"));

  Write("Lobby.lua", "function Main() end\nfunction CallView() end");
  ASSERT_TRUE(Start());
  // A copy of the handle taken before the close, since the test needs to ask that same handle
  // whether it is null afterwards.
  auto view = lbm().luaCallViewFunc;
  lua->Close();
  lua->Close();
  // Both closes write the log line, so the second one runs through as well, with no state left to
  // close.
  EXPECT_EQ(world.log().Count("LuaBindingManager OnDestroy"), 2u);
  EXPECT_FALSE(lbm().IsInit());
  EXPECT_TRUE(view->IsNull()) << "the dispatcher handles count as absent once the state is closed";
  Util::CallViewFunc("M", "f");
  EXPECT_TRUE(lua->DoString("return 1").empty());
  EXPECT_EQ(LuaBindingManager::Instance().get(), &lbm()) << "Instance still names the closed manager";
}

TEST_F(LuaBindingManagerTest, WithoutALuaPanelManagerStartLuaFailsClearly) {
  // Removes the component that the panel start needs before anything is loaded. Lobby and Main are
  // valid, so the exception can be put down to the missing panel manager.
  engine::DestroyImmediate(panels);
  Write("Lobby.lua", "function Main() end");
  try {
    Start();
    FAIL() << "StartLua returned";
  } catch (const engine::NullReferenceException& e) {
    EXPECT_NE(std::string(e.what()).find("LuaPanelManager"), std::string::npos);
  }
}

// Bundle mode: the Lua files come from a bundle through the bundle loader's
// index ("bundlepath") and the loader's zipMap.
class LuaBundleModeTest : public LuaBindingManagerTest {
 protected:
  void SetUp() override {
    LuaBindingManagerTest::SetUp();
    LuaLoader::sourceFolder().reset();  // the shipped configuration: bundle mode
    engine::BundleWriter writer("lua.assetbundle");
    writer.AddText("lua/lobby.lua.bytes", engine::BundleAssetKind::TextAsset, "assets/lobby.lua.bytes", kLobby);
    writer.AddText("lua/model/a.lua.bytes", engine::BundleAssetKind::TextAsset, "assets/a.lua.bytes", Mark("A"));
    writer.AddText("lua/model/b.lua.bytes", engine::BundleAssetKind::TextAsset, "assets/b.lua.bytes", Mark("B"));
    writer.AddText("lua/model/broken.lua.bytes", engine::BundleAssetKind::TextAsset, "assets/broken.lua.bytes",
                   "return (");
    writer.Save(dir + "/lua.assetbundle");
    bundle = engine::AssetBundle::LoadFromFile(dir + "/lua.assetbundle");
    ASSERT_TRUE(bundle);
    auto base = std::make_shared<OmbrelClient::Resource::LuaBundleFile>();
    base->bundleName = "base.assetbundle";
    base->bundleFileName = "lua.assetbundle";
    // Index paths keep their capitals while the bundle's assets are named in lower case with
    // ".bytes" added; the tests rely on the loader matching the two.
    base->files = {"Lua/Lobby.lua"};
    auto model = std::make_shared<OmbrelClient::Resource::LuaBundleFile>();
    model->bundleName = "model.assetbundle";
    model->bundleFileName = "lua.assetbundle";
    // Deliberately not in name order, so that running in index order (B, then A) differs from the
    // sorted order used for loose files.
    model->files = {"Lua/Model/B.lua", "Lua/Model/Broken.lua", "Lua/Model/A.lua"};
    index = std::make_shared<LuaLoader::BundleDes>(LuaLoader::BundleDes{base, model});
    // The lambda reads the member when it is called, not now, so a test can still take the index
    // away before it starts Lua.
    LuaLoader::bundleSource().LoadLuaBundleRef = [this] { return index; };
    LuaLoader::bundleSource().LoadLuaBundle = [this](LuaLoader& loader, const std::shared_ptr<LuaLoader::BundleDes>& des) {
      for (auto& group : *des)
        for (auto& file : group->files) loader.zipMap[file.substr(file.rfind('/') + 1)] = bundle;
    };
  }
  void TearDown() override {
    // The bundle is null when SetUp stopped at its assertion, and TearDown still runs then.
    if (bundle) bundle->Unload(true);
    LuaBindingManagerTest::TearDown();
  }
  engine::Ref<engine::AssetBundle> bundle;
  std::shared_ptr<LuaLoader::BundleDes> index;
};

TEST_F(LuaBundleModeTest, TheModelBundleRunsInIndexOrderBetweenLobbyAndMain) {
  ASSERT_TRUE(Start());
  EXPECT_TRUE(lbm().loader->beZip);
  // Broken stands between B and A in the index, so the A in the trace shows that the run went on
  // after the failure.
  EXPECT_EQ(Trace(), "Lobby B A Main:userdata");
  auto errors = Errors();
  ASSERT_EQ(errors.size(), 2u) << world.log().Dump();
  EXPECT_EQ(errors[0], "Broken.lua") << "the file name, then the error";
  EXPECT_NE(errors[1].find("Broken.lua:1:"), std::string::npos) << errors[1];
  EXPECT_EQ(world.log().Count("LoadRecursiveBundles tour model.assetbundle: ", static_cast<int>(engine::LogType::Log)),
            1u);
  lua->DoFile("B");  // every run reads the bundle again
  EXPECT_EQ(Trace(), "Lobby B A Main:userdata B");
}

TEST_F(LuaBundleModeTest, WithoutAnIndexTheEntryFileCannotBeReadAndAMissingIndexIsLogged) {
  index.reset();
  EXPECT_THROW(Start(), LuaError);
  // The manager already holds the new state when the entry file fails, which is what allows the
  // direct call below.
  ASSERT_TRUE(lbm().m_l);
  // Called by hand because the failing entry file ended the load before the script folders were
  // reached.
  lbm().LoadRecursiveBundles(*lbm().m_l, "/Model/");
  EXPECT_EQ(world.log().Count("loader.bundleDes is null!", static_cast<int>(engine::LogType::Error)), 1u);
}

}  // namespace
}  // namespace OmbrelScript::test
