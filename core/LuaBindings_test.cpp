#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "core/Registration.h"
#include "core/bases/MobaMono.h"
#include "core/bus/ActionParam.h"
#include "core/bus/MobaMessage.h"
#include "core/bus/MobaMessageManager.h"
#include "core/facade/AppFacade.h"
#include "core/log/ClientLogger.h"
#include "core/settings/ServerTime.h"
#include "core/settings/TimeUtils.h"
#include "core/startup/AppInitManager.h"
#include "core/startup/Main.h"
#include "core/tasks/TaskManager.h"
#include "core/tasks/ThreadManager.h"
#include "core/tasks/TimeoutController.h"
#include "debug/pelkAnim.h"
#include "engine/base/TypeRegistry.h"
#include "engine/lua/EngineLuaTypes.h"
#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaState.h"
#include "engine/net/Md5.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/TempFolder.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/test/World.h"
#include "engine/web/WebPeers_test.h"
#include "registration/ClientRegistration.h"

namespace {

using engine::Variant;
using engine::lua::LuaError;
using engine::lua::LuaFunction;
using engine::lua::LuaState;
using OmbrelClient::Framework::AppFacade;
using OmbrelClient::Framework::Main;

struct Receiver : MobaMono {
  int died = 0;
  void onDie() { ++died; }
};

class LuaBindingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OmbrelClient::RegisterClient();
    engine::TypeRegistry::Class<Receiver, MobaMono>("LuaBindingsTest.Receiver").Message(MobaMono::MSG_DIE, &Receiver::onDie);
    lua.Register(&engine::lua::RegisterEngineLuaTypes);
    lua.Register(&OmbrelClient::RegisterCoreLuaTypes);
    lua.DoString(R"(
      Framework = OmbrelClient.Framework
      Utils = OmbrelClient.Utils
      Message = OmbrelClient.Message
      Tasks = OmbrelClient.Tasks
      SU = Utils.StringUtils
    )");
  }

  void TearDown() override {
    if (!started) return;
    AppFacade::Stop();
    world.RunFrames(1);
    Main::json_Serverlist().clear();
  }

  // The first result of a chunk.
  Variant Eval(const std::string& code) {
    auto r = lua.DoString(code);
    return r.empty() ? Variant() : r[0];
  }
  std::string Text(const std::string& expression) { return Eval("return tostring(" + expression + ")").str(); }
  // The message of the Lua error the code raises; empty when none.
  std::string ErrorOf(const std::string& code) {
    try {
      lua.DoString(code);
    } catch (const LuaError& e) {
      return e.message();
    }
    return std::string();
  }

  engine::test::World world;
  LuaState lua;
  bool started = false;  // the first scene was loaded: the client must be stopped
};

