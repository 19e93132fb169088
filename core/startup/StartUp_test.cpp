// The start from the first scene to the hand-over to the Lua login, and the
// quit step on the restart and reload paths, against a local web peer and Lua
// scripts that journal every call.
#include <map>

#include "core/bus/GameMessageManager.h"
#include "core/bus/GameMessageType.h"
#include "core/bus/MobaMessage.h"
#include "core/settings/GlobalVariables.h"
#include "core/startup/AppInitManager.h"
#include "core/startup/StartUpWorld_test.h"
#include "engine/lua/LuaState.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/scene/Objects.h"
#include "lua_host/LuaManager.h"
#include "lua_host/LuaTimerManager.h"
#include "ui/UIEffectMgr.h"
#include "ui/ViewRoot.h"

namespace OmbrelClient::Framework::test {
namespace {

using OmbrelClient::Message::GameMessageManager;
using OmbrelClient::Message::GameMessageType;
using OmbrelClient::Message::MobaMessage;
using OmbrelClient::Message::MobaMessageFunc;

// Order matters here: the tests compare the journal with this list as a sequence, so it must match
// the order in which the client creates and destroys the Lua managers.
const std::vector<std::string> kLuaManagers = {"RedballManager", "PopupManager", "ModuleManager",
                                               "DialogManager",  "GuideManager", "BattleSceneEventManager"};

// Builds the expected journal lines for one function, in list order: "SingletonCreate" gives
// "RedballManager.SingletonCreate" first and "BattleSceneEventManager.SingletonCreate" last.
std::vector<std::string> Calls(const char* func) {
  std::vector<std::string> out;
  for (auto& m : kLuaManagers) out.push_back(m + "." + func);
  return out;
}

// The entries of `journal` that start with one of the prefixes, in order.
std::vector<std::string> Only(const std::vector<std::string>& journal, std::initializer_list<const char*> prefixes) {
  std::vector<std::string> out;
  for (auto& j : journal)
    for (const char* p : prefixes)
      if (j.rfind(p, 0) == 0) {
        out.push_back(j);
        // One matching prefix is enough. Without the break, a line that fits two prefixes would be
        // added twice.
        break;
      }
  return out;
}

// Gives the tests short access to the Lua side of the running client. SetUp in the base has loaded
// the first scene but run no frame, so a test can still change the scene object before the start
// begins.
class StartUpTest : public StartUpWorld {
 protected:
  // Asks the facade at each call, so it gives the manager registered at that moment. A test that
  // needs the one from before a restart must keep its own Ref.
  engine::Ref<OmbrelScript::LuaManager> Lua() { return AppFacade::Instance().GetManager<OmbrelScript::LuaManager>(); }
  // Call this only once the Lua manager has been added. A dotted name such as GameSetting.serverIP
  // reaches into a global table.
  engine::Variant LuaValue(const std::string& name) { return Lua()->GetVariable(name); }
};

// Follows one start from the scene's settings to the login call, and checks what reached the web
// peer, the Lua tables, the journal and the message listeners, down to the frame in which each
// step falls.
TEST_F(StartUpTest, TheHandOverToLuaWritesTheSettingsCreatesTheManagersAndCallsTheLoginTwoFrameEndsLater) {
  // Test settings as a developer sets them on the scene object.
  auto& test = Main::Instance()->testInfo;
  // Set before the first frame runs, so that the start finds these values in place.
  test.isTestMode = true;
  // Expected again below on the Lua side as the number 1.0.
  test.battleMode = Main::TestBattleMode::PVP;
  test.playerInfo.playerId = "p9";
  test.playerInfo.herolist = "11,12";
  test.playerInfo.sceneId = "s3";
  test.enemyInfo.robotId = "r1";
  test.enemyInfo.playerId = "e2";
  test.enemyInfo.herolist = "21";

  world.RunFrames(1);  // Main.Start: the managers are added and the start begins
  std::vector<std::pair<int32_t, int64_t>> received;  // message number, frame
  // Keeps the arrival frame beside each message number, so that order and timing can both be
  // checked. The function object is held in a variable because RemoveListener is given the same
  // one at the end, and it writes to a local of this test.
  auto record = MobaMessageFunc([&](const std::shared_ptr<MobaMessage>& m) {
    received.emplace_back(m->ID(), world.loop().frameCount());
  });
  for (auto id : {GameMessageType::GameInitFinished, GameMessageType::GameInitFinishedForTest})
    GameMessageManager::AddListener(id, record);

  // A value of -1 means not seen yet. Log entries stay in the log and would match again on later
  // checks, so the tests for < 0 keep the first frame in which each sign appeared.
  int64_t luaReady = -1, login = -1;
  ASSERT_TRUE(RunUntil([&] {
    if (luaReady < 0 && world.log().Contains("====>> OnStartLuaFinished!")) luaReady = world.loop().frameCount();
    if (login < 0 && Journaled("Game.CommonSDKLogin ViewRoot CameraRoot")) login = world.loop().frameCount();
    return login >= 0;
  })) << world.log().Dump();

  // The server configuration was asked for at the configured root, with the
  // build's identity.
  const auto requests = peer.requests();
  // Ends the test before front() could be called on an empty vector.
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.front(),
            "/gameapi/openserver/getServerAll?bundleID=" + engine::Application::identifier() +
                "&platform=android&bundleName=ombrel_sample&groupbase=sample");

