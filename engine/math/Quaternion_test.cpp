/*
 * Pins down the rotation conventions of Quaternion through GoogleTest cases: angles in degrees, a
 * left-handed turning sense, and products that apply their right factor first. Later tests build
 * both inputs and expected values with Euler, so a broken Euler conversion shows up well beyond
 * its own tests. Quaternions are compared with == where their sign matters and with SameRotation
 * where q and its negation both count, while rotated vectors go through Near. The tests share no
 * state.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/math/MathTesting.h"

namespace engine {
namespace {

TEST(Quaternion, EulerTurnsVectorsLeftHanded) {
  struct Case {
    Vector3 euler, in, out;
  };
  // In {0, 90, 90} the roll takes right to up and the yaw about up leaves it there; with the yaw
  // first the result would be back. In {90, 90, 0} the pitch takes up to forward, then the yaw
  // takes forward to right.
  const Case cases[] = {
      {{90, 0, 0}, Vector3::forward, Vector3::down},
      {{-90, 0, 0}, Vector3::forward, Vector3::up},
      {{90, 0, 0}, Vector3::up, Vector3::forward},
      {{0, 90, 0}, Vector3::forward, Vector3::right},
      {{0, 90, 0}, Vector3::right, Vector3::back},
      {{0, 0, 90}, Vector3::right, Vector3::up},
      {{0, 180, 0}, Vector3(1, 2, 3), Vector3(-1, 2, -3)},
      // z first, then x, then y.
      {{0, 90, 90}, Vector3::right, Vector3::up},
      {{90, 0, 90}, Vector3::right, Vector3::forward},
      {{90, 90, 0}, Vector3::up, Vector3::right},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.in, c.out)) << ::testing::PrintToString(c.euler);
}

TEST(Quaternion, EulerComposesYawPitchRoll) {
  const Vector3 angles[] = {{10, 20, 30}, {-75, 140, 5}, {33, -271, 190}};
  for (Vector3 e : angles) {
    // The rightmost factor acts first, so this spells out roll about forward, then pitch about
    // right, then yaw about up.
    Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up) * Quaternion::AngleAxis(e.x, Vector3::right) *
                          Quaternion::AngleAxis(e.z, Vector3::forward);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed)) << ::testing::PrintToString(e);
  }
}

TEST(Quaternion, EulerAnglesComeBackInRange) {
  struct Case {
    Vector3 in, out;
  };
  // A pitch past 90 has to fold: {100, 0, 0} and {80, 180, 180} are the same rotation, and the
  // second is the expected form. Negative angles gain 360, so -10 reads 350 and a pitch of -90
  // reads 270.
  const Case cases[] = {
      {{10, 20, 30}, {10, 20, 30}},     {{-10, -20, -30}, {350, 340, 330}}, {{45, 190, 270}, {45, 190, 270}},
      {{0, 0, 0}, {0, 0, 0}},           {{89, 10, 20}, {89, 10, 20}},       {{0, 360, 720}, {0, 0, 0}},
      {{100, 0, 0}, {80, 180, 180}},    {{-90, 30, 0}, {270, 30, 0}},       {{90, 30, 0}, {90, 30, 0}},
  };
  for (const auto& c : cases) {
    Vector3 e = Quaternion::Euler(c.in).eulerAngles();
    EXPECT_TRUE(Near(e, c.out, 2e-3f)) << ::testing::PrintToString(c.in);
    for (int i = 0; i < 3; ++i) {
      // The slack below 0 admits rounding noise; 360 itself is refused, so a full turn has to read
      // as 0.
      EXPECT_GT(e[i], -0.01f);
      EXPECT_LT(e[i], 360.0f);
    }
  }
  // Straight up or down the roll folds into the yaw: the rotation survives.
  Quaternion gimbal = Quaternion::Euler(90, 30, 10);
  // Only the rotation is compared, because at a pitch of 90 many yaw and roll pairs describe it:
  // yaw 30 with roll 10 equals yaw 20 with roll 0.
  EXPECT_TRUE(SameRotation(Quaternion::Euler(gimbal.eulerAngles()), gimbal));
}

TEST(Quaternion, AngleBetweenRotations) {
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90, 1e-3);
  // The shorter way across 0 counts: 20 degrees, not 340.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0)), 20, 1e-2);
  Quaternion q = Quaternion::Euler(10, 20, 30);
  // The dot product of q and its negation is about -1, so its sign must be ignored to get 0 here.
  EXPECT_EQ(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0);
  // Rotations closer than the equality tolerance read as 0 degrees.
  EXPECT_EQ(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 0.05f, 0)), 0);
}

TEST(Quaternion, EqualityIsByDotProduct) {
  Quaternion q = Quaternion::Euler(10, 20, 30);
  // This check and the next bracket the tolerance: 0.01 degrees apart is equal, 1 degree apart is
  // not.
  EXPECT_TRUE(q == Quaternion::Euler(10, 20, 30.01f));
  EXPECT_FALSE(q == Quaternion::Euler(10, 20, 31));
  // The negated quaternion is the same rotation but not equal.
  EXPECT_FALSE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
}

TEST(Quaternion, AngleAxis) {
  EXPECT_TRUE(Quaternion::AngleAxis(90, Vector3::up) == Quaternion::Euler(0, 90, 0));
  // The axis need not have unit length; a factor of 4 must not change the angle.
  EXPECT_TRUE(Quaternion::AngleAxis(-30, Vector3::right * 4) == Quaternion::Euler(-30, 0, 0));
  // A zero axis gives no direction to turn about, so the result is identity.
  EXPECT_TRUE(Quaternion::AngleAxis(45, Vector3::zero).Equals(Quaternion::identity));

  float angle;
  Vector3 axis;
  Quaternion::AngleAxis(70, Vector3(0, 1, 1)).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 70, 1e-3);
  EXPECT_TRUE(Near(axis, Vector3(0, 1, 1).normalized()));
  // Identity has no axis of its own, so right is the agreed answer. The call must overwrite both
  // values left from the 70 degree case.
  Quaternion::identity.ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0);
  EXPECT_TRUE(axis.Equals(Vector3::right));
}

TEST(Quaternion, LookRotation) {
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::forward) == Quaternion::identity);
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::right * 3) == Quaternion::Euler(0, 90, 0));
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::back) == Quaternion::Euler(0, 180, 0));
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::down) == Quaternion::Euler(90, 0, 0));
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero).Equals(Quaternion::identity));
  // Looking along the up vector still looks that way.
  EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up));

  // None of these is vertical, where a level right and an upward up could not both be demanded.
  const Vector3 dirs[] = {{1, 2, 3}, {-4, 0.5f, -1}, {0.2f, -3, 0.1f}, {0, 0, -7}};
  for (Vector3 d : dirs) {
    Quaternion q = Quaternion::LookRotation(d);
    EXPECT_TRUE(Near(q * Vector3::forward, d.normalized())) << ::testing::PrintToString(d);
    EXPECT_NEAR((q * Vector3::right).y, 0, 1e-5) << "right stays level";
    EXPECT_GT((q * Vector3::up).y, 0) << "up stays upwards";
  }
  // Round trip from a rotation's own forward and up.
  Quaternion q = Quaternion::Euler(-35, 120, 70);
  // The rotation's own up has to be passed, since the default keeps right level and would drop the
  // roll of 70.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(q * Vector3::forward, q * Vector3::up), q));
}

TEST(Quaternion, FromToRotation) {
  struct Case {
    Vector3 from, to;
  };
  // The third and fourth rows are opposite directions, whose cross product is zero and gives no
  // turning axis. The last row is parallel with a different length.
  const Case cases[] = {{Vector3::forward, Vector3::right},
                        {Vector3(1, 2, 3), Vector3(-2, 0.5f, 1)},
                        {Vector3::forward, Vector3::back * 2},
                        {Vector3::up, Vector3::down},
                        {Vector3::right, Vector3::right * 9}};
  for (const auto& c : cases)
    EXPECT_TRUE(Near(Quaternion::FromToRotation(c.from, c.to) * c.from.normalized(), c.to.normalized()))
        << ::testing::PrintToString(c.from) << " -> " << ::testing::PrintToString(c.to);
  EXPECT_TRUE(Quaternion::FromToRotation(Vector3::up, Vector3::zero).Equals(Quaternion::identity));
}

TEST(Quaternion, InverseUndoesAndProductComposes) {
  Quaternion a = Quaternion::Euler(15, -40, 100), b = Quaternion::Euler(-70, 5, 33);
  Vector3 v(1, -2, 0.5f);
  EXPECT_TRUE(SameRotation(Quaternion::Inverse(a) * a, Quaternion::identity));
  EXPECT_TRUE(Near(Quaternion::Inverse(a) * (a * v), v));
  // In a product b turns the vector first and a second.
  EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
  // A zero quaternion cannot be scaled to unit length, so identity stands in for it.
  EXPECT_TRUE(Quaternion::Normalize(Quaternion(0, 0, 0, 0)).Equals(Quaternion::identity));
  EXPECT_NEAR(Quaternion::Dot(Quaternion::Normalize(Quaternion(1, 2, 3, 4)), Quaternion::Normalize(Quaternion(1, 2, 3, 4))),
              1, 1e-6);
}

TEST(Quaternion, InterpolationTakesTheShortArc) {
  Quaternion a = Quaternion::identity, b = Quaternion::Euler(0, 90, 0);
  // Same rotation as b, but its dot product with a is about -0.707 instead of 0.707.
  Quaternion bNeg(-b.x, -b.y, -b.z, -b.w);
  EXPECT_TRUE(Quaternion::Slerp(a, b, 0.5f) == Quaternion::Euler(0, 45, 0));
  EXPECT_TRUE(Quaternion::Slerp(a, b, 0.25f) == Quaternion::Euler(0, 22.5f, 0));
  // Blending straight towards bNeg would take the 270 degree way round; the expected result is
  // still 45.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, bNeg, 0.5f), Quaternion::Euler(0, 45, 0)));
  // The factor 2 is clamped to 1 here, while the unclamped call below carries on past b to 180
  // degrees.
  EXPECT_TRUE(Quaternion::Slerp(a, b, 2) == b);
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::Euler(0, 180, 0)));
  // Halfway, the straight blend and the arc agree by symmetry, so Lerp can be held to the Slerp
  // result.
  EXPECT_TRUE(Quaternion::Lerp(a, b, 0.5f) == Quaternion::Euler(0, 45, 0));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, bNeg, 0.5f), Quaternion::Euler(0, 45, 0)));
  // A point on the chord between two unit quaternions is shorter than 1, so this holds only if
  // Lerp normalises.
  EXPECT_NEAR(Quaternion::Dot(Quaternion::Lerp(a, b, 0.3f), Quaternion::Lerp(a, b, 0.3f)), 1, 1e-6);
  EXPECT_TRUE(Quaternion::Slerp(a, a, 0.5f) == a);
}

TEST(Quaternion, RotateTowardsStepsByDegrees) {
  Quaternion target = Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(Quaternion::RotateTowards(Quaternion::identity, target, 30) == Quaternion::Euler(0, 30, 0));
  // The step of 100 exceeds the 90 degrees left, so it must land on the target and not pass it.
  EXPECT_TRUE(Quaternion::RotateTowards(Quaternion::identity, target, 100).Equals(target));
  EXPECT_TRUE(Quaternion::RotateTowards(target, target, 5).Equals(target));
}

TEST(Quaternion, IndexerChecksRange) {
  Quaternion q(1, 2, 3, 4);
  EXPECT_EQ(q[3], 4);
  // Writing through the index must reach the field itself, so the non-const form has to return a
  // reference.
  q[0] = 9;
  EXPECT_EQ(q.x, 9);
  EXPECT_THROW(q[4], ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace engine