TEST_F(LuaBindingsTest, StringUtilsFromLua) {
  struct Case {
    const char* expression;
    const char* expected;
  } cases[] = {
      // one CheckValid, the overload picked by the argument's Lua type
      {"SU.CheckValid('null')", "false"},
      {"SU.CheckValid(' ')", "true"},
      {"SU.CheckValid('0')", "true"},  // a text: the text test, not the id test
      {"SU.CheckValid(0)", "false"},
      {"SU.CheckValid(3)", "true"},
      {"SU.CheckValid({})", "false"},
      {"SU.CheckValid({'a'})", "true"},
      // separators as one-character texts or as character codes
      {"table.concat(SU.GetStringValue('1, 2,,3', ','), '|')", "1|2||3"},
      {"table.concat(SU.GetStringValue('1,2', 44), '|')", "1|2"},
      // an invalid text gives nil, not an empty table
      {"SU.GetStringValue('null', ',')", "nil"},
      {"SU.GetStringToInt(nil, ',')", "nil"},
      {"SU.GetValueString(nil)", "nil"},
      {"SU.GetValueString(' [1, 2] ')", "1,2"},
      // numbers come back as numbers
      {"SU.GetStringToInt(' 1 ,2', ',')[1] + SU.GetStringToInt(' 1 ,2', ',')[2]", "3"},
      {"table.concat(SU.GetStringToInt('1;2,3', ';', ','), '|')", "1|2|3"},
      {"table.concat(SU.GetArrayStringToFloat('{0.5,2}'), '|')", "0.5|2"},
      // a picker's valid empty result stays an empty table
      {"#SU.GetStringValues(',1|a', 1, ',', '|')", "0"},
      {"table.concat(SU.GetStringValues('1|a,2,3|c', 1, ',', '|'), '|')", "a|c"},
      // two outputs are two results, also in the placeholder form
      {"select('#', SU.GetAttrRange('[[1,5],[3,9],[0,4]]'))", "2"},
      {"table.concat({SU.GetAttrRange('[[1,5],[3,9],[0,4]]')}, ' ')", "0 9"},
      {"table.concat({SU.GetAttrRange('[2,7]', 0, 0)}, ' ')", "2 7"},
      {"SU.GetRemoveStrString({'a:b', 'c'}, '')", "abc"},
      {"SU.GetRemoveStrString({}, '')", "nil"},
      {"SU.isEmpty(nil)", "true"},
      {"SU.isEquals(nil, nil)", "false"},
      {"SU.formatCurrency(123456)", "12万"},
      {"SU.FormatTimeInMinutes(3725, false)", "1:02:05"},
      {"SU.GetCharLength('ab中')", "4"},
      {"SU.DumpObject(nil)", "nil"},
  };
  for (auto& c : cases) EXPECT_EQ(Text(c.expression), c.expected) << c.expression;

  struct Failure {
    const char* code;
    const char* message;
  } failures[] = {
      {"SU.CheckValid(nil)", "StringUtils.CheckValid: argument 1"},
      {"SU.CheckValid(true)", "StringUtils.CheckValid: argument 1"},
      {"SU.GetStringToInt('1,a', ',')", "StringUtils.GetStringToInt"},  // the format error, no partial result
      {"SU.Split('a,b', ',,')", "StringUtils.Split: argument 2"},
      {"SU.CheckValidSeparator(nil)", "StringUtils.CheckValidSeparator"},
  };
  for (auto& f : failures) EXPECT_NE(ErrorOf(f.code).find(f.message), std::string::npos) << f.code << ": " << ErrorOf(f.code);
}

