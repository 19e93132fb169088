/*
 * Covers what the fourth component adds: conversions that fill or drop it, and lengths and
 * projections that must count it.
 */
#include "engine/math/Vector4.h"

#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/math/MathTesting.h"

namespace engine {
namespace {

TEST(Vector4, ConversionsWidenWithZerosAndDropW) {
  Vector4 from3 = Vector3(1, 2, 3);
  EXPECT_TRUE(from3.Equals(Vector4(1, 2, 3, 0)));
  Vector4 from2 = Vector2(1, 2);
  EXPECT_TRUE(from2.Equals(Vector4(1, 2, 0, 0)));
  Vector3 to3 = Vector4(1, 2, 3, 4);
  EXPECT_TRUE(to3.Equals(Vector3(1, 2, 3)));
  // 4 is the first index past w.
  EXPECT_THROW(Vector4()[4], ArgumentOutOfRangeException);
}

TEST(Vector4, LengthOperations) {
  // All the length sits in w, so leaving w out of the magnitude would give zero here.
  EXPECT_TRUE(Vector4(0, 0, 0, 2).normalized().Equals(Vector4(0, 0, 0, 1)));
  EXPECT_TRUE(Vector4(0, 0, 0, 1e-6f).normalized().Equals(Vector4::zero));
  EXPECT_FLOAT_EQ(Vector4(1, 1, 1, 1).magnitude(), 2);
  EXPECT_TRUE(Vector4::MoveTowards(Vector4::zero, Vector4(0, 0, 0, 10), 4) == Vector4(0, 0, 0, 4));
  // Dot 8 over squared length 4 gives the factor 2, and 2 * (0, 0, 0, 2) is (0, 0, 0, 4).
  EXPECT_TRUE(Vector4::Project(Vector4(1, 2, 3, 4), Vector4(0, 0, 0, 2)) == Vector4(0, 0, 0, 4));
  EXPECT_TRUE(Vector4::Project(Vector4(1, 2, 3, 4), Vector4::zero).Equals(Vector4::zero));
}

}  // namespace
}  // namespace engine
