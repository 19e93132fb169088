/*
 * Implements component-wise arithmetic in which w counts like the other three, in lengths and dot
 * products as well as sums. Values are passed and returned by copy; only the assignments, Set,
 * Scale, Normalize and the reference indexer change a vector in place. Most of it is constexpr,
 * while what needs a square root or may throw runs as ordinary code.
 */
#pragma once
// Four-component float vector (also the columns of Matrix4x4).
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  static constexpr float kEpsilon = 1e-5f;

  // Only declared here, since the struct is still incomplete at this point and cannot hold
  // constexpr members of its own type; the values follow the struct.
  static const Vector4 zero;
  static const Vector4 one;
  static const Vector4 positiveInfinity;
  static const Vector4 negativeInfinity;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector4(float x_, float y_) : x(x_), y(y_) {}
  // Smaller vectors widen with zeros; a 4-vector narrows to a 3-vector by
  // dropping w.
  constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
  constexpr Vector4(Vector2 v) : x(v.x), y(v.y) {}
  // Implicit, like the widening constructors, so a Vector4 passed where a Vector3 is expected
  // loses w without a cast.
  constexpr operator Vector3() const { return {x, y, z}; }

  // Index 0..3 is x, y, z, w; any other throws ArgumentOutOfRangeException.
  float operator[](int index) const;
  float& operator[](int index);

  constexpr void Set(float newX, float newY, float newZ, float newW) { x = newX; y = newY; z = newZ; w = newW; }

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Unit vector in the same direction; zero when the magnitude is at most kEpsilon.
  Vector4 normalized() const { return Normalize(*this); }
  // The argument picks the static overload, so this does not call itself.
  void Normalize() { *this = Normalize(*this); }
  // Changes this vector, whereas the static Scale returns a new one.
  constexpr void Scale(Vector4 s) { x *= s.x; y *= s.y; z *= s.z; w *= s.w; }

  // Exact component comparison (== is approximate).
  constexpr bool Equals(Vector4 o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

  static Vector4 Normalize(Vector4 v);
  static float Magnitude(Vector4 v) { return v.magnitude(); }
  static constexpr float SqrMagnitude(Vector4 v) { return v.sqrMagnitude(); }
  static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
  static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
  // Picks per component, so the result may equal neither input: (1, 5, 0, 0) and (2, 4, 0, 0) give
  // (1, 4, 0, 0).
  static constexpr Vector4 Min(Vector4 a, Vector4 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
  }
  static constexpr Vector4 Max(Vector4 a, Vector4 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
  }
  static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // t is free: 2 goes as far beyond b as b is from a, and -1 goes the same distance behind a. At t
  // = 1 rounding can miss b when the components differ greatly in size.
  static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }
  static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
  // Zero when b is zero.
  static constexpr Vector4 Project(Vector4 a, Vector4 b) {
    // Squared length of b, compared with exact zero and not kEpsilon, so a short b still gives a
    // projection. Dividing by it makes the length of b cancel out.
    float d = Dot(b, b);
    return d == 0.0f ? Vector4{} : b * (Dot(a, b) / d);
  }

  friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
  friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
  friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
  friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
  friend constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
  // d is not checked: under IEEE rules a zero d gives infinite or NaN components.
  friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
  constexpr Vector4& operator+=(Vector4 o) { return *this = *this + o; }
  constexpr Vector4& operator-=(Vector4 o) { return *this = *this - o; }
  constexpr Vector4& operator*=(float d) { return *this = *this * d; }
  constexpr Vector4& operator/=(float d) { return *this = *this / d; }

  // Approximate: the difference is shorter than kEpsilon.
  friend constexpr bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < kEpsilon * kEpsilon; }
};

// Inline lets each source file that includes this header share one definition.
inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
// Compare infinite vectors with Equals: == subtracts first, and infinity minus infinity is NaN,
// which is never below the tolerance.
inline constexpr Vector4 Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity,
                                                   Mathf::Infinity};
inline constexpr Vector4 Vector4::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity, Mathf::NegativeInfinity};

}  // namespace engine
