#include "engine/runtime/RoutineScheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/EngineContext.h"
#include "engine/base/Log.h"
#include "engine/runtime/FrameLoop.h"

namespace engine {
namespace {

// A plain engine object that hosts routines.
struct Host : Object {
  Host() : Object("host") {}
};

// An engine context with a loop on the simulated clock (0.1 s frames) and a
// journal of "label@frame".
struct Rig {
  Rig() { loop.UseSimulatedClock(0.1); }
  void Note(const std::string& label) { journal.push_back(label + "@" + std::to_string(loop.frameCount())); }
  EngineContext context;
  LogCapture log;
  FrameLoop loop;
  std::vector<std::string> journal;
};

// Routines resume in the order in which they began to wait: one that keeps
// waiting stays ahead of the waits made while a pass runs, frame after frame,
// and a routine started inside another's step waits behind the waits made
// before it in that step.
TEST(RoutineSchedulerTest, WaitsResumeInTheOrderTheyBegan) {
  Rig t;
  auto& r = t.loop.routines();
  auto d = [&]() -> Routine {
    t.Note("D");
    co_yield WaitForSeconds(0.3f);
    t.Note("D");
  };
  auto e = [&]() -> Routine {
    t.Note("E");
    co_yield WaitForNextFrame{};
    t.Note("E");
  };
  auto a = [&]() -> Routine {
    t.Note("A");
    co_yield WaitForSeconds(0.2f);
    t.Note("A");
    co_yield WaitForNextFrame{};
    t.Note("A");
  };
  auto b = [&]() -> Routine {
    t.Note("B");
    co_yield WaitForNextFrame{};
    t.Note("B");
    r.Start(nullptr, e());
    co_yield WaitForNextFrame{};
    t.Note("B");
  };
  auto c = [&]() -> Routine {
    t.Note("C");
    co_yield WaitForSeconds(0.1f);
    t.Note("C");
    co_yield WaitForSeconds(0.1f);
    t.Note("C");
  };
  auto f = [&]() -> Routine {
    t.Note("F");
    co_yield WaitForSeconds(0.2f);
    t.Note("F");
  };
  r.Start(nullptr, d());
  r.Start(nullptr, a());
  r.Start(nullptr, b());
  r.Start(nullptr, c());
  r.Start(nullptr, f());  // still waiting in frame 1, behind B and C that resume then
  t.loop.RunFrames(4);
  EXPECT_EQ(t.journal, (std::vector<std::string>{"D@0", "A@0", "B@0", "C@0", "F@0", "B@1", "E@1", "C@1", "A@2",
                                                  "F@2", "E@2", "B@2", "C@2", "D@3", "A@3"}));
  EXPECT_EQ(r.TotalRunning(), 0u);
}

// A host with many routines: each one that ends by itself or is stopped
// leaves its host's count at once, StopAll ends the rest without completion,
// and routines started on the host afterwards are counted afresh.
TEST(RoutineSchedulerTest, AHostsRoutinesAreCountedAsTheyEndAndStop) {
  Rig t;
  auto& r = t.loop.routines();
  auto host = New<Host>();
  int completed = 0;
  auto waitFrames = [&](int frames) -> Routine {
    for (int i = 0; i < frames; ++i) co_yield WaitForNextFrame{};
    ++completed;
  };
  std::vector<Coroutine> handles;
  for (int i = 0; i < 60; ++i) handles.push_back(r.Start(host, waitFrames(i % 3 == 0 ? 1 : 5)));
  EXPECT_EQ(r.RunningCount(host.raw()), 60u);
  for (int i = 1; i < 60; i += 3) r.Stop(handles[static_cast<size_t>(i)]);
  EXPECT_EQ(r.RunningCount(host.raw()), 40u);
  t.loop.RunFrames(1);
  EXPECT_EQ(completed, 20);
  EXPECT_EQ(r.RunningCount(host.raw()), 20u);
  for (int i = 0; i < 30; ++i) r.Start(host, waitFrames(1));  // started past the ended ones
  EXPECT_EQ(r.RunningCount(host.raw()), 50u);
  r.StopAll(host.raw());
  EXPECT_EQ(r.RunningCount(host.raw()), 0u);
  for (int i = 2; i < 60; i += 3) EXPECT_FALSE(handles[static_cast<size_t>(i)].running());
  auto later = r.Start(host, waitFrames(1));
  EXPECT_EQ(r.RunningCount(host.raw()), 1u);
  t.loop.RunFrames(6);
  EXPECT_EQ(completed, 21) << "stopped routines never complete";
  EXPECT_FALSE(later.running());
  EXPECT_EQ(r.RunningCount(host.raw()), 0u);
  EXPECT_EQ(r.TotalRunning(), 0u);
}

// A host's list through many starts, ends (inside Start, by themselves, by
// Stop) and the squeezes of the slots they leave: its count always matches
// the handles, and StopAll ends the rest in the order they started (seen
// through the routines waiting for them, released in that order).
TEST(RoutineSchedulerTest, AHostsListKeepsCountAndStartOrderThroughSqueezes) {
  Rig t;
  auto& r = t.loop.routines();
  auto host = New<Host>();
  auto waitFrames = [](int frames) -> Routine {
    for (int i = 0; i < frames; ++i) co_yield WaitForNextFrame{};
  };
  auto waitFor = [&](Coroutine c, std::string label) -> Routine {
    co_yield c;
    t.Note(label);
  };
  std::vector<Coroutine> handles;
  auto running = [&] {
    size_t n = 0;
    for (auto& h : handles) n += h.running() ? 1 : 0;
    return n;
  };
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE("start " + std::to_string(i));
    // 0 frames: ends inside Start (the host's list may empty and come back)
    const int frames = i % 7 == 0 ? 0 : (i % 11 == 0 ? 1000 : 1 + (i * 5) % 4);
    handles.push_back(r.Start(host, waitFrames(frames)));
    if (i % 4 == 1) r.Stop(handles.back());
    if (i % 9 == 3 && i >= 5) r.Stop(handles[static_cast<size_t>(i - 5)]);
    if (i % 10 == 9) t.loop.RunFrames(1);
    ASSERT_EQ(r.RunningCount(host.raw()), running());
    ASSERT_EQ(r.TotalRunning(), running());
  }
  std::vector<std::string> expected;
  for (size_t i = 0; i < handles.size(); ++i)
    if (handles[i].running()) {
      expected.push_back("#" + std::to_string(i) + "@" + std::to_string(t.loop.frameCount()));
      r.Start(nullptr, waitFor(handles[i], "#" + std::to_string(i)));
    }
  ASSERT_GT(expected.size(), 10u) << "the long routines are still running";
  r.StopAll(host.raw());
  EXPECT_EQ(t.journal, expected);
  EXPECT_EQ(r.RunningCount(host.raw()), 0u);
  EXPECT_EQ(r.TotalRunning(), 0u);
  EXPECT_EQ(running(), 0u);
  auto later = r.Start(host, waitFrames(1));
  EXPECT_EQ(r.RunningCount(host.raw()), 1u) << "a host's list starts afresh after StopAll";
  t.loop.RunFrames(1);
  EXPECT_FALSE(later.running());
  EXPECT_EQ(r.RunningCount(host.raw()), 0u);
}

// A routine stopped while it waits a long time lets its frame go at the stop,
// not when the wait would have been due, and later waits in the same queue
// resume as before.
TEST(RoutineSchedulerTest, AStoppedLongWaitLetsItsFrameGoAtOnce) {
  Rig t;
  auto& r = t.loop.routines();
  struct Mark {
    Rig& t;
    ~Mark() { t.Note("frame gone"); }
  };
  auto sleeper = [&]() -> Routine {
    Mark mark{t};
    co_yield WaitForSeconds(100.0f);
    t.Note("sleeper woke");
  };
  auto ticker = [&]() -> Routine {
    for (int i = 0; i < 3; ++i) {
      co_yield WaitForSeconds(0.1f);
      t.Note("tick");
    }
  };
  auto sleeping = r.Start(nullptr, sleeper());
  r.Start(nullptr, ticker());
  t.loop.RunFrames(1);
  r.Stop(sleeping);
  EXPECT_EQ(t.journal, (std::vector<std::string>{"tick@1", "frame gone@1"}));
  t.loop.RunFrames(3);
  EXPECT_EQ(t.journal, (std::vector<std::string>{"tick@1", "frame gone@1", "tick@2", "tick@3"}));
  EXPECT_FALSE(sleeping.running());
  EXPECT_EQ(r.TotalRunning(), 0u);
}

// A routine whose host is destroyed while it waits is stopped at its turn;
// the routines queued around it resume in order.
TEST(RoutineSchedulerTest, AWaitOfADestroyedHostEndsInPlace) {
  Rig t;
  auto& r = t.loop.routines();
  auto host = New<Host>();
  auto note = [&](std::string label) -> Routine {
    co_yield WaitForNextFrame{};
    t.Note(label);
    co_yield WaitForNextFrame{};
    t.Note(label);
  };
  r.Start(nullptr, note("first"));
  auto hosted = r.Start(host, note("hosted"));
  r.Start(nullptr, note("last"));
  t.loop.RunFrames(1);
  ObjectAccess::MarkDestroyed(*host);
  t.loop.RunFrames(1);
  EXPECT_EQ(t.journal, (std::vector<std::string>{"first@1", "hosted@1", "last@1", "first@2", "last@2"}));
  EXPECT_FALSE(hosted.running());
  EXPECT_EQ(r.RunningCount(host.raw()), 0u);
}

// Routines that end or stop inside their own step, or stop one queued behind
// them in the same pass, leave the queues; a routine released by the end of
// the routine it waits for goes on inside that end and then waits as usual.
TEST(RoutineSchedulerTest, RoutinesEndingInsideAPassLeaveTheQueuesInPlace) {
  Rig t;
  auto& r = t.loop.routines();
  Coroutine self, victim, awaited;
  auto stopsItself = [&]() -> Routine {
    co_yield WaitForNextFrame{};
    t.Note("self");
    r.Stop(self);
    co_yield WaitForNextFrame{};
    t.Note("self after its stop");
  };
  auto stopsVictim = [&]() -> Routine {
    co_yield WaitForNextFrame{};
    t.Note("stopper");
    r.Stop(victim);
    co_yield WaitForEndOfFrame{};
    t.Note("stopper end of frame");
    co_yield WaitForNextFrame{};
    t.Note("stopper");
  };
  auto victimBody = [&]() -> Routine {
    for (;;) {
      co_yield WaitForNextFrame{};
      t.Note("victim");
    }
  };
  auto awaitedBody = [&]() -> Routine {
    co_yield WaitForNextFrame{};
    co_yield WaitForNextFrame{};
    t.Note("awaited ends");
  };
  auto waiter = [&]() -> Routine {
    co_yield awaited;
    t.Note("waiter released");
    co_yield WaitForNextFrame{};
    t.Note("waiter");
  };
  self = r.Start(nullptr, stopsItself());
  r.Start(nullptr, stopsVictim());
  victim = r.Start(nullptr, victimBody());
  awaited = r.Start(nullptr, awaitedBody());
  r.Start(nullptr, waiter());
  t.loop.RunFrames(4);
  // stopper@2 after awaited: it began its wait at the end of frame 1, after
  // the waits made in that frame's update pass
  EXPECT_EQ(t.journal, (std::vector<std::string>{"self@1", "stopper@1", "stopper end of frame@1", "awaited ends@2",
                                                  "waiter released@2", "stopper@2", "waiter@3"}));
  EXPECT_FALSE(self.running());
  EXPECT_FALSE(victim.running());
  EXPECT_EQ(r.TotalRunning(), 0u);
}

}  // namespace
}  // namespace engine
