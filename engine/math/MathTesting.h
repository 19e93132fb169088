/*
 * Gives math tests readable failure output and tolerance-based checks. The PrintTo overloads write
 * each type as text; GoogleTest uses them for printed values, and Show uses them to build failure
 * messages. Near and SameRotation return an AssertionResult, so they go inside EXPECT_TRUE and
 * explain their own failure.
 */
#pragma once
// GoogleTest helpers for the math tests: readable printing and tolerant
// comparisons of vectors, rotations and colours.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// GoogleTest finds PrintTo through argument-dependent lookup, so these overloads must stay in the
// namespace of the types they print.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Vector4& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
  *os << "Q(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
  *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

namespace testing_detail {
template <typename T>
std::string Show(const T& v) {
  std::ostringstream os;
  PrintTo(v, &os);
  return os.str();
}
}  // namespace testing_detail

// Every component within tol.
inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
  // A NaN component makes its comparison false, so it fails the check.
  if (std::fabs(actual.x - expected.x) <= tol && std::fabs(actual.y - expected.y) <= tol &&
      std::fabs(actual.z - expected.z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << testing_detail::Show(actual) << " is not near "
                                       << testing_detail::Show(expected);
}

inline ::testing::AssertionResult Near(Vector2 actual, Vector2 expected, float tol = 1e-4f) {
  // Both sides are converted alike, so one comparison serves both vector sizes.
  return Near(Vector3(actual), Vector3(expected), tol);
}

// The same rotation: q and -q count as equal.
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float tol = 1e-5f) {
  // Normalizing removes length, and the absolute value merges q with -q. The dot product is the
  // cosine of half the angle between the rotations, so the default tol accepts about half a
  // degree.
  float d = std::fabs(Quaternion::Dot(Quaternion::Normalize(actual), Quaternion::Normalize(expected)));
  if (d >= 1.0f - tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << testing_detail::Show(actual) << " is not the rotation "
                                       << testing_detail::Show(expected);
}

}  // namespace engine
