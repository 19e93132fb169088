#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "core/bus/BattleMessageManager.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/GameMessageManager.h"
#include "core/bus/MobaMessageManager.h"
#include "core/bus/UIMessageManager.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Objects.h"
#include "engine/test/World.h"

namespace OmbrelClient::Message {
namespace {

// A handler object with identity: equal delegates come from the same
// recorder, so removal by equality can be shown. Each call is logged with the
// recorder's name, the message number and the frame.
struct Call {
  std::string who;
  int32_t id;
  int64_t frame;
  bool operator==(const Call&) const = default;
};

struct Recorder : std::enable_shared_from_this<Recorder> {
  std::string name;
  std::vector<Call>* log = nullptr;
  std::function<void(const std::shared_ptr<MobaMessage>&)> then;
  std::vector<std::shared_ptr<MobaMessage>> seen;

  void On(const std::shared_ptr<MobaMessage>& msg) {
    seen.push_back(msg);
    if (log) log->push_back({name, msg->ID(), engine::Time::frameCount()});
    if (then) then(msg);
  }
  MobaMessageFunc Func() { return MobaMessageFunc::bind<&Recorder::On>(shared_from_this()); }
};

class NumberedBusTest : public ::testing::Test {
 protected:
  // 0.25 s frames: delays add up exactly.
  engine::test::World world{0.25};
  engine::Ref<engine::GameObject> root;
  engine::Ref<MobaMessageManager> bus;
  std::vector<Call> log;

  void SetUp() override {
    root = engine::GameObject::Create("GlobalObject");
    bus = root->AddComponent<MobaMessageManager>();
  }
  void TearDown() override {
    // Destroying the component empties the process-wide bus for the next test.
    if (bus) engine::DestroyImmediate(bus);
  }

  std::shared_ptr<Recorder> Make(std::string name) {
    auto r = std::make_shared<Recorder>();
    r->name = std::move(name);
    r->log = &log;
    return r;
  }
  int64_t Frame() const { return engine::Time::frameCount(); }
};

TEST_F(NumberedBusTest, MessagesSentDuringAPassWaitForTheNextPass) {
  auto echo = Make("echo");
  auto other = Make("other");
  // Each delivery sends its own number again and a second number, both delay 0.
  echo->then = [](const std::shared_ptr<MobaMessage>&) {
    GameMessageManager::SendMsg(34100, {});
    GameMessageManager::SendMsg(34101, {});
  };
  GameMessageManager::AddListener(34100, echo->Func());
  GameMessageManager::AddListener(34101, other->Func());

  GameMessageManager::SendMsg(34100, {});
  EXPECT_TRUE(log.empty()) << "nothing is delivered inside the send";
  world.RunFrames(1);
  const int64_t f1 = Frame();
  EXPECT_EQ(log, (std::vector<Call>{{"echo", 34100, f1}}));
  world.RunFrames(1);
  EXPECT_EQ(log, (std::vector<Call>{{"echo", 34100, f1}, {"echo", 34100, f1 + 1}, {"other", 34101, f1 + 1}}));
  world.RunFrames(3);
  // Once per frame, never twice within one pass.
  int echoes = 0;
  for (auto& c : log) echoes += c.who == "echo";
  EXPECT_EQ(echoes, 5);
}

TEST_F(NumberedBusTest, MessagesQueuedBeforeTheComponentWaitForItsFirstPass) {
  engine::DestroyImmediate(bus);
  auto r = Make("r");
  GameMessageManager::AddListener(34100, r->Func());
  GameMessageManager::SendMsg(34100, {});
  world.RunFrames(2);
  EXPECT_TRUE(log.empty());
  bus = root->AddComponent<MobaMessageManager>();
  world.RunFrames(1);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(NumberedBusTest, DuplicatesAreCalledTwiceAndRemovalTakesTheLastOccurrence) {
  auto a = Make("a");
  auto b = Make("b");
  BattleMessageManager::AddListener(30100, a->Func());
  BattleMessageManager::AddListener(30100, b->Func());
  BattleMessageManager::AddListener(30100, a->Func());
  EXPECT_EQ(MobaMessageManager::CallbackCount(30100), 3);

  BattleMessageManager::SendMsg(30100, {});
  world.RunFrames(1);
  std::vector<std::string> order;
  for (auto& c : log) order.push_back(c.who);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "a"}));

