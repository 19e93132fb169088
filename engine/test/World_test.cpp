/*
 * Checks how World::RunUntil ends: which bound stops it, how many frames it has run by then and
 * what its message says. One table covers the conditions and limits, each case in a world of its
 * own; a separate test covers a limit with no bound.
 */
#include "engine/test/World.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace engine::test {
namespace {

TEST(WorldRunUntil, RunsFramesUntilTheConditionHoldsOrTheLimitPasses) {
  struct Case {
    const char* name;
    int holdsAtFrame;  // the frame count from which the condition holds
    World::Limit limit;
    bool succeeds;
    int framesRun;
    const char* message;
  };
  // With both bounds the first one reached decides: four frames include three pauses of about a
  // millisecond, far below 30 s, so that failure names frames.
  const Case cases[] = {
      {"holds already: no frame runs", 0, World::Frames(5), true, 0, "held after 0 frames"},
      {"holds after three frames", 3, World::Frames(5), true, 3, "held after 3 frames"},
      {"holds exactly at the frame limit", 5, World::Frames(5), true, 5, "held after 5 frames"},
      {"frame limit passes first", 9, World::Frames(5), false, 5, "did not hold within 5 frames"},
      {"frame limit of both bounds passes first", 9, World::Limit{4, 30}, false, 4, "within 4 frames"},
      {"time limit passes first", 1 << 30, World::RealSeconds(0.05), false, -1, "0.05 s of real time"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    const int64_t start = world.loop().frameCount();
    auto result = world.RunUntil([&] { return world.loop().frameCount() - start >= c.holdsAtFrame; }, c.limit);
    EXPECT_EQ(static_cast<bool>(result), c.succeeds);
    EXPECT_NE(std::string(result.message()).find(c.message), std::string::npos) << result.message();
    // A count of -1 marks the timed case, where the number of frames depends on the machine, so
    // only some progress is required.
    if (c.framesRun >= 0) EXPECT_EQ(world.loop().frameCount() - start, c.framesRun);
    else EXPECT_GT(world.loop().frameCount() - start, 0);
  }
}

TEST(WorldRunUntil, ALimitWithoutABoundIsRefused) {
  World world;
  const int64_t start = world.loop().frameCount();
  EXPECT_THROW(world.RunUntil([] { return false; }, World::Limit{}), std::invalid_argument);
  // The refusal comes before the first frame is run.
  EXPECT_EQ(world.loop().frameCount(), start);
}

}  // namespace
}  // namespace engine::test
