/*
 * Checks when two delegates count as equal and how an event uses that equality to remove handlers.
 * The event tests record each call in a list of strings, so both the order and the number of calls
 * are compared. Several handlers change or re-enter the event while it is running, to show which
 * calls still see the old list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Event.h"

namespace engine {
namespace {

// Binding from a raw pointer goes through shared_from_this, so a Listener has to be owned by a
// shared_ptr. The handlers write through out, which must be set before any call; the identity test
// leaves it null because it only compares.
struct Listener : std::enable_shared_from_this<Listener> {
  std::vector<std::string>* out = nullptr;
  std::string name;
  void OnA(int v) { out->push_back(name + ".A" + std::to_string(v)); }
  void OnB(int v) { out->push_back(name + ".B" + std::to_string(v)); }
};

void FreeHandler(int) {}
void OtherFree(int) {}

TEST(Delegate, IdentityFollowsObjectAndMethod) {
  std::vector<std::string> out;
  auto a = std::make_shared<Listener>();
  auto b = std::make_shared<Listener>();
  using D = Delegate<void(int)>;
  EXPECT_EQ((D::bind<&Listener::OnA>(a)), (D::bind<&Listener::OnA>(a.get())));
  EXPECT_FALSE((D::bind<&Listener::OnA>(a)) == (D::bind<&Listener::OnB>(a)));
  EXPECT_FALSE((D::bind<&Listener::OnA>(a)) == (D::bind<&Listener::OnA>(b)));
  EXPECT_EQ(D::bind<&FreeHandler>(), D::bind<&FreeHandler>());
  EXPECT_FALSE(D::bind<&FreeHandler>() == D::bind<&OtherFree>());
  D l1 = [](int) {};
  D l2 = [](int) {};
  // A copy shares the target allocated when the lambda was wrapped, which is what makes it equal
  // to l1.
  D copy = l1;
  EXPECT_EQ(l1, copy);
  EXPECT_FALSE(l1 == l2) << "two lambdas are two identities";
  EXPECT_TRUE(D() == nullptr);
  EXPECT_THROW(D()(1), NullReferenceException);
}

TEST(Event, RemoveTakesTheLastEqualEntryAndInvokeUsesASnapshot) {
  std::vector<std::string> out;
  auto a = std::make_shared<Listener>();
  a->out = &out;
  a->name = "a";
  auto b = std::make_shared<Listener>();
  b->out = &out;
  b->name = "b";
  using D = Delegate<void(int)>;
  Event<void(int)> ev;
  ev += D::bind<&Listener::OnA>(a);
  ev += D::bind<&Listener::OnB>(b);
  ev += D::bind<&Listener::OnA>(a);  // duplicates are called twice
  ev.Invoke(1);
  EXPECT_EQ(out, (std::vector<std::string>{"a.A1", "b.B1", "a.A1"}));

  // A newly bound delegate is enough to remove the old one, since object and method match. Of a,
  // b, a the last entry goes, leaving a, b.
  EXPECT_TRUE(ev.Remove(D::bind<&Listener::OnA>(a)));
  EXPECT_EQ(ev.handlers().size(), 2u);
  EXPECT_EQ(ev.handlers()[0], (D::bind<&Listener::OnA>(a))) << "the first entry stays";
  EXPECT_EQ(ev.handlers()[1], (D::bind<&Listener::OnB>(b)));
  // A new lambda has an identity of its own, so nothing matches.
  EXPECT_FALSE(ev.Remove(D([](int) {})));

  // A handler that changes the list does not change the running invocation.
  out.clear();
  Event<void(int)> ev2;
  D late = [&](int v) { out.push_back("late" + std::to_string(v)); };
  // Declared before it is assigned so that the lambda can capture it by reference and remove
  // itself by identity.
  D self;
  self = [&](int v) {
    out.push_back("self" + std::to_string(v));
    ev2.Remove(self);
    ev2.Add(late);
  };
  ev2 += self;
  ev2 += D::bind<&Listener::OnA>(a);
  // The running call still reaches a and does not reach late; the list left behind is a, late, as
  // the second call shows.
  ev2.Invoke(1);
  EXPECT_EQ(out, (std::vector<std::string>{"self1", "a.A1"}));
  out.clear();
  ev2.Invoke(2);
  EXPECT_EQ(out, (std::vector<std::string>{"a.A2", "late2"}));
}

TEST(Event, AnInvocationWalksTheListAsItWasWhenItBegan) {
  using D = Delegate<void(int)>;
  std::vector<std::string> out;
  Event<void(int)> ev;
  D second = [&](int v) { out.push_back("second" + std::to_string(v)); };
  D nested = [&](int v) {
    out.push_back("nested" + std::to_string(v));
    // The test on v stops the recursion: the inner call with 2 only records itself.
    if (v == 1) ev.Invoke(2);  // re-entrant: sees the list as changed so far
  };
  D first = [&](int v) {
    out.push_back("first" + std::to_string(v));
    if (v == 1) {
      ev.Remove(second);  // still called by this invocation
      ev.Clear();
      ev.Add(nested);
    }
  };
  ev += first;
  ev += second;
  ev.Invoke(1);
  EXPECT_EQ(out, (std::vector<std::string>{"first1", "second1"}));
  out.clear();
  // Only nested is left by now, and it runs twice: once for 1 and once for its own inner call.
  ev.Invoke(1);
  EXPECT_EQ(out, (std::vector<std::string>{"nested1", "nested2"}));

  // A copy is an independent list.
  Event<void(int)> copy = ev;
  copy += second;
  EXPECT_EQ(ev.Count(), 1u);
  EXPECT_EQ(copy.Count(), 2u);
  // The copied list holds an equal delegate, so the removal succeeds there while ev keeps its
  // entry.
  EXPECT_TRUE(copy.Remove(nested));
  EXPECT_TRUE(ev.Contains(nested));

  // A handler's exception reaches the caller and leaves the list as it is.
  Event<void(int)> failing;
  failing += [](int) { throw InvalidOperationException("handler failed"); };
  failing += second;
  out.clear();
  // The first handler throws, so second is never reached and out stays empty.
  EXPECT_THROW(failing.Invoke(3), InvalidOperationException);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(failing.Count(), 2u);
}

}  // namespace
}  // namespace engine
