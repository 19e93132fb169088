#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/bus/MobaMessageManager.h"
#include "core/bus/WebMessageManager.h"
#include "core/bus/WebMessagePreHandler.h"
#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "testsupport/ClientWorld.h"

namespace OmbrelClient::Message {
namespace {

// A reply as the socket hands it over: the code and the decoded data.
struct Reply {
  int16_t code;
  std::string data;
};

// A handler with identity; every call is journalled as "name:number:data".
struct Journal;
struct Listener : std::enable_shared_from_this<Listener> {
  std::string name;
  Journal* journal = nullptr;
  std::function<void()> then;
  void On(const std::shared_ptr<MobaMessage>& msg);
  MobaMessageFunc Func() { return MobaMessageFunc::bind<&Listener::On>(shared_from_this()); }
};

struct Journal {
  std::vector<std::string> lines;
  std::vector<std::shared_ptr<Listener>> keep;
  std::shared_ptr<Listener> Make(std::string name) {
    auto l = std::make_shared<Listener>();
    l->name = std::move(name);
    l->journal = this;
    keep.push_back(l);
    return l;
  }
};

void Listener::On(const std::shared_ptr<MobaMessage>& msg) {
  auto reply = msg->Param().as<std::shared_ptr<Reply>>();
  journal->lines.push_back(name + ":" + std::to_string(msg->ID()) + ":" + (reply ? reply->data : "-"));
  if (then) then();
}

class WebRelayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = engine::GameObject::Create("GlobalObject");
    bus = root->AddComponent<MobaMessageManager>();
  }
  void TearDown() override {
    if (bus) engine::DestroyImmediate(bus);
  }

  // The road of one reply: the data for the model pass, then the difference
  // data for the view pass, as the socket's OnOK sends them.
  void OnOK(int32_t code, const std::string& data, const std::string& diffData) {
    WebMessageManager::SendMsg(code, std::make_shared<Reply>(Reply{static_cast<int16_t>(code), data}), false);
    WebMessageManager::SendMsg(code, std::make_shared<Reply>(Reply{static_cast<int16_t>(code), diffData}), true);
  }
  // Pre-handler, model and view listener for one code, all journalled.
  void Listen(int32_t code) {
    WebMessageManager::AddListener_preHandler(code, j.Make("pre")->Func());
    WebMessageManager::AddListener_model(code, j.Make("model")->Func());
    WebMessageManager::AddListener_view(code, j.Make("view")->Func());
  }

  test::ClientWorld world;
  engine::Ref<engine::GameObject> root;
  engine::Ref<MobaMessageManager> bus;
  Journal j;
};

TEST_F(WebRelayTest, OneReplyRunsPreHandlersThenModelWithDataThenPreHandlersThenViewWithDifference) {
  WebMessageManager::RegistMessage(100);
  Listen(100);
  OnOK(100, "data", "diff");
  // All of it inside the two sends, without a frame: the relay bypasses the queue.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"pre:100:data", "model:5100:data", "pre:100:diff", "view:10100:diff"}));
  EXPECT_EQ(MobaMessageManager::QueuedCount(), 0);
}