TEST_F(LuaBindingsTest, MainPropertiesAndOperationsFromLua) {
  started = true;
  ASSERT_TRUE(world.engine().LoadScene("StartLua"));
  ASSERT_TRUE(Main::Instance());
  Main::Instance()->testInfo.playerInfo.addBuffToSelf = "101,202";
  Main::Instance()->testInfo.playerInfo.addHighEffToSelf = "";
  auto r = lua.DoString(R"(
    local M = Framework.Main
    local main = M.Instance
    local seen = {main.gameObject.name, M.PackageType, tostring(M.useBundle), M.LogLevel, M.useServerIP}
    main.webInfo.serverIP = "10.0.0.1"      -- the component's record, not a copy
    M.PackageType = "/lua"
    M.scriptVersion = "7"
    main.LoadFromBundle = true
    M.json_Serverlist = '{"a": {"groupid": 4, "host": "h", "port": 70}}'
    seen[#seen + 1] = M.GetServerHostAndPort("4")
    seen[#seen + 1] = table.concat(M.GetBuffByStart(), "|")
    seen[#seen + 1] = tostring(M.GetHighEffByStart())
    seen[#seen + 1] = M.GetTestPlayer()
    return table.concat(seen, ",")
  )");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].str(), "GlobalObject,/release,true,3,127.0.0.1,h#70#4,101|202,nil,player");
  EXPECT_EQ(Main::useServerIP(), "10.0.0.1");
  EXPECT_EQ(Main::PackageType(), "/lua");
  EXPECT_EQ(Main::scriptVersion(), "7");
  EXPECT_TRUE(Main::Instance()->LoadFromBundle);
  EXPECT_EQ(Main::json_Serverlist(), R"({"a": {"groupid": 4, "host": "h", "port": 70}})");

  // A read-only property refuses the write; the members Lua does not see are absent.
  EXPECT_NE(ErrorOf("Framework.Main.useBundle = false"), "");
  for (const char* hidden : {"debugInfo", "testInfo", "logInfo"})
    EXPECT_NE(ErrorOf(std::string("return Framework.Main.Instance.") + hidden).find(hidden), std::string::npos);
  EXPECT_EQ(Eval("return Framework.Main.ResetGameSetting"), Variant());
  // The start-up manager's flags, read and written.
  world.RunFrames(1);  // Main.Start: the managers are added
  auto init = AppFacade::Instance().GetManager<OmbrelClient::Framework::AppInitManager>();
  ASSERT_TRUE(init);
  lua.SetField("init", Variant(init));
  lua.DoString("init.isQuitApp = not init.isQuitApp");
  EXPECT_TRUE(init->isQuitApp);
  init->isQuitApp = false;
}

TEST_F(LuaBindingsTest, VersionTextRulesFromLua) {
  EXPECT_EQ(Eval("return Framework.AppInitManager.GetDataVersionNo('1.0.12_rc')").ToDouble(), 12.0);
  EXPECT_EQ(Eval("return Framework.AppInitManager.GetDataVersionPrefix('3.4.9')"), Variant("3.4."));
  EXPECT_EQ(Eval("return Framework.AppInitManager.CheckVersionUpdate('1.0.7', '2.0.7')"), Variant(false));
  EXPECT_EQ(Text("table.concat(Framework.AppInitManager.GetUpdateList('1.0.9', '1.0.7'), ',')"), "1.0.8,1.0.9");
  EXPECT_NE(ErrorOf("Framework.AppInitManager.GetDataVersionNo('1.0.x')"), "") << "a bad number is a Lua error";
}

TEST_F(LuaBindingsTest, BusHandlerInLuaSeesTheMessageItself) {
  using namespace OmbrelClient::Message;
  constexpr int32_t kId = 34999;
  auto handler = engine::lua::MakeDelegate<void(const std::shared_ptr<MobaMessage>&)>(
      lua.DoString(R"(
        return function(msg)
          got = msg
          seen = table.concat({msg.ID, msg.UnitID, msg.MessageType, tostring(msg.notifyView), msg.Param.event_id,
                               msg.Param.param1, msg.Param.param2.x}, ",")
          msg.notifyView = false
          msg.Param.param1 = "changed"
        end
      )")[0].as<std::shared_ptr<LuaFunction>>());
  MobaMessageManager::RegistMessage(kId, handler);

  auto sent = lua.DoString(R"(
    local p = Message.ActionParam(7, "one", {x = 5})
    return Message.MobaMessage.New(Message.MobaMessageType.Client, 34999, p, 0, 12, true)
  )")[0].as<std::shared_ptr<MobaMessage>>();
  ASSERT_TRUE(sent);
  MobaMessageManager::ExecuteMsg(sent);
  EXPECT_EQ(lua.GetValue("seen").str(), "34999,12,0,true,7,one,5");
  auto same = lua.DoString("return function(m) return rawequal(got, m) end")[0].as<std::shared_ptr<LuaFunction>>();
  EXPECT_EQ(same->Call({Variant(sent)})[0], Variant(true)) << "the handler got the sent object";
  EXPECT_FALSE(sent->notifyView);
  EXPECT_EQ(sent->Param().as<std::shared_ptr<ActionParam>>()->param1.str(), "changed");

  // The delay counts the frame's scaled time: 0.05 s are two frames of 1/30 s.
  world.RunFrames(1);
  auto delayed = std::make_shared<MobaMessage>(MobaMessageType::WebCode, 1, Variant(), 0.05f);
  lua.SetField("delayed", Variant(delayed));
  EXPECT_EQ(lua.DoString("return delayed.MessageType, delayed:IsDelayExec(), delayed:IsDelayExec()"),
            (std::vector<Variant>{1.0, true, false}));

  MobaMessageManager::UnRegistMessage(kId, handler);
  EXPECT_EQ(MobaMessageManager::CallbackCount(kId), 0);
}

TEST_F(LuaBindingsTest, TaskStateRunsALuaRoutineAndCallsItsLuaFinishedHandler) {
  auto host = engine::GameObject::Create("Tasks");
  host->AddComponent<OmbrelClient::Tasks::TaskManager>();
  lua.DoString(R"(
    log = {}
    local function note(s) log[#log + 1] = s end
    TS = Tasks.TaskManager.TaskState
    ts = TS(function() note("a") coroutine.yield() note("b") end)
    ts.Finished:Add(function(manual) note("fin " .. tostring(manual)) end)
    routineBefore = ts.Routine
    ts:Start()
    -- a task waiting frames until stopped, with a handler taken out again
    forever = TS(function() while true do coroutine.yield("frame") end end)
    local dropped = function() note("dropped") end
    forever.Finished:Add(function(manual) note("forever " .. tostring(manual)) end)
    forever.Finished:Add(dropped)
    removed = forever.Finished:Remove(dropped)
    forever:Start()
  )");
  auto log = [&] { return lua.DoString("return table.concat(log, ',')")[0].str(); };
  EXPECT_EQ(lua.GetValue("routineBefore"), Variant());
  EXPECT_EQ(lua.GetValue("removed"), Variant(true));
  EXPECT_EQ(Eval("return ts.Running and ts.Routine ~= nil"), Variant(true));
  EXPECT_EQ(log(), "") << "the routine's first step runs one frame after Start";
  world.RunFrames(1);
  EXPECT_EQ(log(), "a");
  lua.DoString("forever:Stop()");
  world.RunFrames(1);
  EXPECT_EQ(log(), "a,b,fin false,forever true");
  EXPECT_EQ(Eval("return ts.Running"), Variant(false));

  // Paused: the routine does not advance until unpaused.
  lua.DoString(R"(
    log = {}
    p = TS(function() log[#log + 1] = "ran" end)
    p:Pause()
    p:Start()
  )");
  world.RunFrames(3);
  EXPECT_EQ(log(), "");
  EXPECT_EQ(Eval("return p.Paused"), Variant(true));
  lua.DoString("p:Unpause()");
  world.RunFrames(1);
  EXPECT_EQ(log(), "ran");

  // A Lua error ends the wrapper: logged with its traceback, no Finished.
  lua.DoString(R"(
    log = {}
    bad = TS(function() error("task exploded") end)
    bad.Finished:Add(function() log[#log + 1] = "fin" end)
    bad:Start()
  )");
  world.RunFrames(2);
  EXPECT_TRUE(world.log().Contains("task exploded")) << world.log().Dump();
  EXPECT_EQ(log(), "");
  EXPECT_EQ(Eval("return bad.Running"), Variant(true));

  // A yield of ("seconds", s) waits that much game time, as the engine's wait does.
  lua.DoString(R"(
    log = {}
    w = TS(function() coroutine.yield("seconds", 0.1) log[#log + 1] = "waited" end)
    w:Start()
  )");
  world.RunFrames(3);  // the first step runs in the first frame, then 0.1 s at 1/30 s a frame
  EXPECT_EQ(log(), "");
  world.RunFrames(2);
  EXPECT_EQ(log(), "waited");
}

TEST_F(LuaBindingsTest, CoroutineManagerGroupsLuaRoutines) {
  auto host = engine::GameObject::Create("Tasks");
  host->AddComponent<OmbrelClient::Tasks::TaskManager>();
  lua.DoString(R"(
    steps = {a = 0, b = 0}
    local function counter(k) return function() while true do steps[k] = steps[k] + 1 coroutine.yield() end end end
    cm = Tasks.CoroutineManager()
    ta = cm:StartCoroutine(counter("a"))
    tb = cm:StartCoroutine(counter("b"), true)
    other = Tasks.CoroutineManager()
  )");
  auto steps = [&] { return lua.DoString("return steps.a, steps.b"); };
  world.RunFrames(2);
  EXPECT_EQ(steps(), (std::vector<Variant>{2.0, 2.0}));
  lua.DoString("cm:PauseCoroutine(ta) other:StopCoroutine(tb)");  // another group's task is left alone
  world.RunFrames(2);
  EXPECT_EQ(steps(), (std::vector<Variant>{2.0, 4.0}));
  lua.DoString("cm:ResumeAllCoroutine() cm:StopCoroutine(tb)");
  world.RunFrames(2);
  EXPECT_EQ(steps(), (std::vector<Variant>{4.0, 4.0}));
  lua.DoString("cm:StopAllCoroutine()");
  world.RunFrames(2);
  EXPECT_EQ(steps(), (std::vector<Variant>{4.0, 4.0}));
}

TEST_F(LuaBindingsTest, BehaviourBasesFromLua) {
  auto unit = engine::GameObject::Create("Unit");
  auto receiver = unit->AddComponent<Receiver>();
  lua.SetField("unit", Variant(receiver));
  auto r = lua.DoString(R"(
    local t = unit.trans
    return rawequal(t, unit.transform), NewMono.time2Frame(0.51, 30), NewMono.frame2Time(15, 30), MobaMono.MSG_DIE,
           MobaMono.MSG_BECOME_INVISIBLE, unit.pelkAnim ~= nil
  )");
  EXPECT_EQ(r, (std::vector<Variant>{true, 16.0, 0.5, "onDie", "onBecomeInvisible", true}));
  EXPECT_TRUE(unit->GetComponent<pelkAnim>()) << "reading pelkAnim adds the helper";
  lua.DoString("unit:broadCastMsg(MobaMono.MSG_DIE, false)");
  EXPECT_EQ(receiver->died, 1);
}

TEST_F(LuaBindingsTest, LoggerClockTimeUtilsAndTimeout) {
  using OmbrelClient::Framework::ServerTime;
  const auto level = ClientLogger::Level().load();
  ClientLogger::Level() = ClientLogger::LogLevel::Debug;
  lua.DoString("Utils.Logger.Debug('tag', 'quiet') Utils.Logger.Warn('careful') Utils.Logger.Error('broken')");
  ClientLogger::Level() = level;
  EXPECT_FALSE(world.log().Contains("quiet"));
  EXPECT_EQ(world.log().Count("careful", static_cast<int>(engine::LogType::Warning)), 1u);
  EXPECT_EQ(world.log().Count("broken", static_cast<int>(engine::LogType::Error)), 1u);

  const int64_t ticks = ServerTime::serverTimeInTicks();
  ServerTime::serverTimeInTicks() = 1'700'000'000LL * ServerTime::TicksPerSecond + 5'000'000;
  auto r = lua.DoString(R"(
    local ST = Framework.ServerTime
    local TU = Utils.TimeUtils
    ST.SetCombatTime(12)
    local now = ST.CurrentDateTime
    return ST.CurrentTime, now:ToString() == TU.ConvertToDate(ST.CurrentTime):ToString(), ST.GetCombatTime(),
           TU.ConvertToTime(TU.ConvertToDate(86400)), TU.ConvertToHMS(3725), Utils.DateTime(2020, 1, 2).Day,
           TU.ConvertToDateInTicks(0):ToString() == TU.ConvertToDate(0):ToString()
  )");
  EXPECT_EQ(r, (std::vector<Variant>{1'700'000'000.0, true, 12.0, 86400.0, "01:02:05", 2.0, true}));
  EXPECT_EQ(ServerTime::GetCombatTime(), 12);
  ServerTime::serverTimeInTicks() = ticks;
  ServerTime::SetCombatTime(0);

  auto holder = engine::GameObject::Create("Window");
  lua.SetField("timeout", Variant(holder->AddComponent<OmbrelClient::Utils::TimeoutController>()));
  lua.DoString(R"(
    fired = 0
    timeout:StartTimeOut(0.05, function() fired = fired + 1 end)
  )");
  world.RunFrames(4);
  EXPECT_EQ(lua.GetValue("fired"), Variant(1.0));
  lua.DoString("timeout:StartTimeOut(0.05, function() fired = fired + 10 end) timeout:StopTimeOut()");
  world.RunFrames(4);
  EXPECT_EQ(lua.GetValue("fired"), Variant(1.0));
}

// A download queued from Lua runs on the worker; its notices reach the Lua
// callback as notice objects on the main thread, in the frames after, in the
// order the worker sent them; a failed download ends in "error".
TEST_F(LuaBindingsTest, LuaQueuesADownloadOnTheWorkerAndHearsOfItOnTheMainThread) {
  using OmbrelClient::Framework::ThreadManager;
  started = true;
  const std::string body(200 * 1024, 'd');
  engine::test::PeerServer<> peer;
  peer.server().Get("/file", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(body, "application/octet-stream");
  });
  peer.Start();
  engine::TempFolder tmp{"luaworker"};
  engine::GameObject::Create("GlobalObject");
  AppFacade::Instance().AddManager<ThreadManager>();
  world.RunFrames(1);  // the worker starts
  auto queue = world.loop().mainThreadHandle();

  struct Case {
    const char* name;
    std::string url;
    std::string outcome;
  } cases[] = {
      {"served file", peer.Url("http", "/file"), "success"},
      {"missing file", peer.Url("http", "/missing"), "error"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = tmp / "lua.bin";
    lua.SetField("url", Variant(c.url));
    lua.SetField("path", Variant(path));
    lua.DoString(R"(
      notices = {}
      local job = ThreadEvent()
      job.Key = "UpdateDownload"
      job.evParams = {url, path}
      Framework.ThreadManager.Instance:AddEvent(job, function(n)
        local p = n.evParams
        notices[#notices + 1] = n.evName .. ":" .. table.concat(p, ",", 1, math.min(#p, 2))
        if #p == 3 then digest = p[3] else digest = nil end
      end)
    )");
    // The end notice was sent and waits for the main thread: Lua has heard nothing yet.
    ASSERT_TRUE(engine::test::WaitUntil([&] {
      return ThreadManager::PendingEvents() == 0 && queue->PendingCount() >= 1 &&
             engine::FileSystem::Exists(path) == (c.outcome == "success");
    }));
    EXPECT_EQ(Eval("return #notices"), Variant(0.0)) << "nothing reached Lua from the transfer thread";
    ASSERT_TRUE(engine::test::WaitUntil([&] {
      world.RunFrames(1);
      return Eval("return #notices > 0 and notices[#notices]:sub(1, 15) == 'UpdateDownload:'") == Variant(true);
    }));
    EXPECT_EQ(Text("notices[#notices]"), "UpdateDownload:" + path + "," + c.outcome);
    if (c.outcome == "success") {
      EXPECT_EQ(Text("digest"), engine::ToHexText(engine::Md5(body), false));
      EXPECT_EQ(Text("notices[#notices - 1]").rfind("UpdateProgress:100,", 0), 0u) << Text("notices[#notices - 1]");
    } else {
      EXPECT_EQ(Text("digest"), "nil");
    }
    std::filesystem::remove(path);
  }
  EXPECT_NE(ErrorOf("Framework.ThreadManager.Instance:AddEvent(nil, function() end)"), "");
}

// Lua has no objects for the sender, the certificate or its chain: only the
// policy errors, as their flags number, decide.
TEST_F(LuaBindingsTest, CertificateCheckFromLuaDecidesByThePolicyErrors) {
  struct Case {
    const char* call;
    bool accepted;
  } cases[] = {
      {"(0)", true},
      {"(1)", false},
      {"(2)", false},
      {"(4)", false},
      {"(6)", false},
      {"(0.5)", false},
      {"(-1)", false},
      {"(nil, nil, nil, 0)", true},
      {"('sender', {}, {}, 4)", false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.call);
    EXPECT_EQ(Eval(std::string("return Framework.ThreadManager.CheckValidationResult") + c.call), Variant(c.accepted));
  }
  EXPECT_NE(ErrorOf("return Framework.ThreadManager.CheckValidationResult('none')"), "");
}

}  // namespace
