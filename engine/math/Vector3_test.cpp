/*
 * Checks the vector's arithmetic on small hand-worked inputs, with the edge cases beside the
 * ordinary ones: zero and tiny lengths, factors outside 0..1, opposite directions and bad indices.
 * The tests share no state, so they can run in any order. Equals is used where the components must
 * come out exactly, Near where rounding is allowed for.
 */
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/math/MathTesting.h"

namespace engine {
namespace {

TEST(Vector3, EqualityToleratesDifferencesBelowTheEpsilon) {
  Vector3 a(1, 2, 3);
  // The gap of about 5e-6 is under kEpsilon (1e-5), so == accepts it while the exact Equals does
  // not; the 2e-5 used for != is over it.
  EXPECT_TRUE(a == Vector3(1, 2, 3.000005f));
  EXPECT_FALSE(a.Equals(Vector3(1, 2, 3.000005f)));
  EXPECT_TRUE(a != Vector3(1, 2, 3.00002f));
  EXPECT_TRUE(a.Equals(Vector3(1, 2, 3)));
}

TEST(Vector3, NormalizingATinyVectorGivesZero) {
  EXPECT_TRUE(Near(Vector3(3, 4, 0).normalized(), Vector3(0.6f, 0.8f, 0)));
  EXPECT_FLOAT_EQ(Vector3(3, 4, 0).magnitude(), 5);
  // A length of 1e-6 is not above kEpsilon, so the result is exactly zero, not right.
  EXPECT_TRUE(Vector3(1e-6f, 0, 0).normalized().Equals(Vector3::zero));
  EXPECT_TRUE(Vector3(0, 0, 0).normalized().Equals(Vector3::zero));
  Vector3 v(0, -2, 0);
  v.Normalize();
  EXPECT_TRUE(v.Equals(Vector3::down));
}

TEST(Vector3, AnglesInDegrees) {
  struct Case {
    Vector3 from, to;
    float angle;
  };
  // The last two rows differ only in length: 1e-9 would normalize to zero yet still has an angle,
  // while 1e-20 counts as zero, its square 1e-40 lying below the normal float range.
  const Case cases[] = {{Vector3::right, Vector3::up, 90},      {Vector3::right, Vector3::right * 5, 0},
                        {Vector3::right, Vector3::left, 180},   {Vector3::zero, Vector3::up, 0},
                        {Vector3(1, 1, 0), Vector3::right, 45}, {Vector3(1e-9f, 0, 0), Vector3::up, 90}, {Vector3(1e-20f, 0, 0), Vector3::up, 0}};
  for (const auto& c : cases) EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3) << ::testing::PrintToString(c.from);

  // Left-handed: turning from forward to right about up is positive.
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90, 1e-3);
  // Cross(right, forward) is down, whose dot with up is -1, hence the minus; the next line gets
  // the same sign by flipping the axis instead.
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::right, Vector3::forward, Vector3::up), -90, 1e-3);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::down), -90, 1e-3);
}

TEST(Vector3, CrossProductFollowsTheAxisOrder) {
  EXPECT_TRUE(Vector3::Cross(Vector3::right, Vector3::up).Equals(Vector3::forward));
  EXPECT_TRUE(Vector3::Cross(Vector3::up, Vector3::forward).Equals(Vector3::right));
  EXPECT_TRUE(Vector3::Cross(Vector3::up, Vector3::right).Equals(Vector3::back));
  EXPECT_FLOAT_EQ(Vector3::Dot(Vector3(1, 2, 3), Vector3(4, -5, 6)), 12);
}

TEST(Vector3, ProjectionsAndReflection) {
  // Dot 3 over squared length 9 gives 1/3, and a third of (3, 0, 0) is right: the length of
  // onNormal cancels out.
  EXPECT_TRUE(Near(Vector3::Project(Vector3(1, 1, 0), Vector3::right * 3), Vector3::right));
  EXPECT_TRUE(Vector3::Project(Vector3(1, 1, 0), Vector3::zero).Equals(Vector3::zero));
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane(Vector3(1, 1, 2), Vector3::up * 2), Vector3(1, 0, 2)));
  // A zero normal defines no plane, so nothing is taken away from the vector.
  EXPECT_TRUE(Vector3::ProjectOnPlane(Vector3(1, 1, 2), Vector3::zero).Equals(Vector3(1, 1, 2)));
  EXPECT_TRUE(Near(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up), Vector3(1, 1, 0)));
}

