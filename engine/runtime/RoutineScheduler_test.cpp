#include "engine/runtime/RoutineScheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/EngineContext.h"
#include "engine/base/Log.h"
#include "engine/runtime/AsyncOperation.h"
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

// A routine written by hand runs as a coroutine would: its first step inside
// Start, each wait it gives honoured (a nested routine's included), its end
// when a step gives no wait; a step that throws is logged and ends it; a stop
// while it waits destroys it at once and it is never stepped again.
TEST(RoutineSchedulerTest, HandWrittenRoutinesStepLikeCoroutines) {
  struct Script final : RoutineSteps {
    Rig& t;
    std::string name;
    std::vector<WaitInstruction> waits;  // given in turn; then the end (or a throw)
    bool throwsAtEnd = false;
    bool* gone = nullptr;
    size_t at = 0;
    Script(Rig& rig, std::string n, std::vector<WaitInstruction> w, bool throws, bool* g)
        : t(rig), name(std::move(n)), waits(std::move(w)), throwsAtEnd(throws), gone(g) {}
    ~Script() override {
      if (gone) *gone = true;
    }
    const WaitInstruction* Step() override {
      t.Note(name + std::to_string(at));
      if (at < waits.size()) return &waits[at++];
      if (throwsAtEnd) throw std::runtime_error(name + " broke");
      return nullptr;
    }
  };
  auto inner = [](Rig& t) -> Routine {
    t.Note("inner");
    co_yield WaitForNextFrame{};
    t.Note("inner end");
  };
  struct Case {
    const char* what;
    std::vector<WaitInstruction> waits;
    bool throwsAtEnd;
    int stopAfterFrames;  // -1: not stopped
    std::vector<std::string> journal;
    std::string error;
  };
  std::vector<Case> cases;
  cases.push_back({"frame waits, then the end",
                   {WaitForNextFrame{}, WaitForNextFrame{}},
                   false,
                   -1,
                   {"s0@0", "s1@1", "s2@2"},
                   ""});
  cases.push_back({"seconds and the end of the frame",
                   {WaitForSeconds(0.2f), WaitForEndOfFrame{}},
                   false,
                   -1,
                   {"s0@0", "s1@2", "s2@2"},
                   ""});
  cases.push_back({"a step that throws ends it", {WaitForNextFrame{}}, true, -1, {"s0@0", "s1@1"}, "s broke"});
  cases.push_back({"stopped while it waits", {WaitForSeconds(0.3f), WaitForNextFrame{}}, false, 1, {"s0@0"}, ""});
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig t;
    auto& r = t.loop.routines();
    bool gone = false;
    auto co = r.Start(nullptr, Routine::FromSteps(std::make_unique<Script>(t, "s", c.waits, c.throwsAtEnd, &gone)));
    EXPECT_TRUE(co.running());
    for (int f = 0; f < 5; ++f) {
      if (f == c.stopAfterFrames) {
        r.Stop(co);
        EXPECT_TRUE(gone) << "a stopped routine is destroyed at the stop";
      }
      t.loop.RunFrames(1);
    }
    EXPECT_EQ(t.journal, c.journal);
    EXPECT_FALSE(co.running());
    EXPECT_TRUE(gone);
    EXPECT_EQ(r.TotalRunning(), 0u);
    if (c.error.empty()) {
      EXPECT_FALSE(t.log.Contains("Exception in routine"));
    } else {
      EXPECT_TRUE(t.log.Contains("Exception in routine: " + c.error));
    }
  }
  // A nested routine given as the wait runs to its end before the next step.
  Rig t;
  auto& r = t.loop.routines();
  std::vector<WaitInstruction> waits;
  waits.emplace_back(inner(t));
  auto co = r.Start(nullptr, Routine::FromSteps(std::make_unique<Script>(t, "s", std::move(waits), false, nullptr)));
  t.loop.RunFrames(3);
  EXPECT_EQ(t.journal, (std::vector<std::string>{"s0@0", "inner@0", "inner end@1", "s1@1"}));
  EXPECT_FALSE(co.running());
}

// A wait's accessors answer for the wait it was last given, whatever it held
// before: every pair of a table of waits, copied and moved, each checked
// against the freshly made wait, and the object a replaced wait held is let go.
TEST(RoutineSchedulerTest, AWaitAnswersForWhatItWasLastGiven) {
  struct Op : AsyncOperation {};
  auto op = std::make_shared<Op>();
  Coroutine running = Coroutine(std::make_shared<CoroutineState>());
  auto body = [] { return Routine(std::make_shared<RoutineBody>(std::unique_ptr<RoutineSteps>())); };
  struct Made {
    const char* what;
    std::function<WaitInstruction()> make;
  } waits[] = {
      {"next frame", [] { return WaitInstruction(WaitForNextFrame{}); }},
      {"seconds", [] { return WaitInstruction(WaitForSeconds(0.5f)); }},
      {"real seconds", [] { return WaitInstruction(WaitForSecondsRealtime(2.0f)); }},
      {"end of frame", [] { return WaitInstruction(WaitForEndOfFrame{}); }},
      {"fixed step", [] { return WaitInstruction(WaitForFixedUpdate{}); }},
      {"operation", [&] { return WaitInstruction(std::shared_ptr<AsyncOperation>(op)); }},
      {"nested routine", [&] { return WaitInstruction(body()); }},
      {"running routine", [&] { return WaitInstruction(running); }},
  };
  auto expectSame = [](const WaitInstruction& got, const WaitInstruction& want) {
    EXPECT_EQ(got.kind(), want.kind());
    EXPECT_EQ(got.seconds(), want.seconds());
    EXPECT_EQ(got.operation(), want.operation());
    EXPECT_EQ(got.nested() != nullptr, want.nested() != nullptr);
    EXPECT_EQ(got.handle(), want.handle());
  };
  for (const Made& from : waits)
    for (const Made& to : waits) {
      SCOPED_TRACE(std::string(from.what) + " -> " + to.what);
      const long opBefore = op.use_count(), stateBefore = running.state().use_count();
      {
        WaitInstruction copied = from.make();
        const WaitInstruction source = to.make();
        copied = source;
        expectSame(copied, source);
        WaitInstruction moved = from.make();
        WaitInstruction donor = to.make();
        moved = std::move(donor);
        expectSame(moved, to.make());
        if (source.kind() == WaitInstruction::Kind::Nested) {
          EXPECT_EQ(copied.nested(), source.nested()) << "a copy names the same routine";
        }
      }
      EXPECT_EQ(op.use_count(), opBefore) << "nothing held after the waits went";
      EXPECT_EQ(running.state().use_count(), stateBefore);
    }
  // A replaced wait lets its object go at once.
  WaitInstruction w{std::shared_ptr<AsyncOperation>(op)};
  EXPECT_EQ(op.use_count(), 2);
  w = WaitInstruction(WaitForNextFrame{});
  EXPECT_EQ(op.use_count(), 1);
  EXPECT_EQ(w.operation(), nullptr);
}

}  // namespace
}  // namespace engine
