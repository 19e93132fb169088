/*
 * Draws numbers from two unrelated generators: a four-word state held as a part of the current
 * engine context, and a table of past values held by each SystemRandom object. For the first, a
 * float draw asks the installed hook before it touches the state, while an integer draw goes
 * straight to Next(). For the second, each draw scales or reduces what InternalSample() returns.
 * How many samples a call takes, and in which order, is part of the sequence a seed gives, so
 * changing either changes the results that follow.
 */
#include "engine/base/Random.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "engine/base/EngineContext.h"
#include "engine/base/Exceptions.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// The added 1 matters for seed 0: the words become 0, 1, 1812433254 and so on. An all-zero state
// would yield zeros forever.
Random::State MakeState(int32_t seed) {
  Random::State s;
  s.s0 = static_cast<uint32_t>(seed);
  s.s1 = s.s0 * 1812433253u + 1u;
  s.s2 = s.s1 * 1812433253u + 1u;
  s.s3 = s.s2 * 1812433253u + 1u;
  return s;
}

// The engine's shared generator.
struct RandomPart : EngineContext::Part {
  Random::State state = MakeState(0);
  Random::DrawHook hook;
};

RandomPart& SharedPart() { return EngineContext::Of<RandomPart>("Random"); }

Random::State& Shared() { return SharedPart().state; }

// The runtime's int arithmetic wraps; these do the same without signed overflow.
int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

constexpr int32_t kMbig = 2147483647;
constexpr int32_t kMseed = 161803398;

}  // namespace

void Random::InitState(int32_t seed) { Shared() = MakeState(seed); }
Random::State Random::state() { return Shared(); }
void Random::set_state(const State& s) { Shared() = s; }
void Random::SetDrawHook(DrawHook hook) { SharedPart().hook = std::move(hook); }

// One step: the words move down a place and the new one enters at s3. t is taken first because s0
// is overwritten next. From the words 1, 0, 0, 0, t is 2049 and the result is 2049 ^ 8 = 2057.
uint32_t Random::Next() {
  State& s = Shared();
  const uint32_t t = s.s0 ^ (s.s0 << 11);
  s.s0 = s.s1;
  s.s1 = s.s2;
  s.s2 = s.s3;
  s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
  return s.s3;
}

float Random::value() {
  if (auto& hook = SharedPart().hook) return hook(0.0f, 1.0f);
  return static_cast<float>(Next() & 0x7FFFFFu) / 8388607.0f;
}

int32_t Random::Range(int32_t min, int32_t max) {
  // Returns before the modulo by a zero span, and without consuming a draw.
  if (max <= min) return min;
  // Subtracted in 64 bits, since the widest span, 4294967295, overflows int32 but fits uint32.
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  return static_cast<int32_t>(static_cast<int64_t>(min) + Next() % span);
}

float Random::Range(float min, float max) {
  if (auto& hook = SharedPart().hook) return hook(min, max);
  const float t = value();
  return (1.0f - t) * min + t * max;  // exact at both ends
}

Vector2 Random::insideUnitCircle() {
  const float angle = value() * kTwoPi;
  // The root evens out the density by area: a quarter of the disc lies within radius 0.5, and a
  // quarter of the draws (below 0.25) land there.
  const float r = std::sqrt(value());
  return Vector2(r * std::cos(angle), r * std::sin(angle));
}

Vector3 Random::onUnitSphere() {
  const float z = Range(-1.0f, 1.0f);
  const float angle = value() * kTwoPi;
  const float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
  return Vector3(r * std::cos(angle), r * std::sin(angle), z);
}

Vector3 Random::insideUnitSphere() {
  const Vector3 p = onUnitSphere();
  const float r = std::cbrt(value());
  return Vector3(p.x * r, p.y * r, p.z * r);
}

SystemRandom::SystemRandom()
    : SystemRandom(static_cast<int32_t>(static_cast<uint32_t>(
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
              .count()))) {}

SystemRandom::SystemRandom(int32_t seed) {
  const int32_t subtraction = seed == INT32_MIN ? INT32_MAX : std::abs(seed);
  int32_t mj = kMseed - subtraction;
  seeds_[55] = mj;
  int32_t mk = 1;
  // Fill the table in the order 21, 42, 8, ... (21 * i mod 55).
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so i from 1 to 54 reaches each entry 1 to 54 once. Entry 55 is
    // set above and entry 0 stays unused.
    const int ii = (21 * i) % 55;
    seeds_[ii] = mk;
    mk = WrapSub(mj, mk);
    if (mk < 0) mk = WrapAdd(mk, kMbig);
    mj = seeds_[ii];
  }
  // Warm up: four passes of subtracting the entry 31 places ahead (cyclically).
  for (int k = 1; k < 5; ++k) {
    for (int i = 1; i < 56; ++i) {
      seeds_[i] = WrapSub(seeds_[i], seeds_[1 + (i + 30) % 55]);
      if (seeds_[i] < 0) seeds_[i] = WrapAdd(seeds_[i], kMbig);
    }
  }
  inext_ = 0;
  inextp_ = 21;
}

int32_t SystemRandom::InternalSample() {
  if (++inext_ >= 56) inext_ = 1;
  if (++inextp_ >= 56) inextp_ = 1;
  int32_t r = WrapSub(seeds_[inext_], seeds_[inextp_]);
  // Keeps the sample below kMbig, so that Sample() stays below 1.
  if (r == kMbig) --r;
  if (r < 0) r = WrapAdd(r, kMbig);
  seeds_[inext_] = r;
  return r;
}

double SystemRandom::Sample() { return InternalSample() * (1.0 / kMbig); }

// A sample with more than 31 bits of spread, for ranges wider than int32.
double SystemRandom::SampleForLargeRange() {
  int32_t r = InternalSample();
  // The second sample only picks the sign. The shift and division below then map the largest r,
  // 2147483646, to 4294967292 / 4294967293, just under 1.
  if (InternalSample() % 2 == 0) r = -r;
  double d = r;
  d += kMbig - 1;
  d /= 2.0 * kMbig - 1;
  return d;
}

int32_t SystemRandom::Next() { return InternalSample(); }

int32_t SystemRandom::Next(int32_t maxValue) {
  if (maxValue < 0) throw ArgumentOutOfRangeException("'maxValue' must be greater than zero.");
  return static_cast<int32_t>(Sample() * maxValue);
}

int32_t SystemRandom::Next(int32_t minValue, int32_t maxValue) {
  if (minValue > maxValue) throw ArgumentOutOfRangeException("'minValue' cannot be greater than maxValue.");
  const int64_t range = static_cast<int64_t>(maxValue) - minValue;
  if (range <= INT32_MAX) return static_cast<int32_t>(Sample() * static_cast<double>(range)) + minValue;
  return static_cast<int32_t>(static_cast<int64_t>(SampleForLargeRange() * static_cast<double>(range)) + minValue);
}

double SystemRandom::NextDouble() { return Sample(); }

void SystemRandom::NextBytes(std::span<uint8_t> buffer) {
  for (auto& b : buffer) b = static_cast<uint8_t>(InternalSample() % 256);
}

}  // namespace engine
