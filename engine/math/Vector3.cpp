/*
 * Implements the Vector3 operations that need roots, angles or range checks. Slerp and
 * RotateTowards treat direction and length separately: they turn a unit vector about an axis and
 * then scale it to the new length. The axis normally comes from a cross product, which fades to
 * zero for parallel vectors, so nearly equal directions fall back to straight-line movement and
 * nearly opposite ones take a perpendicular from OrthoNormal.
 */
#include "engine/math/Vector3.h"

#include "engine/base/Exceptions.h"

namespace engine {

namespace {

// Cosine tolerance for "same" or "opposite" directions.
constexpr float kDirEpsilon = 1e-5f;

// Some unit vector perpendicular to the unit vector n.
Vector3 OrthoNormal(Vector3 n) {
  // The branch picks two components whose squares sum to at least about 0.5, so the root is never
  // near zero. For (0, 0, 1) the result is (0, -1, 0); for (1, 0, 0) it is (0, 1, 0).
  if (std::fabs(n.z) > 0.70710678f) {
    float k = 1.0f / std::sqrt(n.y * n.y + n.z * n.z);
    return {0.0f, -n.z * k, n.y * k};
  }
  float k = 1.0f / std::sqrt(n.x * n.x + n.y * n.y);
  return {-n.y * k, n.x * k, 0.0f};
}

// v turned by angle radians about the unit axis.
Vector3 RotateAbout(Vector3 v, Vector3 axis, float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  // Rodrigues' formula: the part across the axis turns, the part along it is kept. A non-unit axis
  // would distort the length.
  return v * c + Vector3::Cross(axis, v) * s + axis * (Vector3::Dot(axis, v) * (1.0f - c));
}

// Steps from one number towards another without passing it: 5 towards 2 by at most 1 gives 4. A
// negative maxDelta moves away instead.
float ClampedMove(float from, float to, float maxDelta) {
  float delta = to - from;
  return delta > 0.0f ? from + Mathf::Min(delta, maxDelta) : from - Mathf::Min(-delta, maxDelta);
}

}  // namespace

float Vector3::operator[](int index) const {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: throw ArgumentOutOfRangeException("Invalid Vector3 index!");
  }
}

float& Vector3::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: throw ArgumentOutOfRangeException("Invalid Vector3 index!");
  }
}

Vector3 Vector3::Normalize(Vector3 v) {
  float mag = v.magnitude();
  return mag > kEpsilon ? v / mag : zero;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
  float magA = a.magnitude(), magB = b.magnitude();
  if (magA < kEpsilon || magB < kEpsilon) return LerpUnclamped(a, b, t);
  float dot = Mathf::Clamp(Dot(a, b) / (magA * magB), -1.0f, 1.0f);
  // The cross product is too small here for a reliable axis, and over so small an angle a straight
  // line is close to the arc.
  if (dot > 1.0f - kDirEpsilon) return LerpUnclamped(a, b, t);
  Vector3 na = a / magA;
  Vector3 axis;
  float angle;
  if (dot < -1.0f + kDirEpsilon) {
    // Opposite vectors have no unique plane of rotation, so a perpendicular axis is chosen and the
    // path is a half turn.
    axis = OrthoNormal(na);
    angle = Mathf::PI * t;
  } else {
    axis = Normalize(Cross(a, b));
    angle = std::acos(dot) * t;
  }
  // Length is blended apart from direction: from length 1 to length 3, t = 0.5 gives length 2
  // instead of cutting across the arc.
  return RotateAbout(na, axis, angle) * Mathf::LerpUnclamped(magA, magB, t);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  Vector3 to = target - current;
  float sqDist = to.sqrMagnitude();
  if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + to / std::sqrt(sqDist) * maxDistanceDelta;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
  float magA = current.magnitude(), magB = target.magnitude();
  // A near-zero vector has no direction to turn, so only the distance limit applies.
  if (magA <= kEpsilon || magB <= kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
  Vector3 na = current / magA, nb = target / magB;
  float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
  if (dot > 1.0f - kDirEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
  Vector3 axis;
  float angle;
  if (dot < -1.0f + kDirEpsilon) {
    axis = OrthoNormal(na);
    angle = Mathf::Min(maxRadiansDelta, Mathf::PI);
  } else {
    axis = Normalize(Cross(na, nb));
    // Capping at the remaining angle stops the turn at the target direction. A negative
    // maxRadiansDelta passes through and turns away.
    angle = Mathf::Min(maxRadiansDelta, std::acos(dot));
  }
  // The two limits act independently, so the direction may arrive before the length or the other
  // way round.
  return RotateAbout(na, axis, angle) * ClampedMove(magA, magB, maxMagnitudeDelta);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  float sqrMag = v.sqrMagnitude();
  if (sqrMag > maxLength * maxLength) return v / std::sqrt(sqrMag) * maxLength;
  return v;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  float sqrMag = Dot(onNormal, onNormal);
  if (sqrMag < Mathf::Epsilon) return zero;
  // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (0, 2,
  // 0) gives 8 / 4 = 2 and so (0, 4, 0).
  return onNormal * (Dot(v, onNormal) / sqrMag);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
  float sqrMag = Dot(planeNormal, planeNormal);
  // With no usable normal nothing is removed, matching Project, which returns zero, so the two
  // parts still add up to v.
  if (sqrMag < Mathf::Epsilon) return v;
  return v - planeNormal * (Dot(v, planeNormal) / sqrMag);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < kEpsilonNormalSqrt) return 0.0f;
  float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  // The axis only decides the sign, depending on which side the cross product points; the size is
  // still the full angle between the vectors.
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  // Written as a negation so that a NaN deltaTime is caught too; the velocity stays untouched.
  if (!(deltaTime > 0.0f)) return current;
  // The lower bound keeps omega finite when smoothTime is zero or negative.
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  // Measured from target to current, so it shrinks as the motion settles. At most maxSpeed *
  // smoothTime of it drives this step.
  Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  Vector3 originalTo = target;
  target = current - change;
  Vector3 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  Vector3 output = target + (change + temp) * decay;
  // Never overshoot the target.
  if (Dot(originalTo - current, output - originalTo) > 0.0f) {
    output = originalTo;
    // Evaluates to zero after the line above, so the next call starts at rest on the target.
    currentVelocity = (output - originalTo) / deltaTime;
  }
  return output;
}

}  // namespace engine