  struct Value {
    const char* name;
    engine::Variant expected;
  } values[] = {
      {"GameSetting.serverIP", engine::Variant(std::string("127.0.0.1"))},  // from the scene file
      {"GameSetting.serverPort", engine::Variant(std::string("7000"))},
      {"GameSetting.loadResBundle", engine::Variant(true)},
      {"GameSetting.isShowGuide", engine::Variant(true)},
      {"TestSetting.testBattle", engine::Variant(true)},
      {"TestSetting.battleMode", engine::Variant(1.0)},
      {"TestSetting.playerId", engine::Variant(std::string("p9"))},
      {"TestSetting.herolist", engine::Variant(std::string("11,12"))},
      {"TestSetting.sceneId", engine::Variant(std::string("s3"))},
      {"TestSetting.robotId", engine::Variant(std::string("r1"))},
      {"TestSetting.targetPlayerId", engine::Variant(std::string("e2"))},
      {"TestSetting.targetHerolist", engine::Variant(std::string("21"))},
  };
  for (auto& v : values) {
    SCOPED_TRACE(v.name);
    EXPECT_EQ(LuaValue(v.name).ToString(), v.expected.ToString());
    // The kind is checked as well as the text, because text alone may not tell a number from a
    // string: serverPort has to arrive as the string 7000.
    EXPECT_EQ(LuaValue(v.name).kind(), v.expected.kind());
  }

  // The login line must follow the six creations. Since the whole filtered sequence is compared, a
  // missing, repeated or reordered call fails the test.
  std::vector<std::string> expected = Calls("SingletonCreate");
  expected.push_back("Game.CommonSDKLogin ViewRoot CameraRoot");
  EXPECT_EQ(Only(Journal(), {"RedballManager", "PopupManager", "ModuleManager", "DialogManager", "GuideManager",
                              "BattleSceneEventManager", "Game."}),
            expected);

  // Lua ready in frame F: both messages go out together and arrive in F + 1;
  // the login follows two end-of-frame waits (F, then F + 1), so in F + 1.
  ASSERT_EQ(received.size(), 2u);
  // For example, if Lua was ready in frame 40, both messages must carry frame 41, with
  // GameInitFinished first.
  EXPECT_EQ(received[0], std::make_pair(GameMessageType::GameInitFinished, luaReady + 1));
  EXPECT_EQ(received[1], std::make_pair(GameMessageType::GameInitFinishedForTest, luaReady + 1));
  EXPECT_EQ(login, luaReady + 1);
  for (auto id : {GameMessageType::GameInitFinished, GameMessageType::GameInitFinishedForTest})
    GameMessageManager::RemoveListener(id, record);
}

// Drives both ways of leaving a running client. Each pass begins by waiting for a login, so the
// second pass also shows that the client came up again after the reload.
TEST_F(StartUpTest, RestartAndReloadDestroyTheLuaManagersAndCloseTheLuaState) {
  for (const char* path : {"reload", "restart"}) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(RunUntilLogin()) << world.log().Dump();
    // This Ref is kept across the quit so that the last check looks at the same manager. Asking
    // the facade again by then could give none or a new one.
    auto lua = Lua();
    ASSERT_TRUE(lua && lua->state());
    // Drops the creation and login lines, so that the journal below holds what the quit step
    // produced.
    world.log().Clear();
    GameMessageManager::SendMsg(std::string(path) == "reload" ? GameMessageType::Game_Reload
                                                               : GameMessageType::Game_Restart,
                                {});
    ASSERT_TRUE(RunUntil([&] { return world.log().Contains("~AppInitManager was destroyed"); }));
    // The destroy calls are expected in the same order as the creations, not reversed, with the
    // deletion of the chat files after them.
    std::vector<std::string> expected = Calls("SingletonDestroy");
    expected.push_back("ChatDataTool.DeleteFiles");
    EXPECT_EQ(Only(Journal(), {"RedballManager", "PopupManager", "ModuleManager", "DialogManager", "GuideManager",
                                "BattleSceneEventManager", "ChatDataTool."}),
              expected);
    EXPECT_EQ(lua->state(), nullptr) << "the quit step closed the Lua state";
    world.log().Clear();  // the next start journals afresh
  }
}

