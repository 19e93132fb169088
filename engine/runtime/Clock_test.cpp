/*
 * Checks that waits, timed calls and fixed steps land on exact frame numbers under a simulated
 * clock. Each table row gets a fresh FrameLoop, sets its frame length and time scale, runs frames
 * and compares what was recorded with counts worked out by hand. No real time passes into the
 * results, so a mismatch means a rounding or scheduling change, not a slow machine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/RoutineScheduler.h"
#include "engine/runtime/TimedCalls.h"

namespace engine {
namespace {

// Takes the instruction and the callback by value, so the suspended routine holds its own copies.
Routine WaitThen(WaitInstruction w, std::function<void()> f) {
  co_yield w;
  f();
}

// On the simulated clock, a wait of k frames' worth of seconds ends after
// exactly k frames: for the lengths developers write as float literals, on
// frame deltas that are not exact in binary, at any start time and time scale.
TEST(Clock, WaitsAndTimedCallsEndAfterExactlyTheirFramesWorth) {
  // Realtime rows follow the unscaled clock; the others follow the scaled one.
  enum class What { Seconds, Realtime, Invoke, Repeat };
  struct Row {
    const char* name;
    double dt;
    float timeScale;
    int framesBefore;  // frames run before the wait starts
    What what;
    float seconds;  // wait length or first delay
    float repeat;
    std::vector<int> frames;  // frames after the start at which it resumes or calls
  };
  // The expected frame is the length divided by the scaled delta: 0.15 s at half speed on 0.1 s
  // frames is 0.15 / 0.05 = 3. Repeats count from the due times, not from the frame that made the
  // call: in the last row the zero delay fires in frame 1, yet the next calls come at 3, 6 and 9,
  // not 4, 7 and 10.
  const Row rows[] = {
      {"0.3 s on 0.1 s frames", 0.1, 1.0f, 0, What::Seconds, 0.3f, 0, {3}},
      {"1 s on 0.1 s frames", 0.1, 1.0f, 0, What::Seconds, 1.0f, 0, {10}},
      {"0.3 s from t=0.7", 0.1, 1.0f, 7, What::Seconds, 0.3f, 0, {3}},
      {"0.1 s on 1/30 s frames", 1.0 / 30.0, 1.0f, 0, What::Seconds, 0.1f, 0, {3}},
      {"1 s on 1/30 s frames from frame 5", 1.0 / 30.0, 1.0f, 5, What::Seconds, 1.0f, 0, {30}},
      {"0.3 s on 0.02 s frames", 0.02, 1.0f, 0, What::Seconds, 0.3f, 0, {15}},
      {"0.5 s on 1/60 s frames from frame 13", 1.0 / 60.0, 1.0f, 13, What::Seconds, 0.5f, 0, {30}},
      {"0.15 scaled s at half speed", 0.1, 0.5f, 0, What::Seconds, 0.15f, 0, {3}},
      {"0.03 scaled s at scale 0.1", 0.1, 0.1f, 3, What::Seconds, 0.03f, 0, {3}},
      {"0 s is the next frame", 0.1, 1.0f, 2, What::Seconds, 0.0f, 0, {1}},
      {"0.3 real s at scale 0", 0.1, 0.0f, 0, What::Realtime, 0.3f, 0, {3}},
      {"0.7 real s from frame 4", 0.1, 1.0f, 4, What::Realtime, 0.7f, 0, {7}},
      {"2 real s at double speed", 1.0 / 30.0, 2.0f, 0, What::Realtime, 2.0f, 0, {60}},
      {"Invoke 0.3 s", 0.1, 1.0f, 0, What::Invoke, 0.3f, 0, {3}},
      {"Invoke 1 s on 1/30 s frames from frame 5", 1.0 / 30.0, 1.0f, 5, What::Invoke, 1.0f, 0, {30}},
      {"Invoke 0.15 scaled s at half speed", 0.1, 0.5f, 0, What::Invoke, 0.15f, 0, {3}},
      {"InvokeRepeating 0.3 s then every 0.2 s", 0.1, 1.0f, 0, What::Repeat, 0.3f, 0.2f, {3, 5, 7, 9}},
      {"InvokeRepeating 0.2 s then every 0.1 s from frame 6", 0.1, 1.0f, 6, What::Repeat, 0.2f, 0.1f, {2, 3, 4, 5}},
      {"InvokeRepeating now then every 0.1 s on 1/30 s frames", 1.0 / 30.0, 1.0f, 2, What::Repeat, 0.0f, 0.1f,
       {1, 3, 6, 9}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FrameLoop loop;
    loop.UseSimulatedClock(row.dt);
    loop.set_timeScale(row.timeScale);
    loop.RunFrames(row.framesBefore);
    // Taken after the warm-up frames, so recorded numbers are relative to the start of the wait.
    const int64_t start = loop.frameCount();
    std::vector<int> frames;
    auto record = [&] { frames.push_back(static_cast<int>(loop.frameCount() - start)); };
    switch (row.what) {
      case What::Seconds: loop.routines().Start(nullptr, WaitThen(WaitForSeconds(row.seconds), record)); break;
      case What::Realtime: loop.routines().Start(nullptr, WaitThen(WaitForSecondsRealtime(row.seconds), record)); break;
      // The negative repeat makes this a single call; the Invoke rows expect one entry.
      case What::Invoke: loop.timedCalls().Add(nullptr, "call", row.seconds, -1.0f, record); break;
      case What::Repeat: loop.timedCalls().Add(nullptr, "call", row.seconds, row.repeat, record); break;
    }
    // One frame more than needed, so that a call coming a frame late is recorded and shown in the
    // failure, and an unwanted second call is seen.
    loop.RunFrames(row.frames.back() + 1);
    // The extra frame can hold a rightful further call, as in the row ending at frame 5, where
    // frame 6 calls again. Taking the smaller size only ever shortens the list, so missing calls
    // still fail.
    if (row.what == What::Repeat) frames.resize(std::min(frames.size(), row.frames.size()));
    EXPECT_EQ(frames, row.frames);
  }
}

TEST(Clock, FixedStepsFollowTheScaledClockWithoutDrift) {
  struct Row {
    double dt;
    float fixedDeltaTime;
    float timeScale;
    int frames;
    int steps;
  };
  // Steps are frames x dt x scale / step: 100 frames of 0.1 s at half speed make 5 s, or 250 steps
  // of 0.02 s. On 1/30 s frames the steps per frame vary, with one in the first and two in the
  // second, but the total must still come out at 500.
  const Row rows[] = {
      {0.1, 0.02f, 1.0f, 100, 500},      {1.0 / 30.0, 0.02f, 1.0f, 300, 500}, {0.02, 0.02f, 1.0f, 1000, 1000},
      {0.1, 0.03f, 1.0f, 30, 100},       {0.1, 0.02f, 0.5f, 100, 250},        {0.1, 0.02f, 0.0f, 100, 0},
      {1.0 / 60.0, 0.05f, 1.0f, 600, 200},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.dt) + " s frames, " + std::to_string(row.fixedDeltaTime) + " s steps, scale " +
                 std::to_string(row.timeScale));
    FrameLoop loop;
    loop.UseSimulatedClock(row.dt);
    loop.set_fixedDeltaTime(row.fixedDeltaTime);
    loop.set_timeScale(row.timeScale);
    int steps = 0;
    // The FixedUpdate phase runs once per fixed step, so this counts steps.
    loop.AddHook(FramePhase::FixedUpdate, [&] { ++steps; });
    loop.RunFrames(row.frames);
    EXPECT_EQ(steps, row.steps);
  }
}

TEST(Clock, FloatMembersReadTheDoubleClocksNarrowed) {
  FrameLoop loop;
  loop.UseSimulatedClock(0.1);
  loop.set_timeScale(0.3f);
  loop.RunFrames(10);
  EXPECT_EQ(loop.timeScale(), 0.3f);
  // The product is formed in double and narrowed last, as the loop does it.
  EXPECT_EQ(loop.deltaTime(), static_cast<float>(0.1 * 0.3));
  EXPECT_EQ(loop.unscaledDeltaTime(), 0.1f);
  // The tolerance also proves the scale was widened: plain 0.3f would sum to about 0.300000012,
  // far outside 1e-12.
  EXPECT_NEAR(loop.time(), 0.3, 1e-12) << "ten scaled deltas of 0.03, summed in double";
  EXPECT_NEAR(loop.unscaledTime(), 1.0, 1e-12);
  // Starts at a value no step can give, so a hook that never ran fails the check.
  double fixedDelta = -1;
  loop.AddHook(FramePhase::FixedUpdate, [&] { fixedDelta = loop.deltaTime(); });
  // The scaled clock moves from 0.30 to 0.33 and passes the step due at 0.32, so exactly one fixed
  // step runs.
  loop.RunFrames(1);
  EXPECT_EQ(fixedDelta, 0.02f) << "inside a fixed step deltaTime is the fixed delta";
}

}  // namespace
}  // namespace engine
