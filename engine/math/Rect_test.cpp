/*
 * Checks the edge rules of Rect: which borders belong to it, which edge stays put when another
 * moves, and how negative sizes and out-of-range coordinates behave.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

#include "engine/math/MathTesting.h"

namespace engine {
namespace {

TEST(Rect, ContainsIncludesMinimumEdgesOnly) {
  Rect r(10, 20, 30, 40);
  struct Case {
    Vector2 p;
    bool in;
  };
  const Case cases[] = {{{10, 20}, true},  {{39.99f, 59.99f}, true}, {{40, 30}, false},
                        {{20, 60}, false}, {{9.99f, 30}, false},     {{25, 40}, true}};
  for (const auto& c : cases) EXPECT_EQ(r.Contains(c.p), c.in) << ::testing::PrintToString(c.p);

  // Covers the same area as r, but its xMax of 10 lies below its xMin of 40, so no point passes
  // without allowInverse.
  Rect flipped(40, 60, -30, -40);
  EXPECT_FALSE(flipped.Contains(Vector3(25, 40, 99)));
  EXPECT_TRUE(flipped.Contains(Vector3(25, 40, 99), true));
}

TEST(Rect, EdgesAndCentre) {
  Rect r = Rect::MinMaxRect(1, 2, 5, 8);
  EXPECT_TRUE(r == Rect(1, 2, 4, 6));
  EXPECT_TRUE(Near(r.center(), Vector2(3, 5)));
  r.set_xMin(0);  // the right edge stays
  EXPECT_EQ(r.xMax(), 5);
  EXPECT_EQ(r.width, 5);
  r.set_yMax(10);  // the bottom edge stays
  EXPECT_EQ(r.yMin(), 2);
  EXPECT_EQ(r.height, 8);
  // The size is 5 by 8 by now, so centring on the origin puts the corner at (-2.5, -4).
  r.set_center(Vector2(0, 0));
  EXPECT_TRUE(r == Rect(-2.5f, -4, 5, 8));
}

TEST(Rect, OverlapIsStrict) {
  Rect a(0, 0, 10, 10);
  EXPECT_TRUE(a.Overlaps(Rect(9, 9, 5, 5)));
  EXPECT_FALSE(a.Overlaps(Rect(10, 0, 5, 5)));  // edges touching
  // With xMin 15 and xMax 5 the plain test fails; reordered, it spans 5 to 15 and overlaps.
  EXPECT_FALSE(a.Overlaps(Rect(15, 5, -10, 2)));
  EXPECT_TRUE(a.Overlaps(Rect(15, 5, -10, 2), true));
}

TEST(Rect, NormalizedCoordinates) {
  Rect r(100, 200, 50, 100);
  EXPECT_TRUE(Near(Rect::NormalizedToPoint(r, Vector2(0.5f, 0.25f)), Vector2(125, 225)));
  // The input is clamped to (1, 0), which is the corner (150, 200).
  EXPECT_TRUE(Near(Rect::NormalizedToPoint(r, Vector2(2, -1)), Vector2(150, 200)));
  EXPECT_TRUE(Near(Rect::PointToNormalized(r, Vector2(110, 250)), Vector2(0.2f, 0.5f)));
  EXPECT_TRUE(Near(Rect::PointToNormalized(r, Vector2(0, 999)), Vector2(0, 1)));
}

}  // namespace
}  // namespace engine
