/*
 * Checks when routines resume and what ends them, by stepping a small World frame by frame and
 * comparing logged moments and counters. SetUp gives each test a fresh Probe as host;
 * StartCoroutine runs a routine's first step at once, in frame 0, and RunFrames drives the rest.
 * The later tests turn to lifetime: what destroying a host does to its routines, and which
 * references keep an object in memory.
 */
#include <gtest/gtest.h>

#include "engine/runtime/AsyncOperation.h"
#include "engine/runtime/RoutineScheduler.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Probe_test.h"
#include "engine/test/World.h"

namespace engine::test {
namespace {

class RoutinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Probe::Register();
    Probe::Reset();
    host = GameObject::Create("host")->AddComponent<Probe>();
  }
  // "frame:phase" of the moment a routine resumes.
  std::string Now() {
    // Indexed by the phase's numeric value, so the order must match the FramePhase enumerators.
    static const char* names[] = {"Input", "FixedUpdate", "Physics", "Start", "Update",
                                  "LateUpdate", "Destruction", "Render", "SceneLoad"};
    return std::to_string(world.loop().frameCount()) + ":" + names[static_cast<int>(world.loop().phase())];
  }
  // Frames are 0.1 s long, which the expected frame numbers rely on. Declared before host, so that
  // host's reference is released before the world goes.
  World world{0.1};
  Ref<Probe> host;
  std::vector<std::string> log;
};

TEST_F(RoutinesTest, FirstStepRunsInsideStartCoroutine) {
  // The closure stays in a named local because the coroutine reads its captures through it; a
  // temporary would be gone by the second step.
  auto r = [&]() -> Routine {
    log.push_back("step1");
    co_yield WaitForNextFrame{};
    log.push_back("step2");
  };
  host->StartCoroutine(r());
  EXPECT_EQ(log, std::vector<std::string>{"step1"});
  world.RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"step1", "step2"}));
}

TEST_F(RoutinesTest, EachWaitResumesInItsPhase) {
  auto r = [&]() -> Routine {
    co_yield WaitForNextFrame{};
    log.push_back("next " + Now());
    co_yield WaitForEndOfFrame{};
    log.push_back("eof " + Now());
    // Yielded during frame 1's Render, so it is due in the Render of frame 2, not again in the
    // same one.
    co_yield WaitForEndOfFrame{};
    log.push_back("eof again " + Now());
    co_yield WaitForFixedUpdate{};
    log.push_back("fixed " + Now());
    // 0.22 + 0.25 = 0.47: frame 4 (0.4) is too early, frame 5 (0.5) is the first Update past it.
    co_yield WaitForSeconds(0.25f);
    log.push_back("seconds " + Now());
    co_yield WaitForSecondsRealtime(0.25f);
    log.push_back("realtime " + Now());
  };
  host->StartCoroutine(r());
  world.RunFrames(8);
  EXPECT_EQ(log, (std::vector<std::string>{"next 1:Update", "eof 1:Render", "eof again 2:Render", "fixed 3:Physics",
                                           "seconds 5:Update", "realtime 8:Update"}))
      << "a fixed step reads the fixed time (0.22 in frame 3): 0.25 s later is due at t=0.5 (frame 5); "
         "then 0.25 real seconds from 0.5 is due at 0.75 (frame 8)";
  // One more frame shows that the finished routine logs nothing further.
  world.RunFrames(1);
  EXPECT_EQ(log.back(), "realtime 8:Update");
}

TEST_F(RoutinesTest, TimeScaleZeroHoldsScaledWaitsButNotFrameWaits) {
  int frames = 0, seconds = 0, real = 0;
  auto routine0 = [&]() -> Routine {
    for (;;) {
      co_yield WaitForNextFrame{};
      ++frames;
    }
  };
  host->StartCoroutine(routine0());
  auto routine1 = [&]() -> Routine {
    co_yield WaitForSeconds(0.05f);
    ++seconds;
  };
  host->StartCoroutine(routine1());
  auto routine2 = [&]() -> Routine {
    co_yield WaitForSecondsRealtime(0.05f);
    ++real;
  };
  host->StartCoroutine(routine2());
  // Both 0.05 s waits are shorter than one frame, so only the stopped scaled clock can hold
  // routine1 back.
  world.loop().set_timeScale(0.0f);
  world.RunFrames(5);
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(seconds, 0);
  EXPECT_EQ(real, 1);
  world.loop().set_timeScale(1.0f);
  world.RunFrames(1);
  EXPECT_EQ(seconds, 1);
}

TEST_F(RoutinesTest, FailingStepIsLoggedAndEndsOnlyItsRoutine) {
  int other = 0;
  auto routine3 = [&]() -> Routine {
    // Yields first, so that the exception leaves a step resumed by the frame loop and not the
    // StartCoroutine call.
    co_yield WaitForNextFrame{};
    throw InvalidOperationException("step failed");
  };
  host->StartCoroutine(routine3());
  auto routine4 = [&]() -> Routine {
    for (;;) {
      ++other;
      co_yield WaitForNextFrame{};
    }
  };
  host->StartCoroutine(routine4());
  world.RunFrames(3);
  EXPECT_EQ(world.log().Count("step failed"), 1u);
  // One step inside StartCoroutine plus one in each of three frames.
  EXPECT_EQ(other, 4);
  EXPECT_EQ(host->RunningCoroutineCount(), 1u);
}

