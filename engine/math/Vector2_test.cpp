/*
 * Checks the sign convention of 2-D angles and the thresholds at which Vector2 operations change
 * behaviour.
 */
#include "engine/math/Vector2.h"

#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/math/MathTesting.h"

namespace engine {
namespace {

TEST(Vector2, SignedAngleIsPositiveCounterClockwise) {
  struct Case {
    Vector2 from, to;
    float angle;
  };
  // Right to left has a zero cross product, so this row fixes the sign of a half turn as positive.
  // A zero vector has no direction and must give 0.
  const Case cases[] = {{Vector2::right, Vector2::up, 90},   {Vector2::up, Vector2::right, -90},
                        {Vector2::right, Vector2::left, 180}, {Vector2(1, 1), Vector2::right, -45},
                        {Vector2::zero, Vector2::up, 0}};
  for (const auto& c : cases) EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.angle, 1e-3);
  EXPECT_NEAR(Vector2::Angle(Vector2(1, 1), Vector2::right), 45, 1e-3);
}

TEST(Vector2, ComponentOperationsAndLimits) {
  EXPECT_TRUE(Vector2::Perpendicular(Vector2(2, 1)).Equals(Vector2(-1, 2)));
  EXPECT_TRUE((Vector2(2, 6) / Vector2(2, 3)).Equals(Vector2(1, 2)));
  EXPECT_TRUE(Near(Vector2(0, 5).normalized(), Vector2::up));
  // A length of 1e-6 is below kEpsilon, so the result is exactly zero instead of a unit vector.
  EXPECT_TRUE(Vector2(1e-6f, 0).normalized().Equals(Vector2::zero));
  EXPECT_TRUE(Near(Vector2::ClampMagnitude(Vector2(3, 4), 1), Vector2(0.6f, 0.8f)));
  EXPECT_TRUE(Near(Vector2::MoveTowards(Vector2::zero, Vector2(0, 10), 4), Vector2(0, 4)));
  EXPECT_TRUE(Near(Vector2::Reflect(Vector2(1, -1), Vector2::up), Vector2(1, 1)));
  // The 5e-6 difference lies inside the 1e-5 tolerance; Equals would reject it.
  EXPECT_TRUE(Vector2(1, 1) == Vector2(1, 1.000005f));
  EXPECT_THROW(Vector2()[2], ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace engine