// Sends the restart message twice, first with a logged-out account and then with a logged-in one.
// The restart must run once in both passes, while the logout must reach the SDK and Lua in the
// second pass only.
TEST_F(StartUpTest, TheRestartRequestLogsOutOnlyALoggedInSdkAndIsHandledOnce) {
  for (bool loggedIn : {false, true}) {
    SCOPED_TRACE(loggedIn ? "logged in" : "logged out");
    ASSERT_TRUE(RunUntilLogin()) << world.log().Dump();
    // The journal script's login function only writes a line, so the SDK's login flag has to be
    // set by hand after each start.
    CommonSDKManager::isSDKLogin() = loggedIn;
    // Cleared after the start has finished, so that calls() shows what the restart asked of the
    // activity.
    engine::AndroidBridge::ClearCalls();
    engine::AndroidBridge::SetResult("isSupportLogout", engine::Variant(true));
    world.log().Clear();
    GameMessageManager::SendMsg(GameMessageType::Game_Restart, {});
    // Sent before another frame runs, so this second message is already under way when the first
    // is handled. A handler that stayed subscribed would bring the count below to 2.
    GameMessageManager::SendMsg(GameMessageType::Game_Restart, {});
    world.RunFrames(1);
    EXPECT_EQ(world.log().Count("====>Restart !!"), 1u) << "the handler unsubscribed itself before the restart";
    // Journaled compares whole lines, so the trailing space counts: the Lua function writes the
    // kind, a space and then the text.
    EXPECT_EQ(Journaled("PlatformWrapper.onBackCall 8 "), loggedIn) << "the SDK's logout reports type 8 to Lua";
    bool askedSdk = false;
    for (const auto& call : engine::AndroidBridge::calls()) askedSdk |= call.method == "logout";
    EXPECT_EQ(askedSdk, loggedIn) << "the activity's logout is called only for a logged-in account";
    // Holds in both passes: a false flag stays false, and a true one must have been reset by the
    // restart.
    EXPECT_FALSE(CommonSDKManager::isSDKLogin());
    ASSERT_TRUE(RunUntil([&] { return world.log().Contains("~AppInitManager was destroyed"); }));
    world.log().Clear();
  }
}

// Covers the two ways an answer arrives: the server list is already held and needs no request,
// while the announcement has to be fetched from the web peer.
TEST_F(StartUpTest, AKnownServerListGoesToTheSdkResultAtOnceAndTheAnnouncementToLua) {
  ASSERT_TRUE(RunUntilLogin()) << world.log().Dump();
  ASSERT_FALSE(Main::json_Serverlist().empty()) << "kept from the server configuration";
  // The start has made requests of its own, so the check below counts from here and expects
  // exactly one more.
  const size_t requestsBefore = peer.requests().size();
  Main::Instance()->StartGetServerList(true);
  EXPECT_TRUE(Journaled("PlatformWrapper.onBackCall 3 " + Main::json_Serverlist())) << "handed back within the call";
  Main::Instance()->StartGetServerList(false);  // known, not asked for: nothing at all

  Main::Instance()->GetAnnouncement();
  // The text comes over a real transfer, so frames have to run until it arrives, unlike the list
  // above.
  ASSERT_TRUE(RunUntil([&] { return Journaled("NoticeViewCtrl.SetNoticeContent welcome back"); }))
      << world.log().Dump();
  const auto requests = peer.requests();
  ASSERT_EQ(requests.size(), requestsBefore + 1) << "only the announcement was requested";
  EXPECT_EQ(requests.back(), "/serverlist/sample/announcement.txt");
  // A single line in total shows that the call with false handed nothing back.
  EXPECT_EQ(Only(Journal(), {"PlatformWrapper.onBackCall 3"}).size(), 1u);
}

