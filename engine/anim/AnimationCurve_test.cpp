/*
 * Checks evaluation against worked values on, between and outside the keys, then the index, order
 * and replacement rules of AddKey.
 */
#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(AnimationCurveTest, EvaluatesThroughTheKeysAndHoldsTheEnds) {
  const AnimationCurve linear = AnimationCurve::Linear(0, 2, 2, 6);
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 2, 2, 6);
  // Slopes left at 0 make each segment a smooth step; halfway from 0 to -1 that is -0.5.
  const AnimationCurve flat({Keyframe(0, 0), Keyframe(1, -1), Keyframe(2, 0.5f)});
  struct Case {
    const char* what;
    // A reference, so the curves above must outlive the table.
    const AnimationCurve& curve;
    float time, value;
  } cases[] = {
      {"linear start", linear, 0, 2},       {"linear middle", linear, 0.5f, 3},    {"linear end", linear, 2, 6},
      {"linear before", linear, -1, 2},     {"linear after", linear, 9, 6},        {"ease middle", ease, 1, 4},
      {"ease quarter: slow start", ease, 0.5f, 2 + 4 * 0.15625f},                    {"key", flat, 1, -1},
      {"flat keys: smooth step", flat, 0.5f, -0.5f},                                {"after the last", flat, 3, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f);
  }
  EXPECT_EQ(AnimationCurve().Evaluate(1), 0) << "empty";
  // Both times are 1, so Linear makes a single key of value 5 and the 9 is dropped.
  EXPECT_FLOAT_EQ(AnimationCurve::Linear(1, 5, 1, 9).Evaluate(0), 5) << "no length";
}

TEST(AnimationCurveTest, KeysStayInTimeOrderAndATakenTimeIsReplaced) {
  AnimationCurve c;
  EXPECT_EQ(c.AddKey(2, 1), 0);
  EXPECT_EQ(c.AddKey(1, 3), 0);
  EXPECT_EQ(c.AddKey(3, 5), 2);
  // Time 2 moved to index 1 when 1 went in before it; replacing it leaves the length at 3.
  EXPECT_EQ(c.AddKey(2, 7), 1);
  ASSERT_EQ(c.length(), 3);
  EXPECT_FLOAT_EQ(c.keys()[0].time, 1);
  EXPECT_FLOAT_EQ(c.keys()[1].value, 7);
  EXPECT_FLOAT_EQ(c.Evaluate(2), 7);
}

}  // namespace
}  // namespace engine
