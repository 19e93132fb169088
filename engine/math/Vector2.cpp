/*
 * Implements the Vector2 operations that need a square root, an angle or a throw. Lengths are
 * compared squared where possible, and inputs without a usable direction are caught before a
 * division.
 */
#include "engine/math/Vector2.h"

#include "engine/base/Exceptions.h"

namespace engine {

float Vector2::operator[](int index) const {
  switch (index) {
    case 0: return x;
    case 1: return y;
    default: throw ArgumentOutOfRangeException("Invalid Vector2 index!");
  }
}

float& Vector2::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    default: throw ArgumentOutOfRangeException("Invalid Vector2 index!");
  }
}

Vector2 Vector2::normalized() const {
  float mag = magnitude();
  return mag > kEpsilon ? *this / mag : zero;
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  Vector2 to = target - current;
  float sqDist = to.sqrMagnitude();
  // Returning target itself gives an exact arrival and avoids dividing by a zero distance. A
  // negative step skips the distance check and moves away from target.
  if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
  float dist = std::sqrt(sqDist);
  return current + to / dist * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
  float sqrMag = v.sqrMagnitude();
  if (sqrMag > maxLength * maxLength) return v / std::sqrt(sqrMag) * maxLength;
  return v;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
  float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < kEpsilonNormalSqrt) return 0.0f;
  // Rounding can push the quotient just past 1, where acos would return NaN.
  float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
  // The 2-D cross product supplies the sign: right to up gives 1, up to right gives -1.
  return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

// Moves like a critically damped spring. The caller must keep currentVelocity between calls, as it
// is both read and updated.
Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates exp(-x) without calling it: smoothTime 0.5 and deltaTime 0.1 give omega 4, x 0.4
  // and decay of about 0.670.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  // Limiting the distance limits the speed; target is then shifted to match, so originalTo keeps
  // the real goal for the overshoot check.
  Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  Vector2 originalTo = target;
  target = current - change;
  Vector2 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  Vector2 output = target + (change + temp) * decay;
  // Never overshoot the target.
  if (Dot(originalTo - current, output - originalTo) > 0.0f) {
    output = originalTo;
    // output was just set to originalTo, so this leaves a velocity of zero.
    currentVelocity = (output - originalTo) / deltaTime;
  }
  return output;
}

}  // namespace engine
