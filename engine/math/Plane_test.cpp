/*
 * Tests Ray and Plane with planes parallel to the ground, where the expected distances can be read
 * off the y coordinate. The ray cases depend on Ray normalising its direction, which the first
 * test checks.
 */
#include "engine/math/Plane.h"

#include <gtest/gtest.h>

#include "engine/math/MathTesting.h"
#include "engine/math/Ray.h"

namespace engine {
namespace {

TEST(Ray, DirectionIsNormalised) {
  Ray r(Vector3(1, 1, 1), Vector3(0, 0, 5));
  EXPECT_TRUE(r.direction().Equals(Vector3::forward));
  EXPECT_TRUE(Near(r.GetPoint(2.5f), Vector3(1, 1, 3.5f)));
  r.set_direction(Vector3(-3, 0, 0));
  EXPECT_TRUE(r.direction().Equals(Vector3::left));
}

TEST(Plane, SignedDistanceAndSides) {
  // The normal of length 3 must be normalised; the plane is then y = 2, stored as distance -2.
  Plane ground(Vector3::up * 3, Vector3(5, 2, -1));
  EXPECT_TRUE(ground.normal.Equals(Vector3::up));
  EXPECT_FLOAT_EQ(ground.distance, -2);
  EXPECT_FLOAT_EQ(ground.GetDistanceToPoint(Vector3(0, 7, 0)), 5);
  EXPECT_FLOAT_EQ(ground.GetDistanceToPoint(Vector3(0, -1, 0)), -3);
  EXPECT_TRUE(ground.GetSide(Vector3(0, 2.5f, 0)));
  // A point exactly on the plane is not on the positive side.
  EXPECT_FALSE(ground.GetSide(Vector3(0, 2, 0)));
  EXPECT_TRUE(ground.SameSide(Vector3(0, 0, 0), Vector3(9, 1, 9)));
  EXPECT_FALSE(ground.SameSide(Vector3(0, 0, 0), Vector3(9, 3, 9)));
  EXPECT_TRUE(Near(ground.ClosestPointOnPlane(Vector3(4, 9, 4)), Vector3(4, 2, 4)));
  EXPECT_FLOAT_EQ(ground.flipped().GetDistanceToPoint(Vector3(0, 7, 0)), -5);
}

TEST(Plane, ThreePointsClockwiseFromAboveFaceUp) {
  // The edges from the first point are (0, 0, 1) and (1, 0, 0), whose cross product is (0, 1, 0).
  Plane p(Vector3(0, 1, 0), Vector3(0, 1, 1), Vector3(1, 1, 0));
  EXPECT_TRUE(Near(p.normal, Vector3::up));
  EXPECT_FLOAT_EQ(p.distance, -1);
}

TEST(Plane, Raycast) {
  Plane ground(Vector3::up, Vector3::zero);
  struct Case {
    Ray ray;
    bool hit;
    float enter;
  };
  // In the slanted case the ray covers 10 down and 10 forward, so enter is the length 10 *
  // sqrt(2), not the height.
  const Case cases[] = {
      {Ray(Vector3(0, 10, 0), Vector3::down), true, 10},
      {Ray(Vector3(0, 10, 0), Vector3(0, -1, 1)), true, 10 * std::sqrt(2.0f)},
      {Ray(Vector3(0, 10, 0), Vector3::up), false, -10},  // the plane lies behind
      {Ray(Vector3(0, 10, 0), Vector3::right), false, 0},  // parallel
  };
  for (const auto& c : cases) {
    // No case expects 123, so a Raycast that left enter unwritten would fail, also when it returns
    // false.
    float enter = 123;
    EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit) << ::testing::PrintToString(c.ray.direction());
    EXPECT_NEAR(enter, c.enter, 1e-4) << ::testing::PrintToString(c.ray.direction());
  }
}

}  // namespace
}  // namespace engine
