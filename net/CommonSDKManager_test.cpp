/*
 * Tests the SDK facade with both of its neighbours observable. Calls toward Android are recorded
 * by AndroidBridge, whose answers are set with SetResult and SetFailure, and messages from Android
 * are injected with FromSdk. On the other side, small Lua handlers note what reaches them in
 * events. Each test triggers one side and compares what came out on the other, along with the
 * flags and the log.
 */
#include <gtest/gtest.h>

#include "core/settings/ServerTime.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Application.h"
#include "lua_host/LuaHost_test.h"
#include "net/CommonSDKManager.h"
#include "net/SDKInterfaceAndroid.h"

namespace OmbrelClient::Framework {
namespace {

using engine::AndroidBridge;
using engine::Variant;

// Lua's "PlatformWrapper"."onBackCall" and "LoginView" journal into `events`.
class SdkTest : public OmbrelScript::test::LuaHostTest {
 protected:
  void SetUp() override {
    LuaHostTest::SetUp();
    // The script has to be written before Start runs it. An entry is the kind, a space and the
    // text, so a logout without text reads "8 " with its trailing space.
    Write("Lobby.lua", R"(
events = {}
PlatformWrapper = { onBackCall = function(kind, values) events[#events + 1] = kind .. " " .. values end }
LoginView = { PlayGameunEnable = function() events[#events + 1] = "login failed" end }
ViewHelper = { ShowQuitTip = function() events[#events + 1] = "quit tip" end }
function Main() end
)");
    ASSERT_TRUE(Start());
  }
  std::vector<std::string> Events() {
    std::vector<std::string> out;
    // Lua numbers arrive as doubles, and its sequences count from 1.
    const int n = static_cast<int>(Eval("#events").as<double>());
    for (int i = 1; i <= n; ++i) out.push_back(Eval("events[" + std::to_string(i) + "]").str());
    return out;
  }
  std::vector<std::string> Methods() {
    std::vector<std::string> out;
    for (auto& c : AndroidBridge::calls()) out.push_back(c.method);
    return out;
  }
  // Messages are delivered in a later frame, so one frame is run before the caller checks the
  // effect.
  void FromSdk(const std::string& method, const std::string& text = {}) {
    AndroidBridge::SendMessage(AndroidBridge::kSdkReceiver, method, text);
    world.RunFrames(1);
  }
};

TEST_F(SdkTest, InitMakesTheReceiverAndTheSdksReadyReportArrivesThroughItInALaterFrame) {
  // Set before Init, because handling the ready report logs the channel id and so asks for the
  // channel.
  AndroidBridge::SetResult("getCurrChannel", Variant(17));
  int finished = 0;
  CommonSDKManager::Init([&] { ++finished; });
  EXPECT_EQ(Methods(), (std::vector<std::string>{"init"}));
  EXPECT_FALSE(CommonSDKManager::isSDKInit()) << "the answer comes in a later frame";
  world.RunFrames(1);
  EXPECT_TRUE(CommonSDKManager::isSDKInit());
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(world.log().Contains("Current channelId is :vantu_17"));
  FromSdk("OnInitSuc");
  EXPECT_EQ(finished, 2) << "each ready report runs the finish action";
  EXPECT_TRUE(Events().empty()) << "kInit never reaches Lua";
  EXPECT_EQ(CommonSDKManager::GetChannelID(), "vantu_17");
  // A failure is logged and replaced by 0, so GetChannelID still returns a usable text.
  AndroidBridge::SetFailure("getCurrChannel", "no channel");
  EXPECT_EQ(CommonSDKManager::GetChannelID(), "vantu_0") << "a failing call gives 0";
  EXPECT_TRUE(world.log().Contains("no channel"));
}

TEST_F(SdkTest, LoginAndLogoutMessagesReachLuaAsTheirKindsAndTheTokenIsNeverLogged) {
  CommonSDKManager::Init([] {});
  world.RunFrames(1);
  CommonSDKManager::login();
  EXPECT_EQ(Methods().back(), "login");
  EXPECT_TRUE(CommonSDKManager::isListenEscapeKey());
  // A distinctive text, so that finding it in the log could only mean the token was written there.
  const std::string secret = "tok-3f9a-secret";
  FromSdk("OnLoginSuc", R"({"isSuc":true,"isSwitchAccount":false,"userID":"u42","sdkUserID":"s42",)"
                        R"("username":"n","sdkUsername":"sn","token":")" + secret + R"("})");
  EXPECT_EQ(Events(), (std::vector<std::string>{R"(2 {"uid":"u42","token":")" + secret + R"("})"}));
  EXPECT_TRUE(CommonSDKManager::isSDKLogin());
  FromSdk("OnLogout");
  EXPECT_FALSE(CommonSDKManager::isSDKLogin());
  // An account switch reaches Lua as a logout, kind 8, and not as a login. An unsuccessful login
  // goes to LoginView instead. The message cut short adds no event at all, only a log entry that
  // leaves out its content.
  FromSdk("OnLoginSuc", R"({"isSuc":true,"isSwitchAccount":true,"userID":"u7","token":"t"})");
  FromSdk("OnLoginSuc", R"({"isSuc":false,"userID":"u7","token":"t"})");
  FromSdk("OnLoginSuc", R"({"isSuc":true,"token":")" + secret + R"(")");  // cut short
  EXPECT_EQ(Events(), (std::vector<std::string>{R"(2 {"uid":"u42","token":")" + secret + R"("})", "8 ", "8 ",
                                                "login failed"}));
  EXPECT_TRUE(world.log().Contains("The data parse error."));
  EXPECT_FALSE(world.log().Contains(secret)) << world.log().Dump();
}

TEST_F(SdkTest, LogoutAsksTheSdkOnlyWhenItSupportsItAndAlwaysReports) {
  for (bool supported : {false, true}) {
    SCOPED_TRACE(supported);
    AndroidBridge::ClearCalls();
    AndroidBridge::SetResult("isSupportLogout", Variant(supported));
    // Set again in each round, so that the false below is the work of logout and no leftover from
    // the round before.
    CommonSDKManager::isSDKLogin() = true;
    CommonSDKManager::logout();
    EXPECT_FALSE(CommonSDKManager::isSDKLogin());
    EXPECT_EQ(Methods(), supported ? (std::vector<std::string>{"isSupportLogout", "logout"})
                                   : (std::vector<std::string>{"isSupportLogout"}));
  }
  // One report per round: Lua hears of the logout whether or not the SDK supports it.
  EXPECT_EQ(Events(), (std::vector<std::string>{"8 ", "8 "}));
  AndroidBridge::SetFailure("isSupportExit", "boom");
  CommonSDKManager::IsQuitGame();
  EXPECT_EQ(Events().back(), "quit tip") << "a failing support query counts as no exit";
}

TEST_F(SdkTest, RoleReportsCarryTheirKindAndFieldsAndTheExitReportUsesTheKeptDescription) {
  // Ten million ticks make a second, so the server time reads 1700000000 in seconds, the value
  // expected in the level-up report. The 64-bit factor keeps the product from overflowing.
  OmbrelClient::Framework::ServerTime::serverTimeInTicks() = int64_t{1700000000} * 10000000;
  // Ulevel is a number and ServerID a text on purpose: the report must carry them the other way
  // round, as "9" and 3.
  auto role = [](int type) {
    return R"({"Type":)" + std::to_string(type) +
           R"(,"UID":"r1","Uname":"Ann","Ulevel":9,"ServerID":"3","ServerName":"S","Balance":12,"RoleCreateTime":"t0"})";
  };
  const std::string fields = R"("roleID":"r1","roleName":"Ann","roleLevel":"9","serverID":3,"serverName":"S",)"
                             R"("moneyNum":12,"roleCreateTime":"t0",)";
  struct Case {
    int type;
    std::string report;
  } cases[] = {
      {1, R"({"dataType":3,)" + fields + R"("roleLevelUpTime":""})"},
      {2, R"({"dataType":4,)" + fields + R"("roleLevelUpTime":"1700000000"})"},
      {7, R"({"dataType":0,)" + fields + R"("roleLevelUpTime":""})"},
  };
  // Type 7 is unknown and gives dataType 0. Being the last case, its description is the one kept
  // for the exit report that follows.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    AndroidBridge::ClearCalls();
    CommonSDKManager::ChangeRoleInfo(role(c.type));
    auto calls = AndroidBridge::calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "submitExtraData");
    EXPECT_EQ(calls[0].args, (std::vector<std::string>{c.report}));
  }
  AndroidBridge::ClearCalls();
  AndroidBridge::SetFailure("submitExtraData", "refused");
  CommonSDKManager::OnSureQuit();
  ASSERT_EQ(AndroidBridge::calls().size(), 1u);
  // The exit kind, 5, overrides the kept Type of 7, and the level-up time is null here, where the
  // other reports carry an empty text.
  EXPECT_EQ(AndroidBridge::calls()[0].args[0], R"({"dataType":5,)" + fields + R"("roleLevelUpTime":null})");
  EXPECT_TRUE(world.log().Contains("refused")) << "logged; the quit went on";
  EXPECT_TRUE(engine::Application::isQuitRequested());

  AndroidBridge::ClearCalls();
  // Type is no integer and the other keys are absent, so nothing may be sent to the SDK.
  CommonSDKManager::ChangeRoleInfo(R"({"Type":"one"})");
  EXPECT_TRUE(AndroidBridge::calls().empty());
  EXPECT_TRUE(world.log().Contains("ChangeRoleInfo: the role description cannot be reported"));
  EXPECT_EQ(CommonSDKManager::roleInfoJson(), R"({"Type":"one"})") << "kept all the same";
}

// Lua reads the enum values as plain numbers, calls the functions by name, and its assignment to
// isSDKLogin changes the native flag. SelectService shows up as "4 ", the kind kGetHash with no
// text.
TEST_F(SdkTest, LuaSeesTheFacadeAndItsKinds) {
  EXPECT_EQ(Eval("CommonSDKManager.CallBackType.kGetServerlist"), Variant(3.0));
  lua->DoString("CommonSDKManager.SelectService('s1') CommonSDKManager.isSDKLogin = true");
  EXPECT_EQ(Events(), (std::vector<std::string>{"4 "}));
  EXPECT_TRUE(CommonSDKManager::isSDKLogin());
}

}  // namespace
}  // namespace OmbrelClient::Framework
