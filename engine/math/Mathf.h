#pragma once
// Scalar math helpers with the engine's conventions: angles in degrees where
// the name says so, clamped interpolation, half-to-even rounding.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace engine {

struct Mathf {
  static constexpr float PI = 3.14159274f;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
  static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
  static constexpr float Rad2Deg = 1.0f / Deg2Rad;
  // The smallest positive float (a denormal), not the machine epsilon.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

  static float Sin(float f) { return std::sin(f); }
  static float Cos(float f) { return std::cos(f); }
  static float Tan(float f) { return std::tan(f); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Sqrt(float f) { return std::sqrt(f); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float power) { return std::exp(power); }
  static float Log(float f) { return std::log(f); }
  static float Log(float f, float base) { return static_cast<float>(std::log(double{f}) / std::log(double{base})); }
  static float Log10(float f) { return std::log10(f); }

  static float Abs(float f) { return std::fabs(f); }
  // INT32_MIN has no positive counterpart: throws OverflowException.
  static int32_t Abs(int32_t value);

  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
  static constexpr int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
  // Of an empty list: 0.
  static float Min(std::initializer_list<float> values);
  static float Max(std::initializer_list<float> values);
  static int32_t Min(std::initializer_list<int32_t> values);
  static int32_t Max(std::initializer_list<int32_t> values);

  // 1 for zero and positive values, -1 for negative ones.
  static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  static constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr int32_t Clamp(int32_t value, int32_t min, int32_t max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }
  // Half to even: Round(2.5) == 2, Round(3.5) == 4, Round(-2.5) == -2.
  static float Round(float f);
  // The integer forms convert as the runtime's cast does: NaN and values
  // outside the int32 range give INT32_MIN.
  static int32_t FloorToInt(float f);
  static int32_t CeilToInt(float f);
  static int32_t RoundToInt(float f);

  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Interpolates along the shorter way round the circle (degrees).
  static float LerpAngle(float a, float b, float t);
  // 0 when a == b.
  static float InverseLerp(float a, float b, float value);
  static float MoveTowards(float current, float target, float maxDelta);
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  // Hermite ease between from and to for t in 0..1.
  static float SmoothStep(float from, float to, float t);
  // Critically damped spring towards target; a non-positive deltaTime leaves
  // current and currentVelocity unchanged.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                          float deltaTime);

  // t wrapped into [0, length].
  static float Repeat(float t, float length);
  // t bounced between 0 and length.
  static float PingPong(float t, float length);
  // Shortest signed difference target - current in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target);
  // Relative comparison with a floor of 8 * Epsilon.
  static bool Approximately(float a, float b);
};

}  // namespace engine
