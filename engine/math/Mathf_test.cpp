/*
 * Pins down the numeric conventions of the scalar helpers: tie rounding, out-of-range conversion,
 * angle wrapping, clamping and spring behaviour. Most tests are tables or single calls with
 * hand-computed results; the damping test instead feeds value and velocity back through many
 * steps, since its guarantees concern the whole motion.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/base/Exceptions.h"

namespace engine {
namespace {

TEST(Mathf, RoundingIsHalfToEven) {
  struct Case {
    float in;
    float rounded;
  };
  // Halves are exact in binary, so these inputs are true ties; the last four check ordinary
  // rounding to the nearest integer.
  const Case cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0},
                        {1.5f, 2}, {2.4f, 2}, {2.6f, 3},   {-0.4f, 0},  {-1.6f, -2}};
  for (const auto& c : cases) {
    EXPECT_EQ(Mathf::Round(c.in), c.rounded) << c.in;
    EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int32_t>(c.rounded)) << c.in;
  }
}

TEST(Mathf, IntegerConversionsFloorCeilAndFailLikeTheRuntimeCast) {
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::FloorToInt(2.999f), 2);
  EXPECT_EQ(Mathf::CeilToInt(2.001f), 3);
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  // 1e10 does not fit in int32_t, and both signs give the same minimum value.
  EXPECT_EQ(Mathf::FloorToInt(1e10f), kMin);
  EXPECT_EQ(Mathf::CeilToInt(-1e10f), kMin);
  EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), kMin);
  EXPECT_EQ(Mathf::RoundToInt(Mathf::Infinity), kMin);
}

TEST(Mathf, AnglesWrapTheShortWayRound) {
  struct Case {
    float current, target, delta;
  };
  // A half turn is reported as +180 whichever way it is asked for, and whole turns drop out, as in
  // 720 to 0.
  const Case cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, -180, 180},
                        {0, 190, -170}, {0, 540, 180}, {720, 0, 0},   {-30, 30, 60}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta) << c.current << " -> " << c.target;

  // Results continue from the start angle instead of wrapping, hence 360 and 370.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 2.0f), 370);  // t clamped to 1
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
}

TEST(Mathf, RepeatAndPingPong) {
  struct Case {
    float t, length, repeat, pingPong;
  };
  // At t = length, Repeat has wrapped to 0 while PingPong is at its far end.
  const Case cases[] = {{-1, 3, 2, 1}, {7, 3, 1, 1}, {3, 3, 0, 3}, {4, 3, 1, 2}, {0.5f, 3, 0.5f, 0.5f}, {-4, 3, 2, 2}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat) << c.t;
    EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong) << c.t;
  }
}

TEST(Mathf, InterpolationClampsWhereTheNameSaysSo) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -0.5f), 0);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 30), 1);
  // A descending range works too: (12 - 20) / (10 - 20) = 0.8.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(20, 10, 12), 0.8f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 3), 0);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(10, 0, 3), 7);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 20), 10);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 3), 10);
}

TEST(Mathf, SmoothDampSettlesWithoutOvershoot) {
  float value = 0, velocity = 0;
  // 300 steps of 0.02 cover 6 seconds, 20 times the smoothing time, so the motion has time to
  // settle.
  for (int i = 0; i < 300; ++i) {
    value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 0.02f);
    // Checked on every step, because an overshoot could be gone by the end.
    ASSERT_LE(value, 10.0f);
  }
  EXPECT_NEAR(value, 10, 1e-3);
  EXPECT_NEAR(velocity, 0, 1e-2);

  // The speed limit holds: at most 2 units per second.
  value = 0;
  velocity = 0;
  // 50 steps of 0.02 make one second, so a limit of 2 per second allows at most 2 units of travel.
  for (int i = 0; i < 50; ++i) value = Mathf::SmoothDamp(value, 100, velocity, 0.1f, 2.0f, 0.02f);
  EXPECT_LE(value, 2.0f + 1e-3f);

  // A zero time step must leave both the position and the velocity untouched.
  velocity = 3;
  EXPECT_EQ(Mathf::SmoothDamp(4, 10, velocity, 0.3f, Mathf::Infinity, 0), 4);
  EXPECT_EQ(velocity, 3);
}

TEST(Mathf, SignClampAbsAndExtremes) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1);
  EXPECT_EQ(Mathf::Sign(-2.0f), -1);
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp(-1.5f, -1.0f, 1.0f), -1.0f);
  EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
  EXPECT_EQ(Mathf::Abs(-3), 3);
  EXPECT_THROW(Mathf::Abs(std::numeric_limits<int32_t>::min()), OverflowException);
  EXPECT_EQ(Mathf::Min({3.0f, 1.0f, 2.0f}), 1.0f);
  EXPECT_EQ(Mathf::Max({3, 7, 2}), 7);
  // The element type is spelled out because empty braces would match both the float and the
  // integer list overloads.
  EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
  EXPECT_EQ(Mathf::Log(8.0f, 2.0f), 3.0f);
}

TEST(Mathf, ApproximatelyIsRelativeWithATinyFloor) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
  // The tolerance scales with the values: near 1e6 it is about 1, so a gap of 0.5 passes.
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
  // 1e-40 is tiny but far above 8 * Epsilon, so it does not count as zero.
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-40f));
  EXPECT_GT(Mathf::Epsilon, 0.0f);
  // numeric_limits min() is the smallest normal float, and Epsilon is a denormal below it.
  EXPECT_LT(Mathf::Epsilon, std::numeric_limits<float>::min());
  EXPECT_FLOAT_EQ(180.0f * Mathf::Deg2Rad, Mathf::PI);
  EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
}

}  // namespace
}  // namespace engine