  // Removing the first occurrence instead would leave b before a.
  BattleMessageManager::RemoveListener(30100, a->Func());
  log.clear();
  BattleMessageManager::SendMsg(30100, {});
  world.RunFrames(1);
  order.clear();
  for (auto& c : log) order.push_back(c.who);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));

  // A handler made from another object of the same class is not equal.
  BattleMessageManager::RemoveListener(30100, Make("a")->Func());
  BattleMessageManager::RemoveListener(30100, a->Func());
  BattleMessageManager::RemoveListener(30100, a->Func());  // not there any more: no effect
  EXPECT_EQ(MobaMessageManager::CallbackCount(30100), 1);
  BattleMessageManager::RemoveListener(30100, b->Func());
  EXPECT_EQ(MobaMessageManager::CallbackCount(30100), 0);
  BattleMessageManager::RemoveListener(30999, b->Func());  // unknown number: no effect
}

TEST_F(NumberedBusTest, TheHandlerSetIsFixedWhenADeliveryStarts) {
  auto first = Make("first");
  auto removed = Make("removed");
  auto added = Make("added");
  // The first handler removes the second and adds a third, on its first call only.
  first->then = [&](const std::shared_ptr<MobaMessage>&) {
    if (first->seen.size() != 1) return;
    UIMessageManager::RemoveListener(32500, removed->Func());
    UIMessageManager::AddListener(32500, added->Func());
  };
  UIMessageManager::AddListener(32500, first->Func());
  UIMessageManager::AddListener(32500, removed->Func());

  // Two messages in one pass: the change shows from the second on.
  UIMessageManager::SendMsg(32500, 1, 0.0f);
  UIMessageManager::SendMsg(32500, 2, 0.0f);
  world.RunFrames(1);
  std::vector<std::pair<std::string, int32_t>> got;
  for (auto* r : {first.get(), removed.get(), added.get()})
    for (auto& m : r->seen) got.emplace_back(r->name, m->Param().as<int32_t>());
  EXPECT_EQ(got, (std::vector<std::pair<std::string, int32_t>>{
                     {"first", 1}, {"first", 2}, {"removed", 1}, {"added", 2}}));
}

