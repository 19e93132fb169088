// Whole clients of the sample game, each in an engine of its own: two at once
// on two threads, then one after another on one thread. Each reaches the
// sample's Lua login through its own web peer (server configuration without
// hot update, server list) and its own game-server peer, with the SDK
// stand-in logging in an account of its own.
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "core/bus/MobaMessageManager.h"
#include "core/facade/AppFacade.h"
#include "core/startup/Main.h"
#include "core/startup/StartUpWorld_test.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/TempFolder.h"
#include "lua_host/AppConst.h"
#include "lua_host/LuaBindingManager.h"
#include "lua_host/Util.h"
#include "net/MessCode.h"
#include "testsupport/ClientWorld.h"
#include "tools/gameserver/GameServerPeer.h"

namespace OmbrelClient::Framework::test {
namespace {

namespace fs = std::filesystem;

// One client: the sample's packaged content (its Lua in bundles, as shipped)
// in a folder of its own, pointed at its own peers. Made on the thread that
// runs it, since its engine is current there.
class SampleClient {
 public:
  explicit SampleClient(std::string account) : account_(std::move(account)) {
    const fs::path app = fs::path(tmp_.path()) / "app";
    CopySampleApp(app, web_.url());

    const std::string servers =
        nlohmann::json{{"s1", {{"groupid", "1"}, {"host", "127.0.0.1"}, {"port", std::to_string(gamePort_)}}}}.dump();
    web_.Serve("/gameapi/openserver/getServerAll",
               R"({"data": {"cdn": ")" + web_.url() + R"(", "hotUpdate": "0", "serverlist": )" + servers + "}}");
    web_.Serve("/serverlist/sample/serverlist.txt", servers);
    web_.Serve("/serverlist/sample/announcement.txt", "welcome, " + account_);

    engine::ApplicationConfig c;
    c.platform = engine::RuntimePlatform::LinuxEditor;
    c.dataPath = app.generic_string();
    c.streamingAssetsPath = (app / "StreamingAssets").generic_string();
    c.persistentDataPath = tmp_ / "persistent";
    engine::Application::Configure(c);
    engine::AndroidBridge::SetReply(
        "login", engine::AndroidBridge::Message{engine::AndroidBridge::kSdkReceiver, "OnLoginSuc",
                                                nlohmann::json{{"isSuc", true},
                                                               {"isSwitchAccount", false},
                                                               {"userID", account_},
                                                               {"sdkUserID", account_},
                                                               {"username", account_},
                                                               {"sdkUsername", account_},
                                                               {"token", "token-" + account_}}
                                                    .dump()});
  }
  ~SampleClient() {
    AppFacade::Stop();
    world_.RunFrames(1);
  }

  // Loads the first scene and runs frames (paced for the real peers) until the
  // sample's Lua has logged in through the game server.
  ::testing::AssertionResult RunToLogin() {
    if (!world_.engine().LoadScene("StartLua")) return ::testing::AssertionFailure() << "StartLua did not load";
    return world_.RunUntil([this] { return LoggedIn(); }, engine::test::World::RealSeconds(30));
  }
  // The sample's login script has the account's login reply (its second reply).
  bool LoggedIn() {
    const engine::Variant uid = OmbrelScript::Util::GetVariable("LoginNet.uid");
    const engine::Variant replies = OmbrelScript::Util::GetVariable("LoginNet.replies");
    return uid.kind() == engine::Variant::Kind::String && uid.str() == account_ && replies.isNumber() &&
           replies.ToDouble() >= 2;
  }

  const std::string& account() const { return account_; }
  WebPeer& web() { return web_; }
  OmbrelClient::test::ClientWorld& world() { return world_; }

 private:
  std::string account_;
  engine::TempFolder tmp_{"twoclients"};
  WebPeer web_;
  ombrel::tools::GameServerPeer game_{Net::Build::kMessCode};
  int gamePort_ = game_.start(0);
  OmbrelClient::test::ClientWorld world_;  // last: made after, and gone before, its peers
};

// What a client sees of its own state once logged in.
struct Seen {
  bool loggedIn = false;
  std::string rootUrl, serverList, luaAccount;
  const void* main = nullptr;
  const void* luaHost = nullptr;
  size_t requests = 0;
};

Seen RunOne(const std::string& account) {
  SampleClient client(account);
  Seen seen;
  const auto login = client.RunToLogin();
  EXPECT_TRUE(login) << account;
  seen.loggedIn = static_cast<bool>(login);
  seen.rootUrl = Utils::AppConst::rootUrl();
  seen.serverList = Main::json_Serverlist();
  seen.luaAccount = OmbrelScript::Util::GetVariable("LoginNet.uid").ToString();
  seen.main = Main::Instance().raw();
  seen.luaHost = OmbrelScript::LuaBindingManager::Instance().get();
  seen.requests = client.web().requests().size();
  EXPECT_EQ(seen.rootUrl, client.web().url()) << account << " asks its own web peer";
  return seen;
}

TEST(TwoClients, TwoEnginesOnTwoThreadsAtOnceEachReachTheSamplesLuaLoginWithStateOfTheirOwn) {
  Seen alpha, beta;
  std::thread first([&] { alpha = RunOne("alpha"); });
  std::thread second([&] { beta = RunOne("beta"); });
  first.join();
  second.join();
  ASSERT_TRUE(alpha.loggedIn);
  ASSERT_TRUE(beta.loggedIn);
  EXPECT_EQ(alpha.luaAccount, "alpha");
  EXPECT_EQ(beta.luaAccount, "beta");
  EXPECT_NE(alpha.rootUrl, beta.rootUrl);
  EXPECT_NE(alpha.serverList, beta.serverList) << "each has the server list of its own game server";
  EXPECT_NE(alpha.main, beta.main);
  EXPECT_NE(alpha.luaHost, beta.luaHost);
  EXPECT_GT(alpha.requests, 0u);
  EXPECT_GT(beta.requests, 0u);
}

TEST(TwoClients, OneAfterAnotherOnOneThreadTheSecondSeesNoneOfTheFirstsState) {
  const Seen first = RunOne("first");
  ASSERT_TRUE(first.loggedIn);
  {
    OmbrelClient::test::ClientWorld fresh;  // the next engine, before its start
    EXPECT_FALSE(Main::Instance());
    EXPECT_EQ(Main::json_Serverlist(), "");
    EXPECT_NE(Utils::AppConst::rootUrl(), first.rootUrl) << "the build setting, not the first's address";
    EXPECT_EQ(OmbrelScript::LuaBindingManager::Instance(), nullptr);
    EXPECT_EQ(AppFacade::Instance().ManagerCount(), 0u);
    EXPECT_EQ(Message::MobaMessageManager::QueuedCount(), 0);
  }
  const Seen second = RunOne("second");
  ASSERT_TRUE(second.loggedIn);
  EXPECT_EQ(second.luaAccount, "second");
  EXPECT_NE(second.serverList, first.serverList);
}

}  // namespace
}  // namespace OmbrelClient::Framework::test