// Sets variables and creates two singletons, restarts, and then checks which of them were reset
// and which two variables kept their values.
TEST_F(StartUpTest, TheRestartResetsTheLoginVariablesTheViewRootAndTheUiEffectsAndKeepsTheRest) {
  ASSERT_TRUE(RunUntilLogin()) << world.log().Dump();
  auto holder = engine::GameObject::Create("ViewRootHolder");
  engine::DontDestroyOnLoad(holder);  // only the restart's reset clears the instance
  holder->AddComponent<ViewRoot>();
  ASSERT_TRUE(ViewRoot::Instance());
  UIEffectMgr::Instance()->SingletonCreate();
  ASSERT_TRUE(UIEffectMgr::instance());
  // Each value differs from what the restart must leave, so a variable the reset misses shows up:
  // prefabChapter has to go from 4 to 1, and Shop_WhenGetItems_7 from 7 to 0.
  GlobalVariables::needCheckUpdate() = false;
  GlobalVariables::prefabChapter() = 4;
  GlobalVariables::prefabLevel() = 7;
  GlobalVariables::mark() = false;
  GlobalVariables::WhenLogin() = 11;
  GlobalVariables::Arena_WhenGetCooltime() = 12;
  GlobalVariables::Shop_WhenGetItems_1() = 1;
  GlobalVariables::Shop_WhenGetItems_7() = 7;
  GlobalVariables::PropertySkillTime() = 13;
  GlobalVariables::fabaoChipId() = "chip";  // not a per-login variable
  GlobalVariables::pixelWidth() = 640;

  GameMessageManager::SendMsg(GameMessageType::Game_Restart, {});
  // The cleared instance is the sign that the reset has run. The variables are read at this point,
  // before the wait for the rest of the teardown.
  ASSERT_TRUE(RunUntil([] { return !ViewRoot::Instance(); }));
  EXPECT_FALSE(UIEffectMgr::instance());
  EXPECT_TRUE(GlobalVariables::needCheckUpdate());
  EXPECT_EQ(GlobalVariables::prefabChapter(), 1);
  EXPECT_EQ(GlobalVariables::prefabLevel(), 1);
  EXPECT_TRUE(GlobalVariables::mark());
  for (float v : {GlobalVariables::WhenLogin(), GlobalVariables::Arena_WhenGetCooltime(),
                  GlobalVariables::Shop_WhenGetItems_1(), GlobalVariables::Shop_WhenGetItems_7(),
                  GlobalVariables::PropertySkillTime()})
    EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(GlobalVariables::fabaoChipId(), "chip");
  EXPECT_EQ(GlobalVariables::pixelWidth(), 640.0f);
  // The restart keeps these two as they were set, so the test clears them by hand.
  GlobalVariables::fabaoChipId().clear();
  GlobalVariables::pixelWidth() = 0;
  ASSERT_TRUE(RunUntil([&] { return world.log().Contains("~AppInitManager was destroyed"); }));
  // The holder was marked to outlive scene changes, so the test destroys it itself once the
  // teardown is through.
  engine::Destroy(holder);
}

// The first scene carries the Lua timers' component, so the scripts' timers run.
TEST_F(StartUpTest, LuaTimersRunOnAChildOfTheRootObject) {
  ASSERT_TRUE(RunUntilLogin());
  auto timers = OmbrelScript::LuaTimerManager::Instance();
  ASSERT_TRUE(timers);
  EXPECT_EQ(timers->transform()->parent()->gameObject()->name(), "GlobalObject");
  auto lua = AppFacade::Instance().GetManager<OmbrelScript::LuaManager>();
  // The timer is made from a script, so its callback has to come back into a Lua function. The
  // logged text starts with "lua:", which Journal() strips, so the wait below looks for plain
  // "timer".
  lua->DoString("OmbrelScript.LuaTimerManager.CreateTimerEventByLuaFunction("
                "function() OmbrelScript.Util.LogDevice('lua:timer') end, 0.5, false, false)");
  ASSERT_TRUE(RunUntil([this] { return Journaled("timer"); }));
}

}  // namespace
}  // namespace OmbrelClient::Framework::test
