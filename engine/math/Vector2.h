/*
 * Defines a small value type for 2-D positions and directions, with most arithmetic inline and
 * constexpr. Functions take vectors by value and return new ones; only Set, Normalize, the member
 * Scale, the compound assignments, the writable index and the velocity argument of SmoothDamp
 * change an existing vector. Two notions of equality exist side by side: == tolerates small
 * differences and Equals does not.
 */
#pragma once
// Two-component float vector.
#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  // Serves both as the shortest length normalized() will divide by and as the distance within
  // which == holds.
  static constexpr float kEpsilon = 1e-5f;
  // Compared with the product of two lengths in Angle, so it is far smaller than kEpsilon to let
  // short vectors still have an angle.
  static constexpr float kEpsilonNormalSqrt = 1e-15f;

  // Only declared here, because Vector2 is still incomplete inside its own body; the values follow
  // below the struct.
  static const Vector2 zero;
  static const Vector2 one;
  static const Vector2 up;
  static const Vector2 down;
  static const Vector2 left;
  static const Vector2 right;
  static const Vector2 positiveInfinity;
  static const Vector2 negativeInfinity;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  // Index 0 is x, 1 is y; any other throws ArgumentOutOfRangeException.
  float operator[](int index) const;
  float& operator[](int index);

  constexpr void Set(float newX, float newY) { x = newX; y = newY; }

  // Needs no square root, so it is constexpr and the cheaper choice for comparing lengths.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Unit vector in the same direction; zero when the magnitude is at most kEpsilon.
  Vector2 normalized() const;
  // Changes this vector in place, unlike normalized(); a vector too short to normalise becomes
  // zero.
  void Normalize() { *this = normalized(); }
  constexpr void Scale(Vector2 s) { x *= s.x; y *= s.y; }

  // Exact component comparison (== is approximate).
  constexpr bool Equals(Vector2 o) const { return x == o.x && y == o.y; }

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static constexpr float SqrMagnitude(Vector2 v) { return v.sqrMagnitude(); }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
  static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
  static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
  // Clamping t keeps the result between a and b; LerpUnclamped extrapolates, so t = 2 goes as far
  // beyond b as b is from a.
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  // The vector turned 90 degrees counter-clockwise.
  static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
  static Vector2 ClampMagnitude(Vector2 v, float maxLength);
  // Mirrors a direction at the line whose normal is inNormal, which must have unit length or the
  // result is scaled wrongly. For (1, -1) and up, the dot product is -1, factor is 2 and the
  // result is (1, 1).
  static constexpr Vector2 Reflect(Vector2 inDirection, Vector2 inNormal) {
    float factor = -2.0f * Dot(inNormal, inDirection);
    return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y};
  }
  // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
  static float Angle(Vector2 from, Vector2 to);
  // Positive when to is counter-clockwise from from.
  static float SignedAngle(Vector2 from, Vector2 to);
  static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // Component-wise, with no check for zero: a zero divisor yields infinity or NaN under IEEE
  // floats.
  friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
  constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  constexpr Vector2& operator*=(float d) { return *this = *this * d; }
  constexpr Vector2& operator/=(float d) { return *this = *this / d; }

  // Approximate: the difference is shorter than kEpsilon.
  friend constexpr bool operator==(Vector2 a, Vector2 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    // Comparing squares avoids a root and keeps this constexpr. Equality is not transitive: a
    // chain of close neighbours can end in two unequal vectors. A NaN component makes it false.
    return dx * dx + dy * dy < kEpsilon * kEpsilon;
  }
};

// The type is complete from here on, and inline lets several source files include these
// definitions without clashing at link time.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

}  // namespace engine
