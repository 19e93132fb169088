/*
 * Checks the box operations against hand-computed corners, distances and ray hits. Cases sit on
 * the boundaries where possible, such as a point on a corner or two boxes sharing a face, because
 * those pin down the inclusive comparisons. Vectors are compared with Equals.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

#include "engine/math/MathTesting.h"
#include "engine/math/Ray.h"

namespace engine {
namespace {

TEST(Bounds, CornersAndContainment) {
  Bounds b(Vector3(1, 2, 3), Vector3(2, 4, 6));
  EXPECT_TRUE(b.extents.Equals(Vector3(1, 2, 3)));
  EXPECT_TRUE(b.min().Equals(Vector3(0, 0, 0)));
  EXPECT_TRUE(b.max().Equals(Vector3(2, 4, 6)));
  EXPECT_TRUE(b.size().Equals(Vector3(2, 4, 6)));
  EXPECT_TRUE(b.Contains(Vector3(2, 4, 6)));  // faces count
  EXPECT_TRUE(b.Contains(Vector3(1, 1, 1)));
  EXPECT_FALSE(b.Contains(Vector3(2.01f, 1, 1)));
  // Moving min keeps max fixed, so the centre shifts: extents become (2, 2, 3) and the centre (0,
  // 2, 3).
  b.set_min(Vector3(-2, 0, 0));
  EXPECT_TRUE(b.center.Equals(Vector3(0, 2, 3)));
  EXPECT_TRUE(b.max().Equals(Vector3(2, 4, 6)));
}

TEST(Bounds, EncapsulateAndExpandGrow) {
  Bounds b(Vector3::zero, Vector3::zero);
  b.Encapsulate(Vector3(2, -1, 0));
  b.Encapsulate(Vector3(-2, 3, 1));
  EXPECT_TRUE(b.min().Equals(Vector3(-2, -1, 0)));
  EXPECT_TRUE(b.max().Equals(Vector3(2, 3, 1)));
  // The added box spans (4, -1, -1) to (6, 1, 1), so only max x and min z change.
  b.Encapsulate(Bounds(Vector3(5, 0, 0), Vector3(2, 2, 2)));
  EXPECT_TRUE(b.max().Equals(Vector3(6, 3, 1)));
  EXPECT_TRUE(b.min().Equals(Vector3(-2, -1, -1)));
  // Expanding by 2 moves each face out by 1.
  b.Expand(2);
  EXPECT_TRUE(b.min().Equals(Vector3(-3, -2, -2)));
}

TEST(Bounds, IntersectionAndDistances) {
  Bounds a(Vector3::zero, Vector3(2, 2, 2));
  EXPECT_TRUE(a.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2))));  // touching faces
  EXPECT_FALSE(a.Intersects(Bounds(Vector3(2.1f, 0, 0), Vector3(2, 2, 2))));
  EXPECT_TRUE(a.ClosestPoint(Vector3(5, 0.5f, -3)).Equals(Vector3(1, 0.5f, -1)));
  // The nearest point is (1, 1, 0), leaving a difference of (3, 4, 0).
  EXPECT_FLOAT_EQ(a.SqrDistance(Vector3(4, 5, 0)), 9 + 16);
  EXPECT_EQ(a.SqrDistance(Vector3(0.5f, 0, 0)), 0);
}

TEST(Bounds, RayHitsReportTheEntryDistance) {
  Bounds box(Vector3(0, 0, 10), Vector3(2, 2, 2));
  struct Case {
    Ray ray;
    bool hit;
    float distance;
  };
  const Case cases[] = {
      {Ray(Vector3::zero, Vector3::forward), true, 9},
      {Ray(Vector3(0, 0, 10), Vector3::up), true, 0},     // starts inside
      {Ray(Vector3::zero, Vector3::back), false, 0},      // box behind
      {Ray(Vector3(0, 5, 0), Vector3::forward), false, 0},
      {Ray(Vector3(3, 0, 10), Vector3::left), true, 2},
      {Ray(Vector3(-5, -5, 5), Vector3(1, 1, 1)), true, std::sqrt(48.0f)},
  };
  for (const auto& c : cases) {
    // Starts at -1 so a miss passes only if the call writes 0.
    float d = -1;
    EXPECT_EQ(box.IntersectRay(c.ray, d), c.hit) << ::testing::PrintToString(c.ray.origin());
    EXPECT_NEAR(d, c.distance, 1e-4) << ::testing::PrintToString(c.ray.origin());
  }
}

}  // namespace
}  // namespace engine
