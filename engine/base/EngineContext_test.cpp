#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/EngineContext.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace engine {
namespace {

std::vector<std::string> g_journal;

struct Counter : EngineContext::Part {
  int value = 0;
};
struct Late : EngineContext::Part {
  ~Late() override { g_journal.push_back("~Late"); }
};
// Reaches another part while it is destroyed, as a facade called from a
// destructor would.
struct Early : EngineContext::Part {
  ~Early() override {
    g_journal.push_back("~Early");
    EngineContext::Of<Late>("test");
  }
};

TEST(EngineContext, PartsAreMadeOnFirstUseAndGoWithTheirContextNewestFirst) {
  g_journal.clear();
  {
    EngineContext context;
    EXPECT_EQ(context.Find<Counter>(), nullptr);
    EngineContext::Of<Counter>("test").value = 5;
    EXPECT_EQ(context.Get<Counter>().value, 5) << "one part per type";
    context.Get<Late>();
    context.Get<Early>();
  }
  // Early was made last, so it goes first; the part it remade goes too.
  EXPECT_EQ(g_journal, (std::vector<std::string>{"~Early", "~Late"}));

  EngineContext fresh;
  EXPECT_EQ(fresh.Get<Counter>().value, 0) << "a new context starts from the defaults";
  g_journal.clear();
}

TEST(EngineContext, WithoutAContextFacadesThrowAndCleanUpDoesNothing) {
  ASSERT_EQ(EngineContext::Current(), nullptr);
  try {
    Random::value();
    FAIL() << "no exception";
  } catch (const NoEngineException& e) {
    EXPECT_NE(std::string(e.what()).find("Random needs a running engine"), std::string::npos) << e.what();
  }
  EXPECT_THROW(Debug::Log("lost"), NoEngineException);
  EXPECT_THROW(Random::InitState(3), NoEngineException);
  std::optional<LogCapture> capture;
  EXPECT_THROW(capture.emplace(), NoEngineException);
  StderrLogSink sink;
  EXPECT_NO_THROW(Debug::RemoveSink(&sink));
}

TEST(EngineContext, TheNewestLiveContextIsCurrentAndAScopeLendsAnother) {
  auto first = std::make_unique<EngineContext>();
  auto second = std::make_unique<EngineContext>();
  EXPECT_EQ(EngineContext::Current(), second.get());
  Random::State seeded;
  {
    EngineContext::Scope scope(first.get());
    EXPECT_EQ(EngineContext::Current(), first.get());
    Random::InitState(11);
    seeded = Random::state();
  }
  EXPECT_EQ(EngineContext::Current(), second.get());
  EXPECT_NE(Random::state(), seeded) << "the second context's generator is its own";
  {
    EngineContext::Scope scope(first.get());
    EXPECT_EQ(Random::state(), seeded);
  }

  // Out of order: the first goes while the second is current, then the second.
  first.reset();
  EXPECT_EQ(EngineContext::Current(), second.get());
  auto third = std::make_unique<EngineContext>();
  second.reset();
  EXPECT_EQ(EngineContext::Current(), third.get());
  third.reset();
  EXPECT_EQ(EngineContext::Current(), nullptr);
}

TEST(EngineContext, EachThreadHasItsOwnCurrentContext) {
  EngineContext mine;
  Random::InitState(5);
  const Random::State mineSeeded = Random::state();
  std::atomic<bool> otherSawNone{false}, otherOwn{false}, otherMadeCurrentThere{false};
  EngineContext* otherContext = nullptr;
  std::thread other([&] {
    otherSawNone = EngineContext::Current() == nullptr;
    EngineContext theirs;
    otherContext = &theirs;
    otherMadeCurrentThere = EngineContext::Current() == &theirs;
    Random::InitState(9);
    otherOwn = Random::state() != mineSeeded;
  });
  other.join();
  EXPECT_TRUE(otherSawNone) << "a context made on one thread is not current on another";
  EXPECT_TRUE(otherMadeCurrentThere);
  EXPECT_TRUE(otherOwn);
  EXPECT_EQ(EngineContext::Current(), &mine) << "the other thread's context came and went without touching this one";
  EXPECT_EQ(Random::state(), mineSeeded);
  EXPECT_FALSE(EngineContext::IsAlive(otherContext));
}

TEST(EngineContext, BoundWorkRunsWithItsEngineOnAnotherThreadWhileTheEngineLives) {
  auto context = std::make_unique<EngineContext>();
  EngineContext::Of<Counter>("test").value = 7;
  int seen = -1;
  auto work = EngineContext::Bind([&seen](int add) {
    seen = EngineContext::Current() ? EngineContext::Of<Counter>("test").value + add : -2;
    return seen;
  });
  std::thread([&] { EXPECT_EQ(work(1), 8); }).join();
  EXPECT_EQ(seen, 8);
  context.reset();
  std::thread([&] { work(1); }).join();
  EXPECT_EQ(seen, -2) << "an engine that has gone is never made current again";
  EXPECT_EQ(EngineContext::Current(), nullptr);
}

// A transfer thread's callback for an engine that is shutting down on its own
// thread: the engine waits until the callback is done with it, and a callback
// that comes later runs without it.
TEST(EngineContext, AnEngineGoesOnlyOnceTheWorkOfItsOwnOnOtherThreadsHasEnded) {
  auto context = std::make_unique<EngineContext>();
  EngineContext::Of<Counter>("test").value = 4;
  std::atomic<bool> inside{false}, release{false};
  std::atomic<int> seen{-1};
  auto work = EngineContext::Bind([&] {
    inside = true;
    while (!release) std::this_thread::yield();
    seen = EngineContext::Current() ? EngineContext::Of<Counter>("test").value : -2;
  });
  std::thread worker(work);
  while (!inside) std::this_thread::yield();
  std::atomic<bool> gone{false};
  std::thread owner([&] {
    context.reset();
    gone = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(gone) << "the engine went while a callback of its own was running";
  release = true;
  worker.join();
  owner.join();
  EXPECT_EQ(seen, 4);
  EXPECT_TRUE(gone);
  release = true;
  std::thread([&] { work(); }).join();
  EXPECT_EQ(seen, -2) << "a later callback finds no engine";

  // A later engine at the same address is not the one the work was bound to.
  std::optional<EngineContext> next;
  next.emplace();
  std::thread([&] { work(); }).join();
  EXPECT_EQ(seen, -2);
}

TEST(EngineContext, ALogCaptureLeavesTheEngineItWasInstalledIn) {
  EngineContext first;
  auto capture = std::make_unique<LogCapture>();
  Debug::Log("seen");
  EXPECT_TRUE(capture->Contains("seen"));
  {
    EngineContext second;  // current while the capture goes
    capture.reset();
    LogCapture own;
    Debug::Log("second");
    EXPECT_EQ(own.entries().size(), 1u);
  }
  // A capture left behind in `first` would be written to after it was freed
  // (the sanitizer build reports it).
  LogCapture later;
  Debug::Log("after");
  EXPECT_EQ(later.entries().size(), 1u);

  // A capture that outlives its engine has nothing to leave.
  auto orphan = std::make_unique<EngineContext>();
  auto outliving = std::make_unique<LogCapture>();
  orphan.reset();
  EXPECT_NO_THROW(outliving.reset());
}

}  // namespace
}  // namespace engine