TEST_F(WebRelayTest, OnlyCodesWithAnInstalledRelayReachTheirListeners) {
  struct Case {
    const char* name;
    std::vector<int32_t> registered;
    int32_t reply;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"registered code", {7}, 7, {"pre:7:d", "model:5007:d", "pre:7:v", "view:10007:v"}},
      // The relay is also installed under code + 1000.
      {"code + 1000 of a registered code", {7}, 1007, {"pre:1007:d", "model:6007:d", "pre:1007:v", "view:11007:v"}},
      {"code never registered", {7}, 8, {}},
      {"nothing registered", {}, 7, {}},
      // Installed twice: the relay runs twice per send.
      {"registered twice", {7, 7}, 7,
       {"pre:7:d", "model:5007:d", "pre:7:d", "model:5007:d", "pre:7:v", "view:10007:v", "pre:7:v", "view:10007:v"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ClientWorld fresh;  // a client of its own: no registrations from the cases before
    j.lines.clear();
    for (int32_t code : c.registered) WebMessageManager::RegistMessage(code);
    for (int32_t code : {7, 8, 1007}) Listen(code);
    OnOK(c.reply, "d", "v");
    EXPECT_EQ(j.lines, c.expected);
  }
}

TEST_F(WebRelayTest, PreHandlerListHoldsEachHandlerOnceAndRemovesTheFirstOccurrence) {
  WebMessageManager::RegistMessage(3);
  auto a = j.Make("a");
  auto b = j.Make("b");
  WebMessageManager::AddListener_preHandler(3, a->Func());
  WebMessageManager::AddListener_preHandler(3, b->Func());
  WebMessageManager::AddListener_preHandler(3, a->Func());  // already there
  WebMessageManager::AddListener_preHandler(3, MobaMessageFunc());  // empty: ignored
  EXPECT_EQ(WebMessageManager::dicWebMessagePreHandler()[3].size(), 2u);

  WebMessageManager::SendMsg(3, std::make_shared<Reply>(Reply{3, "x"}), false);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a:3:x", "b:3:x"}));

  j.lines.clear();
  WebMessageManager::RemoveListener_preHandler(3, a->Func());
  WebMessageManager::RemoveListener_preHandler(3, a->Func());  // gone: nothing
  WebMessageManager::RemoveListener_preHandler(4, b->Func());  // no list: nothing
  WebMessageManager::RemoveListener_preHandler(3, b->Func());
  WebMessageManager::SendMsg(3, std::make_shared<Reply>(Reply{3, "x"}), false);
  EXPECT_TRUE(j.lines.empty());
  // The emptied list stays in the map.
  EXPECT_EQ(WebMessageManager::dicWebMessagePreHandler().count(3), 1u);
}

TEST_F(WebRelayTest, FailingPreHandlerEndsTheRelayAndReachesTheSender) {
  WebMessageManager::RegistMessage(5);
  auto failing = j.Make("failing");
  failing->then = [] { throw std::runtime_error("pre-handler failed"); };
  WebMessageManager::AddListener_preHandler(5, failing->Func());
  WebMessageManager::AddListener_preHandler(5, j.Make("later")->Func());
  WebMessageManager::AddListener_model(5, j.Make("model")->Func());

  EXPECT_THROW(OnOK(5, "d", "v"), std::runtime_error);
  // Neither the later pre-handler, nor the listeners, nor the second send.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"failing:5:d"}));
}

TEST_F(WebRelayTest, DestroyedBusForgetsTheRelayButKeepsThePreHandlers) {
  WebMessageManager::RegistMessage(9);
  Listen(9);
  engine::DestroyImmediate(bus);
  bus = root->AddComponent<MobaMessageManager>();
  OnOK(9, "d", "v");
  EXPECT_TRUE(j.lines.empty());
  EXPECT_EQ(WebMessageManager::dicWebMessagePreHandler()[9].size(), 1u);

  // Registered again after the rebuild, as Lua does after a reload.
  WebMessageManager::RegistMessage(9);
  WebMessageManager::AddListener_model(9, j.Make("model")->Func());
  OnOK(9, "d", "v");
  EXPECT_EQ(j.lines, (std::vector<std::string>{"pre:9:d", "model:5009:d", "pre:9:v"}));
}

// The six hooks do nothing: installed as pre-handlers they leave the reply
// to its listeners untouched; Init installs none; the unimplemented singleton
// hooks say so instead of passing for set-up.
TEST_F(WebRelayTest, ThePreHandlerHoldersHooksDoNothingAndItsInitInstallsNone) {
  auto& holder = WebMessagePreHandler::Instance();
  const size_t codes = WebMessageManager::dicWebMessagePreHandler().size();
  holder->Init();
  EXPECT_EQ(WebMessageManager::dicWebMessagePreHandler().size(), codes);

  using H = WebMessagePreHandler;
  const std::vector<MobaMessageFunc> hooks = {
      MobaMessageFunc::bind<&H::PreHandler_WebCode_Attendance>(holder),
      MobaMessageFunc::bind<&H::PreHandler_WebCode_VipAttendance>(holder),
      MobaMessageFunc::bind<&H::PreHandler_WebCode_BuyShopGoods>(holder),
      MobaMessageFunc::bind<&H::PreHandler_WebCode_ReceiveSnapshotAward>(holder),
      MobaMessageFunc::bind<&H::PreHandler_WebCode_CompleteTask>(holder),
      MobaMessageFunc::bind<&H::PreHandler_WebCode_UpdateSmallMeleeTeam>(holder)};
  WebMessageManager::RegistMessage(9);
  for (const auto& hook : hooks) WebMessageManager::AddListener_preHandler(9, hook);
  EXPECT_EQ(WebMessageManager::dicWebMessagePreHandler().at(9).size(), hooks.size()) << "six distinct handlers";
  WebMessageManager::AddListener_model(9, j.Make("model")->Func());
  WebMessageManager::AddListener_view(9, j.Make("view")->Func());
  OnOK(9, "d", "v");
  EXPECT_EQ(j.lines, (std::vector<std::string>{"model:5009:d", "view:10009:v"}));
  for (const auto& hook : hooks) WebMessageManager::RemoveListener_preHandler(9, hook);

  EXPECT_THROW(holder->SingletonCreate(), engine::NotImplementedException);
  EXPECT_THROW(holder->SingletonDestroy(), engine::NotImplementedException);
}

TEST(WebRelayNumbers, ListenerNumbersMapBackToTheirServerCode) {
  struct Case {
    int32_t number;
    MobaMessageType kind;
    int32_t webCode;
  };
  const Case cases[] = {
      {4999, MobaMessageType::Client, 0},  {5000, MobaMessageType::WebCode, 0},
      {7500, MobaMessageType::WebCode, 2500}, {7999, MobaMessageType::WebCode, 2999},
      {8000, MobaMessageType::Client, 0},  {9999, MobaMessageType::Client, 0},
      {10000, MobaMessageType::WebCode, 0}, {12999, MobaMessageType::WebCode, 2999},
      {13000, MobaMessageType::Client, 0}, {-5, MobaMessageType::Client, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    int32_t webCode = -1;
    EXPECT_EQ(WebMessageManager::ClientMsg_to_RawCode(c.number, webCode), c.kind);
    EXPECT_EQ(webCode, c.webCode);
  }
  static_assert(WebMessageManager::NotifyModel_to_Master(WebMessageManager::Master_to_NotifyModel(42)) == 42);
  static_assert(WebMessageManager::NotifyView_to_Master(WebMessageManager::Master_to_NotifyView(42)) == 42);
}

}  // namespace
}  // namespace OmbrelClient::Message
