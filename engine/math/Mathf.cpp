/*
 * Implements the scalar helpers that need more than one expression. Float-to-integer conversions
 * share CastToInt, and rounding goes through RoundEven first. The angle functions wrap differences
 * with Repeat and then pick the shorter direction.
 */
#include "engine/math/Mathf.h"

#include "engine/base/Exceptions.h"

namespace engine {

namespace {

// The runtime's (int) cast of a double: truncation, INT32_MIN when the value
// has no int32 counterpart.
int32_t CastToInt(double v) {
  // Negating the range test sends NaN here as well. The lower bound is one below INT32_MIN because
  // truncation still brings -2147483648.5 into range.
  if (!(v > -2147483649.0 && v < 2147483648.0)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// Half to even regardless of the current rounding mode.
double RoundEven(double v) {
  if (!std::isfinite(v)) return v;
  double r = std::floor(v);
  double diff = v - r;
  // An exact half goes up only from an odd floor: 2.5 stays at 2, 3.5 becomes 4, and -2.5 goes
  // from -3 to -2.
  if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  return r;
}

}  // namespace

int32_t Mathf::Abs(int32_t value) {
  // The negated value would not fit in int32_t.
  if (value == std::numeric_limits<int32_t>::min())
    throw OverflowException("Negating the minimum value of a twos complement number is invalid.");
  return value < 0 ? -value : value;
}

float Mathf::Min(std::initializer_list<float> values) {
  if (values.size() == 0) return 0.0f;
  float m = *values.begin();
  for (float v : values) m = v < m ? v : m;
  return m;
}

float Mathf::Max(std::initializer_list<float> values) {
  if (values.size() == 0) return 0.0f;
  float m = *values.begin();
  for (float v : values) m = v > m ? v : m;
  return m;
}

int32_t Mathf::Min(std::initializer_list<int32_t> values) {
  if (values.size() == 0) return 0;
  int32_t m = *values.begin();
  for (int32_t v : values) m = v < m ? v : m;
  return m;
}

int32_t Mathf::Max(std::initializer_list<int32_t> values) {
  if (values.size() == 0) return 0;
  int32_t m = *values.begin();
  for (int32_t v : values) m = v > m ? v : m;
  return m;
}

float Mathf::Round(float f) { return static_cast<float>(RoundEven(f)); }
int32_t Mathf::FloorToInt(float f) { return CastToInt(std::floor(double{f})); }
int32_t Mathf::CeilToInt(float f) { return CastToInt(std::ceil(double{f})); }
int32_t Mathf::RoundToInt(float f) { return CastToInt(RoundEven(f)); }

float Mathf::LerpAngle(float a, float b, float t) {
  float delta = Repeat(b - a, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  // The result is not wrapped: from 350 to 10 at t = 0.5 gives 360.
  return a + delta * Clamp01(t);
}

float Mathf::InverseLerp(float a, float b, float value) {
  // Avoids dividing by zero on an empty range.
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  // Within reach the target itself is returned: 350 towards 10 with a limit of 30 gives 10, not
  // 370.
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // The cubic is flat at both ends; t = 0.25 becomes 0.15625.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates exp(-x) without calling exp; x = 0.133 gives about 0.875.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  // Capping the gap at maxSpeed * smoothTime limits the speed. The target is then moved to match,
  // so originalTo keeps the real one for the overshoot check.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    currentVelocity = (output - originalTo) / deltaTime;
  }
  return output;
}

// Floor, unlike truncation, wraps negatives upwards: t = -1 with length 3 gives 2. The clamp keeps
// rounding error inside the range.
float Mathf::Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float Mathf::PingPong(float t, float length) {
  // One full bounce takes twice the length: with length 3, t = 4 gives 3 - |4 - 3| = 2.
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

bool Mathf::Approximately(float a, float b) {
  // The floor matters near zero, where the relative term vanishes and even 0 against 0 would fail
  // the strict comparison.
  return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

}  // namespace engine
