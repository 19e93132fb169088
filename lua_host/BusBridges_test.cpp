/*
 * Runs Lua scripts in a started Lua host and checks which Lua functions the message bridges reach,
 * with what arguments and in what order. The scripts journal their calls into a Lua list that the
 * fixture reads and empties. Messages of the numbered bus are queued, so a test has to run a frame
 * between sending and reading, while web messages arrive inside the send. The later tests reload
 * the scripts and check which subscriptions, and which Lua states, outlive that.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/EntityMessageManager.h"
#include "core/bus/GameMessageManager.h"
#include "core/bus/MobaMessageManager.h"
#include "core/bus/UIMessageManager.h"
#include "core/bus/WebMessageManager.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/LuaTable.h"
#include "engine/scene/Objects.h"
#include "lua_host/CBattleMessageManager.h"
#include "lua_host/CEntityMessageManager.h"
#include "lua_host/CGameMessageManager.h"
#include "lua_host/CUIMessageManager.h"
#include "lua_host/CWebMessageManager.h"
#include "lua_host/LuaHost_test.h"

namespace OmbrelScript::test {
namespace {

using engine::Variant;
using OmbrelClient::Message::MobaMessageManager;
using OmbrelClient::Message::WebMessageManager;

// Lua functions that journal their calls into the list "calls"; t and u are
// caller tables whose method m journals its self.
const char* kLobby = R"(
calls = {}
function log(s) calls[#calls + 1] = s end
function f(msg) log('f:' .. msg.ID .. ':' .. tostring(msg.Param)) end
function g(msg) log('g:' .. msg.ID .. ':' .. tostring(msg.Param)) end
t = { name = 't' }
u = { name = 'u' }
function m(self, msg) log('m:' .. self.name .. ':' .. msg.ID .. ':' .. tostring(msg.Param)) end
function Main() end
)";

// Adds the bus component to the Lua host's fixture, since queued messages are delivered only while
// that component gets its frames.
class BusBridgeTest : public LuaHostTest {
 protected:
  void SetUp() override {
    LuaHostTest::SetUp();
    // The base set-up has to come first: the result of Find is used without a check, so
    // GlobalObject must exist by now.
    bus = engine::GameObject::Find("GlobalObject")->AddComponent<MobaMessageManager>();
  }
  void TearDown() override {
    // The bus goes before the base fixture takes down the host and world it works in. The check
    // covers a set-up that stopped before the bus was made.
    if (bus) engine::DestroyImmediate(bus);
    LuaHostTest::TearDown();
  }
  void Run(const std::string& chunk) { lua->DoString(chunk); }
  // The journal since the last call, joined by spaces.
  std::string Calls() {
    // Lua lists count from 1. A state without a "calls" table gives an empty journal.
    auto t = lua->GetTable("calls");
    std::string out;
    for (int i = 1; t && i <= t->Length(); ++i) out += (i > 1 ? " " : "") + t->Get(i).ToString();
    lua->DoString("calls = {}");
    return out;
  }

  engine::Ref<MobaMessageManager> bus;
};

TEST_F(BusBridgeTest, SubscribedLuaFunctionsGetTheMessageInTheNextPassWithTheirCallerFirst) {
  Write("Lobby.lua", kLobby);
  ASSERT_TRUE(Start());
  Run(R"(
local UI = OmbrelScript.CUIMessageManager
UI.AddListener(32103, f)
UI.AddListenerForClassFunction(32103, m, t)
)");
  OmbrelClient::Message::UIMessageManager::SendMsg(32103, Variant("p"), 0.0f);
  EXPECT_EQ(Calls(), "") << "queued: nothing before the bus pass";
  world.RunFrames(1);
  // Handlers run in the order they subscribed. The second entry shows t arriving as self, ahead of
  // the message.
  EXPECT_EQ(Calls(), "f:32103:p m:t:32103:p");

  // Lua's own sends go through the queue as well; the delayed form waits game time.
  Run("OmbrelScript.CUIMessageManager.SendMsg(32103, 'q', 1)");
  // Sent after the delayed 'q' yet delivered before it: the delayed message does not hold up the
  // queue.
  Run("OmbrelScript.CUIMessageManager.SendMsg(32103, 'now')");
  world.RunFrames(1);
  EXPECT_EQ(Calls(), "f:32103:now m:t:32103:now");
  // Enough frames for the one second of game time that 'q' waits.
  world.RunFrames(40);
  EXPECT_EQ(Calls(), "f:32103:q m:t:32103:q");

  // The entity bridge's message carries the unit id.
  Run(R"(
OmbrelScript.CEntityMessageManager.AddListener(2001, function(msg) log('unit:' .. msg.UnitID .. ':' .. msg.Param) end)
OmbrelScript.CEntityMessageManager.SendMsg(2001, 17, 'hit')
)");
  world.RunFrames(1);
  EXPECT_EQ(Calls(), "unit:17:hit");
}

TEST_F(BusBridgeTest, RemovalFindsTheSubscriptionBySameFunctionAndCaller) {
  Write("Lobby.lua", kLobby);
  ASSERT_TRUE(Start());
  struct Case {
    const char* name;
    const char* lua;  // B is the bridge under test
    const char* journal;  // what one message of 500 reaches afterwards
    int listed;           // entries left in B.cachedListen
  };
  // Each row runs its Lua chunk on a bridge without subscriptions, then sends one message of 500.
  // The journal shows which handlers are still on the bus and the count shows what the bridge
  // still lists, so the two can't drift apart unnoticed. In the first row two subscriptions of f
  // less one removal leave one call and one entry.
  const Case cases[] = {
      {"twice subscribed, removed once", "B.AddListener(500, f) B.AddListener(500, f) B.RemoveListener(500, f)",
       "f:500:x", 1},
      {"plain removal takes a class-function subscription",
       "B.AddListenerForClassFunction(500, m, t) B.RemoveListener(500, m)", "", 0},
      {"another caller removes nothing",
       "B.AddListenerForClassFunction(500, m, t) B.RemoveListenerForClassFunction(500, m, u)", "m:t:500:x", 1},
      {"the caller picks its own subscription",
       "B.AddListenerForClassFunction(500, m, t) B.AddListenerForClassFunction(500, m, u) "
       "B.RemoveListenerForClassFunction(500, m, t)",
       "m:u:500:x", 1},
      {"the most recent of two matches goes",
       "B.AddListenerForClassFunction(500, m, t) B.AddListenerForClassFunction(500, m, u) B.RemoveListener(500, m)",
       "m:t:500:x", 1},
      {"another function or code removes nothing", "B.AddListener(500, f) B.RemoveListener(500, g) "
       "B.RemoveListener(501, f)", "f:500:x", 1},
      {"values that are no function are not subscribed",
       "B.AddListener(500, nil) B.AddListener(500, 3) B.AddListener(500, t) B.AddListenerForClassFunction(500, 'x', t)",
       "", 0},
  };
  for (const char* bridge : {"CBattleMessageManager", "CGameMessageManager", "CUIMessageManager"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(bridge) + ": " + c.name);
      Run(std::string("B = OmbrelScript.") + bridge + " " + c.lua);
      // One sender serves all three bridges because they share the bus and its numbers: a battle
      // or UI subscription to 500 hears a game message of 500.
      OmbrelClient::Message::GameMessageManager::SendMsg(500, Variant("x"));
      world.RunFrames(1);
      EXPECT_EQ(Calls(), c.journal);
      EXPECT_EQ(Eval("#B.cachedListen").ToDouble(), c.listed);
      // Also clears the way for the next row, which would otherwise inherit these subscriptions.
      Run("B.RemoveAllCachedListenMessage()");
      EXPECT_EQ(MobaMessageManager::CallbackCount(500), 0) << "every handler left the bus";
    }
  }
}

TEST_F(BusBridgeTest, WebBridgeServesModelAndViewNumbersAndRemovesAllThreeLists) {
  Write("Lobby.lua", kLobby);
  ASSERT_TRUE(Start());
  Run(R"(
local W = OmbrelScript.CWebMessageManager
W.RegistMessage(100)
W.AddListener_view(100, f)
W.AddListener_viewForClassFunction(100, m, t)
W.AddListener_model(100, g)
)");
  // The flag picks the audience: false reaches the model listeners and true the view listeners.
  // The message then carries a number of its own, 5100 or 10100 for code 100, as the journal below
  // shows.
  auto reply = [] {
    WebMessageManager::SendMsg(100, Variant("data"), false);
    WebMessageManager::SendMsg(100, Variant("diff"), true);
  };
  reply();
  EXPECT_EQ(Calls(), "g:5100:data f:10100:diff m:t:10100:diff") << "at once, inside the sends";

  // Each list removes from its own number: the plain view removal does not
  // reach the caller list, the model removal not the view numbers.
  Run("OmbrelScript.CWebMessageManager.RemoveListener_view(100, m)");
  Run("OmbrelScript.CWebMessageManager.RemoveListener_model(100, f)");
  reply();
  EXPECT_EQ(Calls(), "g:5100:data f:10100:diff m:t:10100:diff");
  Run("OmbrelScript.CWebMessageManager.RemoveListener_viewForClassFunction(100, m, t)");
  reply();
  EXPECT_EQ(Calls(), "g:5100:data f:10100:diff");

  // Now each of the three lists holds one entry again, so the removal of everything is tested on
  // all of them.
  Run("OmbrelScript.CWebMessageManager.AddListener_viewForClassFunction(100, m, u)");
  Run("OmbrelScript.CWebMessageManager.RemoveAllCachedListenMessage()");
  reply();
  EXPECT_EQ(Calls(), "");
  for (const char* list : {"cachedListen", "cachedViewListen", "cachedModelListen"}) {
    SCOPED_TRACE(list);
    EXPECT_EQ(Eval(std::string("#OmbrelScript.CWebMessageManager.") + list).ToDouble(), 0);
  }
  // Empty lists alone would not prove that the handlers left the bus, so both derived numbers are
  // counted there as well.
  EXPECT_EQ(MobaMessageManager::CallbackCount(5100) + MobaMessageManager::CallbackCount(10100), 0);
}

// Every load subscribes again, as real scripts do from Main.
const char* kSubscribingLobby = R"(
calls = {}
function log(s) calls[#calls + 1] = s end
function Main()
  OmbrelScript.CWebMessageManager.AddListener_view(100, function(msg) log('view') end)
  OmbrelScript.CWebMessageManager.AddListener_viewForClassFunction(100, function(self, msg) log('classview') end, {})
  OmbrelScript.CWebMessageManager.AddListener_model(100, function(msg) log('model') end)
  OmbrelScript.CGameMessageManager.AddListener(600, function(msg) log('game') end)
  OmbrelScript.CBattleMessageManager.AddListener(601, function(msg) log('battle') end)
  OmbrelScript.CUIMessageManager.AddListener(602, function(msg) log('ui') end)
end
)";

// The entity bridge is the exception under test: its subscription is made once, outside Main, so
// after the reload it can only be the one from the first state.
TEST_F(BusBridgeTest, ReloadDropsTheOldScriptsSubscriptionsButKeepsTheEntityBridges) {
  Write("Lobby.lua", kSubscribingLobby);
  ASSERT_TRUE(Start());
  // Main has already subscribed to 100 by now, and the registration made here also serves the
  // sends after the reload.
  WebMessageManager::RegistMessage(100);
  // The first state's entity subscription relays the unit id to the game
  // message 700, which native code records.
  Run(R"(
OmbrelScript.CEntityMessageManager.AddListener(603, function(msg)
  OmbrelScript.CGameMessageManager.SendMsg(700, msg.UnitID)
end)
)");
  std::vector<int32_t> relayedUnits;
  // Recorded in native code because the old state's journal can't be read through the new one.
  OmbrelClient::Message::GameMessageManager::AddListener(
      700, OmbrelClient::Message::MobaMessageFunc(
               [&relayedUnits](const std::shared_ptr<OmbrelClient::Message::MobaMessage>& msg) {
                 relayedUnits.push_back(static_cast<int32_t>(msg->Param().ToDouble()));
               }));

  // Main runs again in a new state with a fresh journal. Had the old subscriptions stayed, the
  // lists would hold twice as many entries.
  lbm().reload();
  // The new scripts subscribed once more; the old scripts' web, game, battle
  // and UI subscriptions are gone, so each message reaches one function.
  WebMessageManager::SendMsg(100, Variant("d"), false);
  WebMessageManager::SendMsg(100, Variant("v"), true);
  for (int32_t code : {600, 601, 602}) OmbrelClient::Message::GameMessageManager::SendMsg(code, {});
  world.RunFrames(1);
  // The web functions come first since they ran inside the sends, with the two view functions in
  // subscription order. The queued three follow in the order of their codes.
  EXPECT_EQ(Calls(), "model view classview game battle ui")
      << "each listener once";
  // One entry in each of the three web lists: plain view, view with caller, and model.
  EXPECT_EQ(CWebMessageManager::cachedListen().size() + CWebMessageManager::cachedViewListen().size() +
                CWebMessageManager::cachedModelListen().size(),
            3u);

  // The entity subscription of the first state survives and still calls into it.
  ASSERT_EQ(CEntityMessageManager::cachedListen().size(), 1u);
  OmbrelClient::Message::EntityMessageManager::SendMsg(603, 42, {});
  // Two frames because the relay takes two passes: the first delivers 603 to the old Lua function,
  // which queues 700, and the second delivers 700 to the native handler.
  world.RunFrames(2);
  EXPECT_EQ(relayedUnits, std::vector<int32_t>{42});
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
}

// Covers both outcomes in one run: the first state has no entity subscription and must be freed,
// the second has one and must stay open.
TEST_F(BusBridgeTest, AReloadFreesTheOldStateUnlessAnEntitySubscriptionStillCallsIntoIt) {
  Write("Lobby.lua", kSubscribingLobby);
  ASSERT_TRUE(Start());
  // A native handler after the Lua one keeps the bus's removed entry in place for a while.
  OmbrelClient::Message::GameMessageManager::AddListener(
      600, OmbrelClient::Message::MobaMessageFunc([](const std::shared_ptr<OmbrelClient::Message::MobaMessage>&) {}));
  // A weak pointer, so that the test itself does not keep the state alive and expiry means the
  // last owner let go.
  std::weak_ptr<engine::lua::LuaState> first = lbm().m_l;
  lbm().reload();
  EXPECT_TRUE(first.expired()) << "its web, game, battle and UI subscriptions went with the reload";

  Run("OmbrelScript.CEntityMessageManager.AddListener(603, function(msg) end)");
  // Held as a shared pointer this time, since the state is asked below whether it is open, even
  // after the host has closed it. Expiry could therefore not be tested here.
  std::shared_ptr<engine::lua::LuaState> second = lbm().m_l;
  lbm().reload();
  EXPECT_TRUE(second->IsOpen()) << "kept open for its entity subscription";
  lua->Close();
  EXPECT_FALSE(second->IsOpen()) << "closing the Lua host closes it";
}

}  // namespace
}  // namespace OmbrelScript::test
