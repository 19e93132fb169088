/*
 * Converts between quaternions, Euler angles, axis and angle, and direction pairs, and
 * interpolates between rotations. Most conversions widen to QuatD, compute in double and narrow
 * once through ToFloat. LookRotation builds an orthonormal basis for FromBasis and falls back on
 * FromToRotation when its up vector gives no direction. Since q and -q are the same rotation,
 * Angle, ToAngleAxis and the interpolations handle the sign explicitly.
 */
#include "engine/math/Quaternion.h"

#include "engine/base/Exceptions.h"

namespace engine {

namespace {

// Work in double so that conversions round-trip to float precision.
struct QuatD {
  double x, y, z, w;
  Quaternion ToFloat() const {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)};
  }
};

QuatD Normalized(QuatD q) {
  double mag = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  // A quaternion without length has no direction to keep, so it becomes identity instead of a
  // division by zero.
  if (mag < 1e-30) return {0, 0, 0, 1};
  return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

QuatD ToDouble(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

// Angles within this much below 0 stay (slightly) negative instead of
// wrapping to just below 360, so that near-zero angles read as near zero.
constexpr float kNegativeFlip = -0.0001f * Mathf::Rad2Deg;
constexpr float kPositiveFlip = 360.0f + kNegativeFlip;

// Adds or subtracts one turn at most, which is enough for the -180..180 degrees that asin and
// atan2 yield. So -30 becomes 330, while -0.001 stays as it is.
float MakePositive(double degrees) {
  float v = static_cast<float>(degrees);
  if (v < kNegativeFlip) v += 360.0f;
  else if (v > kPositiveFlip) v -= 360.0f;
  return v;
}

// The rotation whose matrix has the given orthonormal columns.
QuatD FromBasis(Vector3 cx, Vector3 cy, Vector3 cz) {
  double m00 = cx.x, m01 = cy.x, m02 = cz.x;
  double m10 = cx.y, m11 = cy.y, m12 = cz.y;
  double m20 = cx.z, m21 = cy.z, m22 = cz.z;
  // For a rotation the trace is 4 * w * w - 1. A positive trace means w is large enough to divide
  // by; otherwise the largest diagonal entry picks the largest of x, y and z. In each branch s is
  // 4 times the chosen component, which keeps the divisor away from 0. Half a turn about y has the
  // diagonal (-1, 1, -1), so the third branch runs with s = 4 and y = 1.
  double trace = m00 + m11 + m22;
  QuatD q;
  if (trace > 0.0) {
    double s = std::sqrt(trace + 1.0) * 2.0;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
  } else if (m00 > m11 && m00 > m22) {
    double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
    q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
    q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
  }
  // Removes the small length error left by columns that were rounded to float.
  return Normalized(q);
}

}  // namespace

float Quaternion::operator[](int index) const {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: throw ArgumentOutOfRangeException("Invalid Quaternion index!");
  }
}

float& Quaternion::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: throw ArgumentOutOfRangeException("Invalid Quaternion index!");
  }
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
  // Degrees to half the angle in radians, because a quaternion stores the sine and cosine of the
  // half angle. Euler(0, 90, 0) gives y = w = 0.7071.
  constexpr double kHalfDeg = 3.14159265358979323846 / 360.0;
  double hx = ex * kHalfDeg, hy = ey * kHalfDeg, hz = ez * kHalfDeg;
  double sx = std::sin(hx), cx = std::cos(hx);
  double sy = std::sin(hy), cy = std::cos(hy);
  double sz = std::sin(hz), cz = std::cos(hz);
  // Ry * Rx * Rz: z is applied first, then x, then y.
  return QuatD{cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
               cy * cx * cz + sy * sx * sz}
      .ToFloat();
}