TEST(Vector3, MovesAndClampsByLength) {
  EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, Vector3(10, 0, 0), 3), Vector3(3, 0, 0)));
  // The target is only about 1.41 away, so a step of 5 must land on it exactly and not overshoot.
  EXPECT_TRUE(Vector3::MoveTowards(Vector3::zero, Vector3(1, 1, 0), 5).Equals(Vector3(1, 1, 0)));
  EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(3, 4, 0), 2.5f), Vector3(1.5f, 2, 0)));
  EXPECT_TRUE(Vector3::ClampMagnitude(Vector3(3, 4, 0), 6).Equals(Vector3(3, 4, 0)));
  EXPECT_FLOAT_EQ(Vector3::Distance(Vector3(1, 2, 3), Vector3(1, 5, 7)), 5);
}

TEST(Vector3, LerpClampsAndLerpUnclampedExtrapolates) {
  Vector3 a(0, 0, 0), b(10, 20, 30);
  EXPECT_TRUE(Near(Vector3::Lerp(a, b, 0.5f), Vector3(5, 10, 15)));
  EXPECT_TRUE(Near(Vector3::Lerp(a, b, 2), b));
  EXPECT_TRUE(Near(Vector3::Lerp(a, b, -1), a));
  EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, 2), Vector3(20, 40, 60)));
}

TEST(Vector3, SlerpTurnsDirectionAndLerpsLength) {
  const float h = std::sqrt(2.0f);
  // Halfway between lengths 1 and 3 is 2, at 45 degrees: 2 * cos(45) = sqrt(2) on both axes.
  EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right, Vector3::forward * 3, 0.5f), Vector3(h, 0, h)));
  EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right, Vector3::forward * 3, 5), Vector3::forward * 3));
  // Opposite directions go round some perpendicular: halfway is at right angles.
  Vector3 mid = Vector3::Slerp(Vector3::right * 2, Vector3::left * 4, 0.5f);
  // Halfway between lengths 2 and 4. Only length and right angle are checked, since the
  // perpendicular taken is left open.
  EXPECT_NEAR(mid.magnitude(), 3, 1e-4);
  EXPECT_NEAR(Vector3::Dot(mid, Vector3::right), 0, 1e-4);
  // A zero end falls back to linear interpolation.
  EXPECT_TRUE(Near(Vector3::Slerp(Vector3::zero, Vector3::up * 4, 0.25f), Vector3::up));
}

TEST(Vector3, RotateTowardsLimitsAngleAndLengthChange) {
  const float s = std::sqrt(0.5f);
  EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward, Vector3::right, Mathf::PI / 4, 0), Vector3(s, 0, s)));
  // 10 radians covers the whole quarter turn, but the length may grow only by 1, so it ends at 2
  // and not 5.
  EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward, Vector3::right * 5, 10, 1), Vector3::right * 2));
  EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward * 2, Vector3::forward * 5, 1, 1), Vector3::forward * 3));
}

TEST(Vector3, SmoothDampReachesTheTarget) {
  Vector3 pos, velocity;
  Vector3 target(3, -4, 12);
  // 300 steps of 0.02 make 6 seconds, thirty times the smoothing time. The velocity is carried
  // from call to call through the reference.
  for (int i = 0; i < 300; ++i) pos = Vector3::SmoothDamp(pos, target, velocity, 0.2f, Mathf::Infinity, 0.02f);
  EXPECT_TRUE(Near(pos, target, 1e-3f));
}

TEST(Vector3, IndexerAndTwoVectorConversions) {
  // Not const, so these reads, the write and both throws go through the overload that returns a
  // reference.
  Vector3 v(1, 2, 3);
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[2], 3);
  v[1] = 5;
  EXPECT_EQ(v.y, 5);
  EXPECT_THROW(v[3], ArgumentOutOfRangeException);
  EXPECT_THROW(v[-1], ArgumentOutOfRangeException);

  Vector3 widened = Vector2(1, 2);
  EXPECT_TRUE(widened.Equals(Vector3(1, 2, 0)));
  Vector2 narrowed = Vector3(1, 2, 3);
  EXPECT_TRUE(narrowed.Equals(Vector2(1, 2)));
  EXPECT_TRUE(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)).Equals(Vector3(2, 6, 12)));
  EXPECT_TRUE(Vector3::Min(Vector3(1, 5, 3), Vector3(2, 4, 3)).Equals(Vector3(1, 4, 3)));
  EXPECT_TRUE(Vector3::Max(Vector3(1, 5, 3), Vector3(2, 4, 3)).Equals(Vector3(2, 5, 3)));
}

}  // namespace
}  // namespace engine