TEST_F(RoutinesTest, NestedRoutineRunsAtOnceAndOuterResumesWhenItEnds) {
  auto inner = [&]() -> Routine {
    log.push_back("inner1 " + Now());
    co_yield WaitForNextFrame{};
    log.push_back("inner2 " + Now());
  };
  auto routine5 = [&]() -> Routine {
    log.push_back("outer1");
    co_yield inner();
    log.push_back("outer2 " + Now());
  };
  host->StartCoroutine(routine5());
  EXPECT_EQ(log, (std::vector<std::string>{"outer1", "inner1 0:Input"}));
  world.RunFrames(1);
  // Stops the test here if entries are missing, as the indexing below would run out of range.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[2], "inner2 1:Update");
  // The outer routine goes on in the same Update in which the inner one ends; nesting costs no
  // extra frame.
  EXPECT_EQ(log[3], "outer2 1:Update");
}

TEST_F(RoutinesTest, WrapperForwardsTheInnerWaitUnchanged) {
  // A wrapper drives the inner routine by hand and yields its waits as they are.
  auto inner = [&]() -> Routine {
    co_yield WaitForSeconds(0.25f);
    log.push_back("after seconds " + Now());
    co_yield WaitForEndOfFrame{};
    log.push_back("after eof " + Now());
  };
  // Taking the routine by value moves it into the wrapper's coroutine frame, which keeps it alive
  // between steps.
  auto wrapper = [&](Routine r) -> Routine {
    // MoveNext runs the inner routine to its next wait and gives false at its end, so "after eof"
    // and "wrapper done" fall in the same step.
    while (r.MoveNext()) {
      const WaitInstruction w = r.Current();
      log.push_back("forward kind " + std::to_string(static_cast<int>(w.kind())));
      co_yield w;
    }
    log.push_back("wrapper done " + Now());
  };
  host->StartCoroutine(wrapper(inner()));
  world.RunFrames(4);
  // Kinds 1 and 3 are the numeric values of the seconds and end-of-frame waits; renumbering the
  // kinds breaks this check. The 0.25 s wait from time 0 ends in frame 3 (0.3).
  EXPECT_EQ(log, (std::vector<std::string>{"forward kind 1", "after seconds 3:Update", "forward kind 3",
                                           "after eof 3:Render", "wrapper done 3:Render"}));
}

TEST_F(RoutinesTest, WaitingOnAnAsyncOperationAndOnARunningHandle) {
  auto op = std::make_shared<ManualAsyncOperation>();
  auto routine6 = [&]() -> Routine {
    co_yield std::static_pointer_cast<AsyncOperation>(op);
    log.push_back("op done " + Now());
  };
  Coroutine first = host->StartCoroutine(routine6());
  auto routine7 = [&]() -> Routine {
    co_yield first;
    log.push_back("handle done " + Now());
  };
  host->StartCoroutine(routine7());
  world.RunFrames(2);
  EXPECT_TRUE(log.empty());
  // Completed between frames 2 and 3: the waiter resumes in the next Update, and the routine
  // waiting on its handle follows in that same Update.
  op->Complete();
  world.RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"op done 3:Update", "handle done 3:Update"}));
}

TEST_F(RoutinesTest, DestroyingTheHostEndsItsRoutinesWithoutCompletion) {
  bool completed = false;
  auto routine8 = [&]() -> Routine {
    co_yield WaitForSeconds(0.5f);
    completed = true;
  };
  host->StartCoroutine(routine8());
  // Only queued here; the host goes in frame 1's destruction phase, well before the wait would end
  // in frame 5.
  Destroy(host->gameObjectRef());
  world.RunFrames(10);
  EXPECT_FALSE(completed);
  EXPECT_EQ(world.loop().routines().TotalRunning(), 0u);
}

TEST_F(RoutinesTest, MemberRoutineOnAnotherHostKeepsItsObjectAliveUntilItEnds) {
  // The resource manager hosts the bundle loader's routines this way.
  auto other = GameObject::Create("other")->AddComponent<Probe>();
  std::weak_ptr<Object> memory = other.shared();
  Coroutine c = host->StartCoroutine(other->CountFrames());
  EXPECT_EQ(other->value, 1);
  // Destroying a component stops the routines it hosts, but this one is hosted by host and so runs
  // on.
  DestroyImmediate(other->gameObjectRef());
  // Taken before the reset so that the test holds no owning reference; it may be read only while
  // memory has not expired.
  Probe* raw = other.raw();
  other.reset();
  world.RunFrames(2);
  ASSERT_FALSE(memory.expired()) << "the routine still runs on its object";
  EXPECT_EQ(raw->value, 3);
  EXPECT_TRUE(raw->IsDestroyed());
  host->StopCoroutine(c);
  EXPECT_TRUE(memory.expired()) << "freed once the routine has ended";
}

// A handle of an ended routine does not keep its host alive, so a component
// may keep the handles of its own routines without keeping itself.
TEST_F(RoutinesTest, AnEndedRoutinesHandleLetsItsHostGo) {
  std::weak_ptr<Probe> weak = host.shared();
  auto quick = []() -> Routine { co_yield WaitForNextFrame{}; };
  auto forever = []() -> Routine {
    for (;;) co_yield WaitForNextFrame{};
  };
  Coroutine finished = host->StartCoroutine(quick());
  Coroutine stopped = host->StartCoroutine(forever());
  // The quick routine ends by itself in frame 1, while the endless one needs the explicit stop, so
  // both ways of ending are covered.
  world.RunFrames(2);
  host->StopCoroutine(stopped);
  EXPECT_FALSE(finished.running());
  EXPECT_FALSE(stopped.running());
  DestroyImmediate(Ref<GameObject>(host->gameObject()));
  // Drops the fixture's own reference. Both handles are still in scope, so expiry proves that
  // neither owns the host.
  host = nullptr;
  EXPECT_TRUE(weak.expired()) << "the handles held the destroyed host";
}

}  // namespace
}  // namespace engine::test
