/*
 * Tests the Lua socket from the script side against a game server peer running in the test. Lua
 * snippets connect, listen and send; the Lua callbacks append lines to a table, and the tests pump
 * the game socket until enough lines are there and then compare them. The peer answers an ordinary
 * text with two echoes, one plain and one compressed, while certain texts make it send a single
 * faulty stream. The last test needs no connection and checks the relay to the native message
 * listeners.
 */
#include <gtest/gtest.h>
#include <thread>

#include "core/bus/MobaMessageManager.h"
#include "core/bus/WebMessageManager.h"
#include "engine/lua/LuaError.h"
#include "engine/lua/LuaState.h"
#include "lua_host/LuaHost_test.h"
#include "net/GameSocket.h"
#include "net/LuaSocket.h"
#include "net/MessCode.h"
#include "net/OperationResponse.h"
#include "tools/gameserver/GameServerPeer.h"

namespace OmbrelClient::Net {
namespace {

using engine::Variant;
using ombrel::tools::GameServerPeer;
using OmbrelClient::Message::MobaMessage;
using OmbrelClient::Message::MobaMessageFunc;
using OmbrelClient::Message::WebMessageManager;
using OmbrelClient::Protocol::OperationResponse;
using Bytes = std::vector<uint8_t>;

Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Lua drives the socket as the game's scripts do; its callbacks journal into
// the Lua table `events`, which the test reads back.
class LuaSocketTest : public OmbrelScript::test::LuaHostTest {
 protected:
  // connect and listen are separate Lua functions so that a test can connect without a receive
  // function. The peer's port is known only after its start, so each test puts it into its own Lua
  // call.
  void SetUp() override {
    LuaHostTest::SetUp();
    Write("Lobby.lua", R"(
events = {}
function note(text) events[#events + 1] = text end
function Main() end
function connect(port)
  sock = OmbrelClient.Net.LuaSocket.getInstance()
  sock:Connect("127.0.0.1", port, function(ok) note("connect " .. tostring(ok)) end, function() note("close") end)
end
function listen()
  OmbrelClient.Net.LuaSocket.getInstance():setLuaCallbackOnReceive(function(flag, body)
    note("receive " .. tostring(flag) .. " " .. body)
  end)
end
)");
    ASSERT_TRUE(Start());
    port = peer.start();
  }
  // The game socket goes first, while the Lua state that its callbacks call into still exists.
  void TearDown() override {
    GameSocket::getInstance().Destroy();
    LuaHostTest::TearDown();
  }
  void Lua(const std::string& code) { lua->DoString(code); }
  // Lua arrays count from 1, and the length arrives as a double, hence the cast and the loop
  // bounds.
  std::vector<std::string> Events() {
    std::vector<std::string> out;
    const int n = static_cast<int>(Eval("#events").as<double>());
    for (int i = 1; i <= n; ++i) out.push_back(Eval("events[" + std::to_string(i) + "]").str());
    return out;
  }
  ::testing::AssertionResult Until(size_t events) {
    // Each round pumps the game socket, as its callbacks into Lua run from there. The count covers
    // the whole table, earlier lines included, and the wait gives up after ten real seconds.
    return world.RunUntil(
        [&] {
          GameSocket::getInstance().Update();
          return Events().size() >= events;
        },
        engine::test::World::RealSeconds(10));
  }

  GameServerPeer peer{Build::kMessCode};
  int port = 0;
};

TEST_F(LuaSocketTest, LuaConnectsSendsAndGetsPlainAndInflatedRepliesInOrderThenClosesAndReconnects) {
  Lua("listen() connect(" + std::to_string(port) + ")");
  ASSERT_TRUE(Until(1));
  Lua("sock:send('login dev')");
  // Three lines are the connect and the two echoes of one request.
  ASSERT_TRUE(Until(3)) << world.log().Dump();
  EXPECT_EQ(Events(), (std::vector<std::string>{"connect true", "receive false echo:login dev",
                                                "receive true echo:login dev"}))
      << "the compressed reply is inflated before Lua sees it";
  ASSERT_EQ(peer.requests().size(), 1u);
  EXPECT_TRUE(peer.requests()[0].signedOk);

  // Nothing pumps the socket between Close and the note, so finding "close" at index 3, ahead of
  // "after Close" at 4, shows that the callback ran within the call.
  Lua("sock:Close() note('after Close')");
  EXPECT_EQ(Events().at(3), "close") << "inside the Close call";
  Lua("connect(" + std::to_string(port) + ")");
  ASSERT_TRUE(Until(6));
  EXPECT_EQ(Events().at(5), "connect true");
  // The client can report its connect before the peer has counted it. Without this wait CloseAll
  // could run too early and miss the second connection.
  ASSERT_TRUE(world.RunUntil([&] { return peer.connectionsAccepted() == 2; }, engine::test::World::RealSeconds(10)));
  peer.CloseAll();
  ASSERT_TRUE(Until(7));
  EXPECT_EQ(Events().at(6), "close") << "the server's close reaches Lua as a disconnect";
}

TEST_F(LuaSocketTest, RepliesWhoseStreamStopsBeforeItsEndReachLuaWithWhatTheyHoldAndAWarning) {
  struct Case {
    const char* fault;
    std::string expected;  // the reply Lua gets, or a prefix of it when `prefix`
    bool prefix;
  };
  // The fault names are sent as ordinary requests, and the peer replies to each with one stream of
  // that kind, so two lines are enough here.
  for (const Case& c : {Case{"sync-flushed-zlib", "a reply that was sync-flushed and never finished", false},
                        Case{"truncated-zlib", "a reply whose stream is cut short, a reply whose stream is cut short",
                             true}}) {
    SCOPED_TRACE(c.fault);
    Lua("events = {} listen() connect(" + std::to_string(port) + ")");
    ASSERT_TRUE(Until(1));
    // Clears out the previous round, whose warning would otherwise satisfy the log check below.
    world.log().Clear();
    Lua(std::string("sock:send('") + c.fault + "')");
    ASSERT_TRUE(Until(2)) << world.log().Dump();
    const auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "connect true");
    ASSERT_EQ(events[1].rfind("receive false ", 0), 0u) << events[1];
    const std::string got = events[1].substr(std::string("receive false ").size());
    if (c.prefix) {
      // How much comes out of a cut stream is not fixed, so the text received is compared with as
      // many leading characters of the full one: "a reply wh" matches its first 10. A text longer
      // than the full one fails.
      EXPECT_EQ(c.expected.compare(0, got.size(), got), 0) << got;
    } else {
      EXPECT_EQ(got, c.expected);
    }
    EXPECT_TRUE(world.log().Contains("LuaSocket.Decompress: the zlib stream did not reach its end")) << world.log().Dump();
    EXPECT_EQ(GameSocket::getInstance().state(), GameSocket::Status::CONNECTED);
    // Frees the socket for the next case. The "close" line this adds vanishes when the next round
    // resets the table.
    Lua("sock:Close()");
  }
}

// Unlike a stream that merely stops early, these bodies throw in the packet handler. The script
// sees only its close function run, and the socket is already IDLE when the next round connects.
TEST_F(LuaSocketTest, RepliesThatDoNotInflateEndTheConnectionInsteadOfReachingLua) {
  for (const char* fault : {"bad-zlib", "trailing-zlib"}) {
    SCOPED_TRACE(fault);
    Lua("events = {} listen() connect(" + std::to_string(port) + ")");
    ASSERT_TRUE(Until(1));
    world.log().Clear();
    Lua(std::string("sock:send('") + fault + "')");
    ASSERT_TRUE(Until(2)) << world.log().Dump();
    EXPECT_EQ(Events(), (std::vector<std::string>{"connect true", "close"}));
    EXPECT_TRUE(world.log().Contains("The game server's packet was refused: ")) << world.log().Dump();
    EXPECT_EQ(GameSocket::getInstance().state(), GameSocket::Status::IDLE);
  }
}

// listen() is left out on purpose, so the first packets find no receive function.
TEST_F(LuaSocketTest, ANoReceiveFunctionOrAFailingOneSkipsThatPacketAndTheNextStillArrives) {
  Lua("connect(" + std::to_string(port) + ")");
  ASSERT_TRUE(Until(1));
  Lua("sock:send('early')");
  ASSERT_TRUE(world.RunUntil(
      [&] {
        GameSocket::getInstance().Update();
        // Skipped packets leave no line in the table, so the wait watches the log instead: one
        // warning for each of the two echoes of 'early'.
        return world.log().Count("before Lua set its receive function") == 2;
      },
      engine::test::World::RealSeconds(10)));
  Lua(R"(sock:setLuaCallbackOnReceive(function(flag, body)
    if body == 'echo:boom' then error('script fault') end
    note(body)
  end))");
  Lua("sock:send('boom') sock:send('fine')");
  // One connect line and two echoes of 'fine' make three; the failing calls for 'boom' add none.
  // The extra frames give an unexpected line time to show up.
  ASSERT_TRUE(Until(3));
  world.RunFrames(2);
  EXPECT_EQ(Events(), (std::vector<std::string>{"connect true", "echo:fine", "echo:fine"}))
      << "both replies of 'boom' failed in Lua; both of 'fine' arrived";
  EXPECT_TRUE(world.log().Contains("LuaSocket receive function: ")) << world.log().Dump();
  EXPECT_TRUE(world.log().Contains("script fault"));
  EXPECT_EQ(GameSocket::getInstance().state(), GameSocket::Status::CONNECTED) << "a script fault is no stream fault";
}

// No pump runs between the two calls, so the first connect is still under way when the second
// arrives. The game socket ignores the second, port 1 included, yet its Lua functions are already
// stored, and the first connection reports to them.
TEST_F(LuaSocketTest, AConnectWhileConnectingReplacesTheLuaFunctionsTheFirstConnectsCallbacksCall) {
  Lua("connect(" + std::to_string(port) + ")");
  Lua("sock:Connect('127.0.0.1', 1, function(ok) note('second connect ' .. tostring(ok)) end, function() end)");
  ASSERT_TRUE(Until(1));
  EXPECT_EQ(Events(), (std::vector<std::string>{"second connect true"}));
  EXPECT_TRUE(world.RunUntil([&] { return peer.connectionsAccepted() == 1; }, engine::test::World::RealSeconds(10)));
  // Leaves time for a second connection to reach the peer before the count is checked again.
  world.RunFrames(5);
  EXPECT_EQ(peer.connectionsAccepted(), 1) << "the second connect made no connection";
}

TEST_F(LuaSocketTest, DecompressFromLuaAndTheSingleInstance) {
  // A thousand zero bytes show that the data crosses into Lua by length and is not cut at the
  // first zero.
  const Bytes zeros = GameServerPeer::Compress(Bytes(1000, 0));
  lua->state()->SetField("zeros", Variant(zeros));
  lua->state()->SetField("five", Variant(GameServerPeer::Compress(B("five!"))));
  EXPECT_EQ(Eval("#OmbrelClient.Net.LuaSocket.Decompress(zeros)"), Variant(1000.0));
  EXPECT_EQ(Eval("OmbrelClient.Net.LuaSocket.Decompress(five)"), Variant("five!"));
  EXPECT_EQ(Eval("OmbrelClient.Net.LuaSocket.Decompress('')"), Variant(""));
  // The C++ exception surfaces in the script as a Lua error carrying its message. The code -3 is
  // zlib's data error, raised here because the text does not start with a valid header.
  try {
    Lua("OmbrelClient.Net.LuaSocket.Decompress('not zlib at all')");
    ADD_FAILURE() << "inflated";
  } catch (const engine::lua::LuaError& e) {
    EXPECT_NE(e.message().find("Unknown error. Error code : -3 and message : incorrect header check"),
              std::string::npos)
        << e.message();
  }
  Lua("first = OmbrelClient.Net.LuaSocket.getInstance()");
  EXPECT_EQ(Eval("first == OmbrelClient.Net.LuaSocket.getInstance()"), Variant(true));
  // New checks before it assigns, so the failed call leaves the first instance in place, as the
  // last comparison confirms.
  try {
    Lua("OmbrelClient.Net.LuaSocket.New()");
    ADD_FAILURE() << "a second instance";
  } catch (const engine::lua::LuaError& e) {
    EXPECT_NE(e.message().find("Singleton Err!"), std::string::npos) << e.message();
  }
  EXPECT_EQ(Eval("first == OmbrelClient.Net.LuaSocket.getInstance()"), Variant(true));
}

// A decoded reply reaches the model listeners with its data and then the view
// listeners with its difference data, before OnOK returns.
TEST_F(LuaSocketTest, OnOKRelaysTheDataToTheModelAndTheDifferenceToTheViewListenersAtOnce) {
  auto root = engine::GameObject::Create("Bus");
  root->AddComponent<OmbrelClient::Message::MobaMessageManager>();
  std::vector<std::string> seen;
  // The name is copied into the inner lambda, but the journal is shared by reference, so the order
  // of calls across all listeners can be read from it.
  auto listener = [&seen](const char* who) {
    return MobaMessageFunc([&seen, who](const std::shared_ptr<MobaMessage>& msg) {
      auto r = msg->Param().as<std::shared_ptr<OperationResponse>>();
      seen.push_back(std::string(who) + " " + std::to_string(msg->ID()) + " " + std::to_string(r->OperationCode) +
                     " " + r->Parameters.str());
    });
  };
  for (int32_t code : {1001, 40000}) {
    WebMessageManager::RegistMessage(code);
    WebMessageManager::AddListener_preHandler(code, listener("pre"));
    WebMessageManager::AddListener_model(code, listener("model"));
    WebMessageManager::AddListener_view(code, listener("view"));
  }
  Lua("OmbrelClient.Net.LuaSocket.getInstance():OnOK(1001, 'data', 'diff') note('returned')");
  // Each round calls the pre-handler with the plain code first. The model listener then sees the
  // code plus 5000 and the view listener the code plus 10000: 1001 gives 6001 and 11001.
  EXPECT_EQ(seen, (std::vector<std::string>{"pre 1001 1001 data", "model 6001 1001 data", "pre 1001 1001 diff",
                                            "view 11001 1001 diff"}));
  EXPECT_EQ(Events(), (std::vector<std::string>{"returned"}));
  seen.clear();
  Lua("OmbrelClient.Net.LuaSocket.getInstance():OnOK(40000, 'a', 'b')");
  EXPECT_EQ(seen, (std::vector<std::string>{"pre 40000 -25536 a", "model 45000 -25536 a", "pre 40000 -25536 b",
                                            "view 50000 -25536 b"}))
      << "routed by the full code; the record holds its low 16 bits, signed";
  seen.clear();
  Lua("OmbrelClient.Net.LuaSocket.getInstance():OnOK(1002, 'a', 'b')");
  EXPECT_TRUE(seen.empty()) << "a code the relay has not registered";
  Lua("r = OmbrelClient.Protocol.OperationResponse.New() r.OperationCode = 7 r.Parameters = 'x'");
  // Lua numbers come back as doubles, so the 16-bit field reads as 7.0.
  EXPECT_EQ(Eval("r.OperationCode"), Variant(7.0));
}

}  // namespace
}  // namespace OmbrelClient::Net