Vector3 Quaternion::eulerAngles() const {
  constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;
  QuatD q = Normalized(ToDouble(*this));
  // Entry in row 1, column 2 of the rotation matrix, which is -sin(x) for this order of turns.
  double m12 = 2.0 * (q.y * q.z - q.w * q.x);
  double ax, ay, az;
  // Within about 0.08 degrees of straight up or down, cos(x) nearly vanishes and both atan2 calls
  // would get arguments close to 0, leaving y and z to rounding noise.
  if (std::fabs(m12) < 0.999999) {
    ax = std::asin(-m12);
    ay = std::atan2(2.0 * (q.x * q.z + q.w * q.y), 1.0 - 2.0 * (q.x * q.x + q.y * q.y));
    az = std::atan2(2.0 * (q.x * q.y + q.w * q.z), 1.0 - 2.0 * (q.x * q.x + q.z * q.z));
  } else {
    // Looking straight up or down: z and y turn about the same axis; keep z at 0.
    ax = m12 < 0 ? 3.14159265358979323846 / 2 : -3.14159265358979323846 / 2;
    ay = std::atan2(-2.0 * (q.x * q.z - q.w * q.y), 1.0 - 2.0 * (q.y * q.y + q.z * q.z));
    az = 0.0;
  }
  return {MakePositive(ax * kRad2Deg), MakePositive(ay * kRad2Deg), MakePositive(az * kRad2Deg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  QuatD q = Normalized(ToDouble(*this));
  // Taking |w| keeps the angle in 0..180, and sign flips the axis to match. AngleAxis(270, up) has
  // w = -0.7071 and reads back as 90 degrees about down. The cap at 1 keeps acos and the square
  // root below within their domain.
  double w = std::fmin(std::fabs(q.w), 1.0);
  double sign = q.w < 0 ? -1.0 : 1.0;
  angle = static_cast<float>(2.0 * std::acos(w) * (180.0 / 3.14159265358979323846));
  double s = std::sqrt(1.0 - w * w);
  // s is the length of the imaginary part; close to 0 there is no axis to divide out, so right is
  // reported.
  if (s < 1e-6) {
    axis = Vector3::right;
  } else {
    axis = Vector3(static_cast<float>(sign * q.x / s), static_cast<float>(sign * q.y / s),
                   static_cast<float>(sign * q.z / s));
  }
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
  double mag = std::sqrt(double{axis.x} * axis.x + double{axis.y} * axis.y + double{axis.z} * axis.z);
  if (mag < 1e-6) return identity;
  double half = angle * (3.14159265358979323846 / 360.0);
  // Dividing by the axis length here lets callers pass an axis of any length and still get a unit
  // quaternion.
  double s = std::sin(half) / mag;
  return QuatD{axis.x * s, axis.y * s, axis.z * s, std::cos(half)}.ToFloat();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
  Vector3 f = Vector3::Normalize(forward);
  if (f == Vector3::zero) return identity;
  Vector3 r = Vector3::Cross(upwards, f);
  // When upwards is parallel to the direction, the cross product vanishes and no right axis
  // exists, so any roll about the direction is accepted.
  if (r.magnitude() <= Vector3::kEpsilon) return FromToRotation(Vector3::forward, f);
  r = Vector3::Normalize(r);
  // Recomputed from f and r because upwards need not be perpendicular to f, while FromBasis needs
  // orthonormal columns.
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f).ToFloat();
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
  Vector3 a = Vector3::Normalize(fromDirection);
  Vector3 b = Vector3::Normalize(toDirection);
  if (a == Vector3::zero || b == Vector3::zero) return identity;
  double d = double{a.x} * b.x + double{a.y} * b.y + double{a.z} * b.z;
  if (d >= 1.0 - 1e-7) return identity;
  // Near d = -1 the cross product and 1 + d both approach 0, so the general formula below has
  // nothing left to normalise.
  if (d <= -1.0 + 1e-7) {
    // Opposite: half a turn about any perpendicular axis.
    Vector3 axis = Vector3::Cross(a, Vector3::right);
    // The first choice fails when a itself lies along right; up is then perpendicular to it.
    if (axis.magnitude() <= Vector3::kEpsilon) axis = Vector3::Cross(a, Vector3::up);
    axis = Vector3::Normalize(axis);
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  double cx = double{a.y} * b.z - double{a.z} * b.y;
  double cy = double{a.z} * b.x - double{a.x} * b.z;
  double cz = double{a.x} * b.y - double{a.y} * b.x;
  // The cross product with 1 + d has the direction of the half-angle quaternion, so normalising is
  // enough and no trigonometry is needed. Forward to right gives (0, 1, 0, 1), then y = w =
  // 0.7071: 90 degrees about up.
  return Normalized({cx, cy, cz, 1.0 + d}).ToFloat();
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  float n = Dot(q, q);
  // Dividing by the squared length gives the true inverse for any length. Zero and NaN lengths
  // both fail this test and get the conjugate undivided.
  if (!(n > 0.0f)) return {-q.x, -q.y, -q.z, q.w};
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
  float mag = std::sqrt(Dot(q, q));
  if (mag < Mathf::Epsilon) return identity;
  return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // The absolute value treats q and -q as equal; the cap prevents acos from returning NaN when
  // rounding pushes the dot product above 1.
  float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
  // Rotations less than about 0.16 degrees apart read as exactly 0, which RotateTowards relies on.
  return dot > 1.0f - kEpsilon ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  QuatD qa = ToDouble(a), qb = ToDouble(b);
  double dot = qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w;
  // A negative dot product means the stored signs lead the long way round; negating one end keeps
  // its rotation and takes the shorter arc.
  if (dot < 0.0) {
    qb = {-qb.x, -qb.y, -qb.z, -qb.w};
    dot = -dot;
  }
  double wa, wb;
  // For almost equal rotations sin(theta) approaches 0 and would be a divisor below, so linear
  // weights are used; the final normalisation restores unit length.
  if (dot > 0.9999995) {
    wa = 1.0 - t;
    wb = t;
  } else {
    double theta = std::acos(std::fmin(dot, 1.0));
    double s = std::sin(theta);
    wa = std::sin((1.0 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  return Normalized({qa.x * wa + qb.x * wb, qa.y * wa + qb.y * wb, qa.z * wa + qb.z * wb, qa.w * wa + qb.w * wb})
      .ToFloat();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  // Giving b a negative weight has the same effect as negating it, so this also follows the
  // shorter arc.
  double wa = 1.0 - t, wb = Dot(a, b) < 0.0f ? -double{t} : double{t};
  return Normalized({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}).ToFloat();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  // Avoids dividing by zero below and lands exactly on the target.
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3. The cap at 1 prevents overshooting, while a
  // negative limit gives a negative t and turns away from the target.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
