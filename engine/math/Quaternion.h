#pragma once
// Rotation quaternion (x, y, z imaginary, w real). Euler angles are degrees,
// applied z first, then x, then y.
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  static constexpr float kEpsilon = 1e-6f;

  static const Quaternion identity;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  // Index 0..3 is x, y, z, w; any other throws ArgumentOutOfRangeException.
  float operator[](int index) const;
  float& operator[](int index);

  constexpr void Set(float newX, float newY, float newZ, float newW) { x = newX; y = newY; z = newZ; w = newW; }

  // Degrees, each in [0, 360) up to a tiny negative tolerance around 0.
  Vector3 eulerAngles() const;
  void set_eulerAngles(Vector3 euler) { *this = Euler(euler); }
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  // Angle in degrees and unit axis of the rotation; identity gives axis right.
  void ToAngleAxis(float& angle, Vector3& axis) const;

  // Exact component comparison (== compares rotations approximately).
  constexpr bool Equals(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
  // Degrees about axis; a (nearly) zero axis gives identity.
  static Quaternion AngleAxis(float angle, Vector3 axis);
  // The rotation that turns forward onto the given direction with its up as
  // close to upwards as possible; a zero direction gives identity.
  static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up);
  static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);
  static Quaternion Inverse(const Quaternion& q);
  // Unit length; a (nearly) zero quaternion gives identity.
  static Quaternion Normalize(const Quaternion& q);
  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Angle in degrees between two rotations: 2 acos |dot|, 0 when they are equal.
  static float Angle(const Quaternion& a, const Quaternion& b);
  // Spherical and normalised linear interpolation along the shorter arc; the
  // plain forms clamp t to 0..1.
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

  // Composition: (a * b) * v == a * (b * v).
  friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  // The point turned by the rotation.
  friend constexpr Vector3 operator*(const Quaternion& q, Vector3 p) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
            (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
            (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z};
  }

  // Same rotation when the dot product is above 1 - kEpsilon.
  friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) { return Dot(a, b) > 1.0f - kEpsilon; }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace engine
