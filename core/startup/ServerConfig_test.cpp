/*
 * Runs the server-configuration request of AppInitManager against real loopback servers and checks
 * where each kind of reply leads. ConfigPeer serves one fixed body, and the fixture's RunUntil
 * points the client at it, starts the request and waits for a given log line. A good reply must
 * fill Main's web address and server list and begin game initialisation. A bad reply must end in a
 * logged error, and only a failed transfer also sends NetworkError. Listeners capture counters
 * local to the test, so each is removed before its counter goes out of scope.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

#include "core/bus/GameMessageManager.h"
#include "core/bus/GameMessageType.h"
#include "core/facade/AppFacade.h"
#include "core/startup/AppInitManager.h"
#include "core/startup/Main.h"
#include "engine/test/LoopbackSocket.h"
#include "engine/test/World.h"
#include "engine/web/WebTimeouts.h"
#include "lua_host/AppConst.h"
#include "net/CommonSDKManager.h"
#include "registration/ClientRegistration.h"

namespace OmbrelClient::Framework {
namespace {

using OmbrelClient::Message::GameMessageManager;
using OmbrelClient::Message::GameMessageType;
using OmbrelClient::Message::MobaMessage;
using OmbrelClient::Utils::AppConst;

// A web server on a loopback port that answers the server-configuration request
// with a fixed body.
class ConfigPeer {
 public:
  // Binding comes before the thread starts, so the port is known by the time url() is called. The
  // handler reads body_ through this, so the peer must stay alive while requests are served.
  explicit ConfigPeer(std::string body) : body_(std::move(body)) {
    server_.Get("/gameapi/openserver/getServerAll", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(body_, "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() only ends a server that is already listening.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ConfigPeer() {
    server_.stop();
    // The stop lets listen_after_bind return; without the join, destroying a thread that is still
    // joinable would terminate the program.
    thread_.join();
  }
  // Ends in "/" because it is used as the web root.
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  std::string body_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

class ServerConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClient();
    CommonSDKManager::isSDKInit() = true;
    ASSERT_TRUE(world.engine().LoadScene("StartLua"));
    world.RunFrames(1);
    init = AppFacade::Instance().GetManager<AppInitManager>();
    ASSERT_TRUE(init);
    // Drops what the scene's own start has logged, so RunUntil cannot match a line from before the
    // request.
    world.log().Clear();
  }
  void TearDown() override {
    AppFacade::Stop();
    world.RunFrames(1);
  }
  // Runs the request and waits (bounded, on real transfers) until the log shows `line`.
  void RunUntil(const std::string& url, const std::string& line) {
    // Set before the routine starts, replacing any root the start-up has left there.
    AppConst::rootUrl() = url;
    // Starts the configuration check by itself on the existing manager, so a test can repeat it
    // without loading the scene again.
    init->StartCoroutine(init->CheckNeedHotFix());
    EXPECT_TRUE(world.RunUntil([&] { return world.log().Contains(line); }, engine::test::World::RealSeconds(10)))
        << world.log().Dump();
  }
  engine::test::World world;
  engine::Ref<AppInitManager> init;
};

TEST_F(ServerConfigTest, AReplyWithHotUpdateZeroTakesTheDirectPathAndKeepsTheServerList) {
  ConfigPeer peer(R"({"data": {"cdn": "http://cdn.example/", "hotUpdate": "0", "serverlist": {"a": {"groupid": "1"}}}})");
  int initMsgs = 0;
  // Kept in a variable because the same handler is passed again to RemoveListener.
  auto handler = OmbrelClient::Message::MobaMessageFunc([&](const std::shared_ptr<MobaMessage>&) { ++initMsgs; });
  GameMessageManager::AddListener(GameMessageType::StartGameInit, handler);
  // The awaited text is part of the body as sent, with its space after the colon. The two frames
  // that follow let the work behind that log line finish.
  RunUntil(peer.url(), "\"hotUpdate\": \"0\"");
  world.RunFrames(2);
  EXPECT_EQ(Main::WebUrl(), "http://cdn.example/");
  // The list is stored as compact JSON, so the spaces of the reply are gone.
  EXPECT_EQ(Main::json_Serverlist(), R"({"a":{"groupid":"1"}})");
  EXPECT_EQ(initMsgs, 1) << "game initialisation began";
  GameMessageManager::RemoveListener(GameMessageType::StartGameInit, handler);
}

TEST_F(ServerConfigTest, BadRepliesAndAnUnreachableServerStopTheStartWithAClearError) {
  // Ten thousand nested arrays: the parser has to refuse the depth with an error instead of
  // recursing until the stack runs out.
  const std::string deepList =
      R"({"data": {"cdn": "http://cdn.example/", "hotUpdate": "0", "serverlist": )" + std::string(10000, '[') +
      std::string(10000, ']') + "}}";
  struct Case {
    const char* body;  // null: no server at all
    const char* error;
  } cases[] = {
      {"not json at all", "the server configuration is no JSON object"},
      {R"({"code": 1})", "CheckNeedHotFix  error url is"},
      {R"({"data": {}})", "CheckNeedHotFix  error url is"},
      {R"({"data": ""})", "CheckNeedHotFix  error url is"},
      {R"({"data": null})", "CheckNeedHotFix  error url is"},
      {R"({"data": [1]})", "the server configuration's \"data\" is no JSON object"},
      {R"({"data": {"cdn": "x", "hotUpdate": "yes"}})", "Input string was not in a correct format."},
      // Later requests are built on "cdn": it may not turn them into local reads.
      {R"({"data": {"cdn": "file:///etc/", "hotUpdate": "0"}})",
       "the server configuration's \"cdn\" is no http or https address: file:///etc/"},
      {R"({"data": {"cdn": "jar:file:///app.apk!/assets/", "hotUpdate": "0"}})", "is no http or https address: jar:"},
      {R"({"data": {"cdn": "http:/no-host", "hotUpdate": "0"}})", "is no http or https address: http:/no-host"},
      {deepList.c_str(), "malformed JSON: nested deeper than"},
      {nullptr, "请求webServer地址错误: "},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.body ? c.body : "unreachable");
    // Needed in each round: four cases expect the same "error url is" text, and a line left from
    // one would satisfy the next at once.
    world.log().Clear();
    int networkErrors = 0;
    auto handler = OmbrelClient::Message::MobaMessageFunc([&](const std::shared_ptr<MobaMessage>&) { ++networkErrors; });
    GameMessageManager::AddListener(GameMessageType::NetworkError, handler);
    if (c.body) {
      // The peer lives only in this block, so the wait has to be inside it as well; the server
      // stops at the closing brace.
      ConfigPeer peer(c.body);
      RunUntil(peer.url(), c.error);
    } else {
      RunUntil("http://127.0.0.1:1/", c.error);
    }
    world.RunFrames(2);
    // A reply that arrives but cannot be used counts as 0 here; only the case without a server
    // expects 1.
    EXPECT_EQ(networkErrors, c.body ? 0 : 1) << "only a transfer error sends NetworkError";
    // Shows that the start did not carry on after the error.
    EXPECT_FALSE(world.log().Contains("====>> OnStartLuaFinished!"));
    GameMessageManager::RemoveListener(GameMessageType::NetworkError, handler);
  }
}

// A server that takes the connection and never answers: the start-up request
// ends through the default idle time-out in the transfer error path.
TEST_F(ServerConfigTest, AStalledServerEndsTheStartInTheNetworkErrorPath) {
  engine::test::LoopbackSocket stalled(engine::test::LoopbackSocket::Mode::Stalling);
  // Shortens the wait for the test and has to be set before the request; the same 300 appears in
  // the expected message.
  engine::WebTimeouts::set_idleMs(300);
  int networkErrors = 0;
  auto handler = OmbrelClient::Message::MobaMessageFunc([&](const std::shared_ptr<MobaMessage>&) { ++networkErrors; });
  GameMessageManager::AddListener(GameMessageType::NetworkError, handler);
  RunUntil(stalled.Url(),
           "请求webServer地址错误: Operation timed out after 300 milliseconds without data");
  // The time-out is a static setting and would carry over to later tests. RunUntil uses EXPECT
  // rather than ASSERT, so this line is reached even when the wait fails.
  engine::WebTimeouts::Reset();
  world.RunFrames(2);
  EXPECT_EQ(networkErrors, 1);
  GameMessageManager::RemoveListener(GameMessageType::NetworkError, handler);
}

}  // namespace
}  // namespace OmbrelClient::Framework
