#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/EngineContext.h"
#include "engine/base/Log.h"
#include "engine/runtime/AsyncOperation.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/RoutineScheduler.h"
#include "engine/runtime/TimedCalls.h"

namespace engine {
namespace {

// What client code may throw that is not a std::exception.
struct NotAnException {};

// Waits once, then calls f (by value: the routine outlives its caller).
Routine WaitThen(WaitInstruction w, std::function<void()> f) {
  co_yield w;
  f();
}

// An engine context with a loop on the simulated clock (0.1 s frames), its
// log and a journal.
struct Rig {
  Rig() { loop.UseSimulatedClock(0.1); }
  // Journals "label@frame".
  std::function<void()> Note(std::string label) {
    return [this, label] { journal.push_back(label + "@" + std::to_string(loop.frameCount())); };
  }
  EngineContext context;
  LogCapture log;
  FrameLoop loop;
  std::vector<std::string> journal;
};

// Each boundary where the loop calls client code: a throw of any type is
// logged, the work after it in the same pass runs, and later frames run.
TEST(FrameLoop, EveryBoundaryCatchesWhateverIsThrown) {
  struct Case {
    const char* name;
    // Makes the boundary throw in frame 1 and queues "after" behind it.
    std::function<void(Rig&)> setUp;
  };
  auto thrower = [] { throw NotAnException{}; };
  const Case cases[] = {
      {"phase hook",
       [&](Rig& t) {
         t.loop.AddHook(FramePhase::Update, [&t, thrower] {
           if (t.loop.frameCount() == 1) thrower();
         });
         t.loop.AddHook(FramePhase::Update, t.Note("after"));
       }},
      {"routine step",
       [&](Rig& t) {
         t.loop.routines().Start(nullptr, WaitThen(WaitForNextFrame{}, thrower));
         t.loop.routines().Start(nullptr, WaitThen(WaitForNextFrame{}, t.Note("after")));
       }},
      {"timed call",
       [&](Rig& t) {
         t.loop.timedCalls().Add(nullptr, "bad", 0.0f, -1.0f, thrower);
         t.loop.timedCalls().Add(nullptr, "good", 0.0f, -1.0f, t.Note("after"));
       }},
      {"main-thread action",
       [&](Rig& t) {
         t.loop.mainThread().Post(thrower);
         t.loop.mainThread().Post(t.Note("after"));
       }},
      {"asynchronous operation's poll",
       [&](Rig& t) {
         auto bad = std::make_shared<PolledAsyncOperation>([]() -> bool { throw NotAnException{}; });
         bad->completed += [&t](AsyncOperation&) { t.Note("after")(); };
         t.loop.Track(bad);
       }},
      {"completion handler",
       [&](Rig& t) {
         auto op = std::make_shared<PolledAsyncOperation>([] { return true; });
         op->completed += [thrower](AsyncOperation&) { thrower(); };
         t.loop.Track(op);
         t.loop.routines().Start(nullptr, WaitThen(std::static_pointer_cast<AsyncOperation>(op), t.Note("after")));
       }},
      {"after-frame hook",
       [&](Rig& t) {
         t.loop.afterFrame = [&t, thrower] {
           if (t.loop.frameCount() == 1) thrower();
           t.Note("after")();
         };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig t;
    c.setUp(t);
    EXPECT_NO_THROW(t.loop.RunFrames(3));
    EXPECT_FALSE(t.loop.inFrame());
    EXPECT_EQ(t.log.Count("unknown exception", static_cast<int>(LogType::Error)), 1u) << t.log.Dump();
    ASSERT_FALSE(t.journal.empty());
    EXPECT_EQ(t.journal.front(), c.name == std::string("after-frame hook") ? "after@2" : "after@1");
    EXPECT_EQ(t.loop.frameCount(), 3);
  }
}

// A log sink that throws while an error is reported lets the exception leave
// the frame. Nothing that was waiting is lost, and the next frame runs.
TEST(FrameLoop, AnExceptionLeavingTheFrameRestoresItsState) {
  Rig t;
  auto& loop = t.loop;
  struct ThrowingSink : LogSink {
    bool armed = true;
    void Write(LogType type, std::string_view message, const Object*) override {
      if (armed && type == LogType::Error && message.find("escape") != std::string_view::npos) {
        armed = false;
        throw NotAnException{};
      }
    }
  } sink;
  Debug::AddSink(&sink);
  struct Remove {
    LogSink* s;
    ~Remove() { Debug::RemoveSink(s); }
  } remove{&sink};

  bool fixedSeen = false;
  loop.AddHook(FramePhase::FixedUpdate, [&] { fixedSeen = loop.inFixedTimeStep(); });
  auto failing = [&]() -> Routine {
    co_yield WaitForNextFrame{};
    throw std::runtime_error("escape");
  };
  loop.routines().Start(nullptr, failing());
  auto waiting = [&]() -> Routine {
    co_yield WaitForNextFrame{};
    t.Note("waiting")();
    co_yield WaitForEndOfFrame{};
    t.Note("end of frame")();
  };
  loop.routines().Start(nullptr, waiting());
  loop.mainThread().Post(t.Note("posted"));

  EXPECT_THROW(loop.RunFrame(), NotAnException);
  EXPECT_TRUE(fixedSeen);
  EXPECT_FALSE(loop.inFrame());
  EXPECT_FALSE(loop.inFixedTimeStep());
  EXPECT_EQ(loop.phase(), FramePhase::Input);
  EXPECT_TRUE(t.journal.empty());

  EXPECT_NO_THROW(loop.RunFrame());
  EXPECT_EQ(t.journal, (std::vector<std::string>{"waiting@2", "posted@2", "end of frame@2"}));
  EXPECT_EQ(t.log.Count("escape"), 1u);
}

// A phase calls the hooks it had when it started: one added by a hook runs
// from the next frame, one removed by an earlier hook still runs this time
// (and its function lives until then), and neither changes the order.
TEST(FrameLoop, APhaseCallsTheHooksItHadWhenItStarted) {
  Rig t;
  int late = 0, doomed = 0;
  t.loop.AddHook(FramePhase::Update, [&] {
    t.Note("first")();
    if (t.loop.frameCount() != 1) return;
    late = t.loop.AddHook(FramePhase::Update, t.Note("added"), -1);
    t.loop.RemoveHook(doomed);
  });
  auto held = std::make_shared<int>(7);
  doomed = t.loop.AddHook(FramePhase::Update, [&t, held] { t.Note("removed saw " + std::to_string(*held))(); });
  held.reset();
  t.loop.AddHook(FramePhase::Update, t.Note("last"));
  t.loop.RunFrames(2);
  EXPECT_NE(late, 0);
  EXPECT_EQ(t.journal, (std::vector<std::string>{"first@1", "removed saw 7@1", "last@1", "added@2", "first@2",
                                                 "last@2"}));
}

TEST(FrameLoop, MainThreadActionsRunInPostingOrderInTheUpdatePhase) {
  Rig t;
  auto& queue = t.loop.mainThread();
  queue.Post(t.Note("a"));
  std::thread other([&] { queue.Post(t.Note("b")); });
  other.join();
  t.loop.AddHook(FramePhase::Update, [&] {
    if (t.loop.frameCount() == 1) queue.Post(t.Note("posted in update"));
  });
  queue.Post([&] {
    t.Note("c")();
    queue.Post(t.Note("posted by an action"));
  });
  t.loop.RunFrames(2);
  EXPECT_EQ(t.journal, (std::vector<std::string>{"a@1", "b@1", "c@1", "posted in update@1", "posted by an action@2"}));
}

}  // namespace
}  // namespace engine
