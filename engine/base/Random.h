#pragma once
// Random numbers. Random is the engine's one shared generator (main thread
// only, part of the current engine; NoEngineException without one): every draw
// of the game comes from it, so seeding it with InitState makes a run repeat
// exactly, and every engine starts from the unseeded state. SystemRandom is the runtime's own seeded
// generator class, which gives the runtime's sequence for a seed.
#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Xorshift128 over four 32-bit words. InitState(seed) sets the words to seed,
// then each the previous times 1812433253 plus 1. Until seeded, the generator
// is in the state of InitState(0).
class Random {
 public:
  struct State {
    uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    friend bool operator==(const State&, const State&) = default;
  };

  static void InitState(int32_t seed);
  // The whole generator state, to save and restore a sequence.
  static State state();
  static void set_state(const State& s);

  // Test seam: while a hook is set, every float draw (value, Range(float,
  // float) and the shapes built on them) is answered by the hook, given the
  // draw's closed interval, instead of by the state; so a test pins each
  // drawn value and sees the order of the draws. Integer draws keep the
  // state. The hook belongs to the current engine; an empty one removes it.
  using DrawHook = std::function<float(float min, float max)>;
  static void SetDrawHook(DrawHook hook);

  // Uniform in [0, 1], both ends included.
  static float value();
  // Uniform in [min, max): max excluded; min when max <= min.
  static int32_t Range(int32_t min, int32_t max);
  // Uniform in [min, max], both ends included.
  static float Range(float min, float max);
  // Uniform inside the unit disc / ball, and on the unit sphere.
  static Vector2 insideUnitCircle();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();

 private:
  static uint32_t Next();
};

// The runtime's seeded generator: Knuth's subtractive method with the
// runtime's seeding, its own lag constants and scaling.
class SystemRandom {
 public:
  // Seeded from the millisecond tick count: generators made within the same
  // tick give the same sequence.
  SystemRandom();
  explicit SystemRandom(int32_t seed);

  // Uniform in [0, 2147483647).
  int32_t Next();
  // Uniform in [0, maxValue); 0 when maxValue is 0. A negative maxValue throws
  // ArgumentOutOfRangeException.
  int32_t Next(int32_t maxValue);
  // Uniform in [minValue, maxValue); minValue when they are equal. minValue
  // above maxValue throws ArgumentOutOfRangeException.
  int32_t Next(int32_t minValue, int32_t maxValue);
  // Uniform in [0, 1).
  double NextDouble();
  void NextBytes(std::span<uint8_t> buffer);

 private:
  int32_t InternalSample();
  double Sample();
  double SampleForLargeRange();

  std::array<int32_t, 56> seeds_{};
  int inext_ = 0;
  int inextp_ = 21;
};

}  // namespace engine
