/*
 * Checks the type-keyed bus, the text event arguments and the named-message receiver. The bus
 * tests register Listener objects that append to one shared log, then build a message, whose
 * constructor dispatches it, and compare the log. Call order, missing calls and repeated calls all
 * show up in that comparison. The receiver test counts calls on two scene components instead.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/MessageEventArgs.h"
#include "core/bus/MessageManager.h"
#include "core/bus/MessageReceiver.h"
#include "core/bus/StartFightMsg.h"
#include "core/bus/ToggleSoundMsg.h"
#include "engine/base/TypeRegistry.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Objects.h"
#include "engine/test/World.h"

namespace {

// A listener object: delegates bound to the same object are equal.
struct Listener : std::enable_shared_from_this<Listener> {
  std::string name;
  // Points at the log of the fixture and is not owned; it has to be set before the first message,
  // as On writes through it unchecked.
  std::vector<std::string>* log = nullptr;
  bool fail = false;
  void On(GameMessage& msg) {
    std::string what = name;
    if (auto* t = dynamic_cast<ToggleSoundMsg*>(&msg)) what += t->on() ? ":on" : ":off";
    if (dynamic_cast<StartFightMsg*>(&msg)) what += ":fight";
    log->push_back(what);
    // Thrown after the entry is logged, so a failing listener still leaves a trace of its call.
    if (fail) throw std::runtime_error("listener failed");
  }
  // shared_from_this needs an object already held by a shared_ptr, which is why Make uses
  // make_shared. Each call returns a new delegate that equals the earlier ones.
  GameMessageListener Func() { return GameMessageListener::bind<&Listener::On>(shared_from_this()); }
};

// The listener map lives for the process: every test drops what it added.
class TypeKeyedBusTest : public ::testing::Test {
 protected:
  engine::test::World world;
  std::vector<std::string> log;
  // Keeps the listeners alive to the end of the test. Members are destroyed in reverse order, so
  // this goes before the log the listeners point to.
  std::vector<std::shared_ptr<Listener>> made;

  std::shared_ptr<Listener> Make(std::string name) {
    auto l = std::make_shared<Listener>();
    l->name = std::move(name);
    l->log = &log;
    made.push_back(l);
    return l;
  }
};

TEST_F(TypeKeyedBusTest, MakingAMessageCallsTheListenersOfExactlyItsClass) {
  auto sound = Make("sound");
  auto sound2 = Make("sound2");
  auto base = Make("base");
  auto fight = Make("fight");
  MessageManager::addMsgLs<ToggleSoundMsg>(sound->Func());
  MessageManager::addMsgLs<ToggleSoundMsg>(sound2->Func());
  MessageManager::addMsgLs<GameMessage>(base->Func());
  MessageManager::addMsgLs<StartFightMsg>(fight->Func());

  // The list is looked up by the exact run-time class, so the listener of GameMessage is not
  // called, and the two sound listeners run in the order they were added.
  ToggleSoundMsg on(true);
  EXPECT_EQ(log, (std::vector<std::string>{"sound:on", "sound2:on"})) << "called before the constructor returns";
  log.clear();
  ToggleSoundMsg off(false);
  StartFightMsg start;
  // Listeners of the base class hear neither.
  EXPECT_EQ(log, (std::vector<std::string>{"sound:off", "sound2:off", "fight:fight"}));
}

TEST_F(TypeKeyedBusTest, ListenersRegisteredTwiceNeedOneDropPerRegistration) {
  auto l = Make("l");
  MessageManager::addMsgLs<ToggleSoundMsg>(l->Func());
  MessageManager::addMsgLs<ToggleSoundMsg>(l->Func());
  ToggleSoundMsg{true};
  EXPECT_EQ(log.size(), 2u);
  // A fresh delegate serves to drop an earlier one because they compare equal. Each drop erases
  // one occurrence: the list goes from two to one, then to none.
  MessageManager::dropLs(l->Func());
  log.clear();
  ToggleSoundMsg{true};
  EXPECT_EQ(log.size(), 1u);
  MessageManager::dropLs(l->Func());
  MessageManager::dropLs(l->Func());  // not registered any more: no effect
  log.clear();
  ToggleSoundMsg{true};
  EXPECT_TRUE(log.empty());
}

TEST_F(TypeKeyedBusTest, DropWalksTheClassesInTheOrderTheyWereFirstSeen) {
  // Local classes no earlier test has seen: their order in the map is known.
  struct FirstMsg : GameMessage {};
  struct SecondMsg : GameMessage {};
  auto l = Make("l");
  // Makes FirstMsg the earlier class in the walk without giving it a listener. The listener is
  // then added to SecondMsg first, so the first drop emptying the FirstMsg list shows that class
  // order counts, not the order of the adds.
  MessageManager::getLs(typeid(FirstMsg));
  MessageManager::addMsgLs<SecondMsg>(l->Func());
  MessageManager::addMsgLs<FirstMsg>(l->Func());
  MessageManager::dropLs(l->Func());
  EXPECT_TRUE(MessageManager::getLs(typeid(FirstMsg)).empty());
  EXPECT_EQ(MessageManager::getLs(typeid(SecondMsg)).size(), 1u);
  MessageManager::dropLs(l->Func());
  EXPECT_TRUE(MessageManager::getLs(typeid(SecondMsg)).empty());
}

TEST_F(TypeKeyedBusTest, GetLsCreatesAndKeepsTheListOfANewClass) {
  struct NeverSeenMsg : GameMessage {};
  auto& list = MessageManager::getLs(typeid(NeverSeenMsg));
  EXPECT_TRUE(list.empty());
  auto l = Make("l");
  list.push_back(l->Func());
  // Equal addresses show that the stored list itself is returned, not a copy. That is also why the
  // listener pushed through the reference is called by the dispatch below.
  EXPECT_EQ(&MessageManager::getLs(typeid(NeverSeenMsg)), &list);
  NeverSeenMsg msg;
  MessageManager::dispatch(msg);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(TypeKeyedBusTest, AFailingListenerEndsTheDispatchAndReachesTheSender) {
  auto first = Make("first");
  auto second = Make("second");
  first->fail = true;
  MessageManager::addMsgLs<StartFightMsg>(first->Func());
  MessageManager::addMsgLs<StartFightMsg>(second->Func());
  // The failure passes out through the constructor of the message, and the second listener is not
  // reached.
  EXPECT_THROW(StartFightMsg{}, std::runtime_error);
  EXPECT_EQ(log, (std::vector<std::string>{"first:fight"}));
}

TEST_F(TypeKeyedBusTest, ListenersChangedDuringADispatchTakeEffectFromTheNext) {
  auto late = Make("late");
  struct Adder : std::enable_shared_from_this<Adder> {
    std::shared_ptr<Listener> late;
    void On(GameMessage&) { MessageManager::addMsgLs<StartFightMsg>(late->Func()); }
  };
  auto adder = std::make_shared<Adder>();
  adder->late = late;
  auto adderFunc = GameMessageListener::bind<&Adder::On>(adder);
  // On the first message the adder appends the late listener while the dispatch walks its own copy
  // of the list, so the log stays empty.
  MessageManager::addMsgLs<StartFightMsg>(adderFunc);
  StartFightMsg{};
  EXPECT_TRUE(log.empty());
  // Leaves the late listener alone in the list, so the next message is answered once and adds
  // nothing more.
  MessageManager::dropLs(adderFunc);
  StartFightMsg{};
  EXPECT_EQ(log, (std::vector<std::string>{"late:fight"}));
}

TEST(MessageEventArgsTest, KeysAndValues) {
  MessageEventArgs args;
  EXPECT_FALSE(args.GetMessage("a").has_value());
  args.SetMessage("a", "1");
  args.AddMessage("b", "2");
  EXPECT_THROW(args.AddMessage("b", "3"), engine::ArgumentException);
  EXPECT_EQ(args.GetMessage("b"), "2") << "a refused add leaves the map unchanged";
  args.AddMessageReplace("b", "4");
  args.AddMessageReplace("c", "5");
  // Taken with a=1, b=4 and c=5; the removals and the clear on args that follow must leave these
  // three in place.
  MessageEventArgs copy(args);
  args.RemoveMessage("a");
  args.RemoveMessage("missing");
  EXPECT_FALSE(args.ContainMessage("a"));
  EXPECT_EQ(copy.GetMessage("a"), "1") << "the copy holds its own entries";
  EXPECT_EQ(copy.GetMessage("b"), "4");
  EXPECT_EQ(copy.GetMessage("c"), "5");
  args.ClearMessage();
  EXPECT_TRUE(args.messages.empty());
  EXPECT_EQ(copy.messages.size(), 3u);
}

struct Answering : engine::Behaviour {
  int calls = 0;
  void Ping() { ++calls; }
};

TEST(MessageReceiverTest, SendsTheNamedMessageWhileTheObjectExists) {
  engine::test::World world;
  // SendMessage finds the method by its text name, so the class and its "Ping" entry are
  // registered before anything is sent.
  engine::TypeRegistry::Class<Answering, engine::Behaviour>("MessageReceiverTest.Answering")
      .Message("Ping", &Answering::Ping);
  auto go = engine::GameObject::Create("receiver");
  auto a = go->AddComponent<Answering>();
  auto b = go->AddComponent<Answering>();

  MessageReceiver(go, "Ping").send();
  EXPECT_EQ(a->calls, 1);
  EXPECT_EQ(b->calls, 1);
  MessageReceiver(go, "").send();
  MessageReceiver(go, "Unknown").send();  // no receiver is not an error
  EXPECT_EQ(a->calls, 1);
  // Built while the object exists and sent after its destruction: the reference then tests as
  // empty and send returns early, with no call counted and no error logged.
  MessageReceiver kept(go, "Ping");
  engine::DestroyImmediate(go);
  kept.send();
  EXPECT_EQ(a->calls, 1);
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
}

}  // namespace