TEST_F(NumberedBusTest, AFailingHandlerLosesOnlyItsMessage) {
  auto failing = Make("failing");
  auto after = Make("after");
  failing->then = [](const std::shared_ptr<MobaMessage>& msg) {
    if (msg->Param().as<int32_t>() == 2) throw std::runtime_error("handler failed");
  };
  GameMessageManager::AddListener(34200, failing->Func());
  GameMessageManager::AddListener(34200, after->Func());
  for (int32_t i = 1; i <= 3; ++i) GameMessageManager::SendMsg(34200, i);

  world.RunFrames(1);
  auto params = [](const Recorder& r) {
    std::vector<int32_t> out;
    for (auto& m : r.seen) out.push_back(m->Param().as<int32_t>());
    return out;
  };
  // The pass stopped at the failure: the handler after it was not called for 2,
  // and 3 is still queued.
  EXPECT_EQ(params(*failing), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(params(*after), (std::vector<int32_t>{1}));
  EXPECT_EQ(MobaMessageManager::QueuedCount(), 1);
  EXPECT_TRUE(world.log().Contains("handler failed")) << world.log().Dump();

  world.RunFrames(1);
  EXPECT_EQ(params(*failing), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(params(*after), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(MobaMessageManager::QueuedCount(), 0);
}

TEST_F(NumberedBusTest, RemovalsDuringADeliveryTakeEffectAfterItEvenWhenManyAndNested) {
  // h0 removes every other handler and adds ten new ones (and h5 again) on its
  // first call: the delivery under way still calls the 39 removed handlers in
  // their places and none of the added ones.
  std::vector<std::shared_ptr<Recorder>> h, added;
  for (int i = 0; i < 40; ++i) h.push_back(Make("h" + std::to_string(i)));
  for (int i = 0; i < 10; ++i) added.push_back(Make("n" + std::to_string(i)));
  h[0]->then = [&](const std::shared_ptr<MobaMessage>&) {
    if (h[0]->seen.size() != 1) return;
    for (int i = 1; i < 40; ++i) GameMessageManager::RemoveListener(34400, h[i]->Func());
    for (auto& n : added) GameMessageManager::AddListener(34400, n->Func());
    GameMessageManager::AddListener(34400, h[5]->Func());
  };
  for (auto& r : h) GameMessageManager::AddListener(34400, r->Func());
  auto names = [&] {
    std::vector<std::string> out;
    for (auto& c : log) out.push_back(c.who);
    log.clear();
    return out;
  };
  std::vector<std::string> all;
  for (auto& r : h) all.push_back(r->name);
  MobaMessageManager::ExecuteMsg(MobaMessageManager::GetMessage(34400, {}));
  EXPECT_EQ(names(), all);
  std::vector<std::string> next{"h0"};
  for (auto& n : added) next.push_back(n->name);
  next.push_back("h5");
  MobaMessageManager::ExecuteMsg(MobaMessageManager::GetMessage(34400, {}));
  EXPECT_EQ(names(), next);
  EXPECT_EQ(MobaMessageManager::CallbackCount(34400), 12);

  // Nested deliveries of one number: a removal inside the inner delivery
  // spares both deliveries that had started, and no later one.
  auto a = Make("a");
  auto b = Make("b");
  auto c = Make("c");
  a->then = [&](const std::shared_ptr<MobaMessage>&) {
    if (a->seen.size() == 1) MobaMessageManager::ExecuteMsg(MobaMessageManager::GetMessage(34401, 2));
  };
  b->then = [&](const std::shared_ptr<MobaMessage>& m) {
    if (m->Param().as<int32_t>() == 2) GameMessageManager::RemoveListener(34401, c->Func());
  };
  for (auto* r : {&a, &b, &c}) GameMessageManager::AddListener(34401, (*r)->Func());
  MobaMessageManager::ExecuteMsg(MobaMessageManager::GetMessage(34401, 1));
  MobaMessageManager::ExecuteMsg(MobaMessageManager::GetMessage(34401, 3));
  std::vector<std::string> got;
  for (auto& c2 : log) got.push_back(c2.who);
  std::vector<std::string> params;
  for (auto* r : {a.get(), b.get(), c.get()})
    for (auto& m : r->seen) params.push_back(r->name + std::to_string(m->Param().as<int32_t>()));
  EXPECT_EQ(got, (std::vector<std::string>{"a", "a", "b", "c", "b", "c", "a", "b"}));
  EXPECT_EQ(params, (std::vector<std::string>{"a1", "a2", "a3", "b2", "b1", "b3", "c2", "c1"}));
}

TEST_F(NumberedBusTest, RandomAddsAndRemovalsMatchAListThatRemovesTheLastEqualEntry) {
  // Five identities, thousands of changes: the order of the calls and the
  // count always match a plain list, across the bus's internal clean-ups.
  std::vector<std::shared_ptr<Recorder>> ids;
  for (int i = 0; i < 5; ++i) ids.push_back(Make(std::string(1, static_cast<char>('a' + i))));
  std::vector<int> model;
  std::mt19937 rng(12345);
  for (int step = 0; step < 6000; ++step) {
    const int id = static_cast<int>(rng() % ids.size());
    // Phases that grow the list and phases that shrink it.
    const bool grow = (step / 500) % 2 == 0 ? rng() % 4 != 0 : rng() % 4 == 0;
    if (grow) {
      GameMessageManager::AddListener(34450, ids[id]->Func());
      model.push_back(id);
    } else {
      GameMessageManager::RemoveListener(34450, ids[id]->Func());
      auto it = std::find(model.rbegin(), model.rend(), id);
      if (it != model.rend()) model.erase(std::next(it).base());
    }
    ASSERT_EQ(MobaMessageManager::CallbackCount(34450), static_cast<int32_t>(model.size())) << step;
    if (step % 97 != 0) continue;
    log.clear();
    MobaMessageManager::ExecuteMsg(MobaMessageManager::GetMessage(34450, {}));
    std::string got, want;
    for (auto& c : log) got += c.who;
    for (int m : model) want += ids[m]->name;
    ASSERT_EQ(got, want) << "step " << step;
  }
}

TEST_F(NumberedBusTest, DeliveriesNestAndAllHandlersShareTheMessage) {
  auto outer = Make("outer");
  auto inner = Make("inner");
  auto outer2 = Make("outer2");
  outer->then = [&](const std::shared_ptr<MobaMessage>&) {
    MobaMessageManager::ExecuteMsg(MobaMessageManager::GetMessage(34301, {}));
    log.push_back({"outer-after-inner", 0, 0});
  };
  GameMessageManager::AddListener(34300, outer->Func());
  GameMessageManager::AddListener(34300, outer2->Func());
  GameMessageManager::AddListener(34301, inner->Func());

  GameMessageManager::SendMsg(34300, {});
  world.RunFrames(1);
  std::vector<std::string> order;
  for (auto& c : log) order.push_back(c.who);
  EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner", "outer-after-inner", "outer2"}));
  ASSERT_EQ(outer->seen.size(), 1u);
  ASSERT_EQ(outer2->seen.size(), 1u);
  EXPECT_EQ(outer->seen[0], outer2->seen[0]);
}

TEST_F(NumberedBusTest, DelayedMessagesCountScaledTimeAndWaitWhileTimeStands) {
  auto delayed = Make("delayed");
  auto immediate = Make("immediate");
  UIMessageManager::AddListener(32600, delayed->Func());
  UIMessageManager::AddListener(32601, immediate->Func());

  world.loop().set_timeScale(0.0f);
  UIMessageManager::SendMsg(32600, {}, 1.0f);
  UIMessageManager::SendMsg(32601, {}, 0.0f);
  world.RunFrames(1);
  EXPECT_EQ(immediate->seen.size(), 1u) << "delay 0 is delivered with time standing";
  world.RunFrames(20);
  EXPECT_TRUE(delayed->seen.empty());

  // Running again: four passes of 0.25 s reach the delay of 1 s.
  world.loop().set_timeScale(1.0f);
  world.RunFrames(3);
  EXPECT_TRUE(delayed->seen.empty());
  world.RunFrames(1);
  EXPECT_EQ(delayed->seen.size(), 1u);
  EXPECT_FLOAT_EQ(delayed->seen[0]->mDelayElapsedTime, 1.0f);
}

TEST_F(NumberedBusTest, TheFrameOfADelayedSendDoesNotCount) {
  auto delayed = Make("delayed");
  auto sender = Make("sender");
  // Sent from a handler during frame N's pass with a delay of two frames.
  sender->then = [](const std::shared_ptr<MobaMessage>&) { UIMessageManager::SendMsg(32701, {}, 0.5f); };
  UIMessageManager::AddListener(32700, sender->Func());
  UIMessageManager::AddListener(32701, delayed->Func());
  UIMessageManager::SendMsg(32700, {}, 0.0f);
  world.RunFrames(1);
  const int64_t sentIn = log.at(0).frame;
  world.RunFrames(5);
  ASSERT_EQ(delayed->seen.size(), 1u);
  EXPECT_EQ(log.at(1).frame, sentIn + 2);
}

TEST_F(NumberedBusTest, TheFacadesShareOneNumberSpace) {
  auto r = Make("r");
  // A battle-facade listener under a game number hears the game facade.
  BattleMessageManager::AddListener(34400, r->Func());
  GameMessageManager::SendMsg(34400, "g");
  EntityMessageManager::SendMsg(34400, 77, "e");
  UIMessageManager::SendMsg(34400, "u", 0.0f);
  BattleMessageManager::SendMsg(34400, "b");
  world.RunFrames(1);
  ASSERT_EQ(r->seen.size(), 4u);
  std::vector<std::pair<std::string, int32_t>> got;
  for (auto& m : r->seen) {
    got.emplace_back(m->Param().str(), m->UnitID());
    EXPECT_EQ(m->MessageType(), MobaMessageType::Client);
    EXPECT_EQ(m->mDelayTime, 0.0f);
    EXPECT_FALSE(m->notifyView);
  }
  EXPECT_EQ(got, (std::vector<std::pair<std::string, int32_t>>{{"g", 0}, {"e", 77}, {"u", 0}, {"b", 0}}));
}

TEST_F(NumberedBusTest, KindsHaveSeparateHandlers) {
  auto client = Make("client");
  auto web = Make("web");
  MobaMessageManager::RegistMessage(7, client->Func());
  MobaMessageManager::RegistWebMessage(7, web->Func());
  MobaMessageManager::ExecuteMsg(MobaMessageManager::GetWebMessage(7, {}, true));
  MobaMessageManager::ExecuteMsg(MobaMessageManager::GetMessage(7, {}));
  ASSERT_EQ(web->seen.size(), 1u);
  ASSERT_EQ(client->seen.size(), 1u);
  EXPECT_EQ(web->seen[0]->MessageType(), MobaMessageType::WebCode);
  EXPECT_TRUE(web->seen[0]->notifyView);
  // CallbackCount looks at the Client kind only.
  MobaMessageManager::UnRegistMessage(7, client->Func());
  EXPECT_EQ(MobaMessageManager::CallbackCount(7), 0);
  MobaMessageManager::UnRegistWebMessage(7, web->Func());
  MobaMessageManager::ExecuteMsg(MobaMessageManager::GetWebMessage(7, {}, false));
  EXPECT_EQ(web->seen.size(), 1u);
}

TEST_F(NumberedBusTest, DestroyingTheComponentForgetsHandlersAndQueue) {
  auto r = Make("r");
  GameMessageManager::AddListener(34500, r->Func());
  GameMessageManager::SendMsg(34500, {});
  UIMessageManager::SendMsg(34500, {}, 2.0f);
  engine::Destroy(bus);
  world.RunFrames(1);  // destroyed at the end of this frame, after its pass
  EXPECT_EQ(r->seen.size(), 1u);
  EXPECT_EQ(MobaMessageManager::QueuedCount(), 0);
  EXPECT_EQ(MobaMessageManager::CallbackCount(34500), 0);

  // A new component starts from an empty bus.
  bus = root->AddComponent<MobaMessageManager>();
  GameMessageManager::SendMsg(34500, {});
  world.RunFrames(10);
  EXPECT_EQ(r->seen.size(), 1u);
}

TEST_F(NumberedBusTest, NullMessagesAreRefused) {
  EXPECT_THROW(MobaMessageManager::DispatchMsg(nullptr), engine::NullReferenceException);
  EXPECT_THROW(MobaMessageManager::ExecuteMsg(nullptr), engine::NullReferenceException);
  EXPECT_EQ(MobaMessageManager::QueuedCount(), 0);
}

}  // namespace
}  // namespace OmbrelClient::Message
