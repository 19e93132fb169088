#pragma once
// Time as the client reads it, from the running frame loop.
#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static int32_t frameCount();
  static float fixedDeltaTime();
  static void set_fixedDeltaTime(float v);
  static float fixedTime();
  static float timeScale();
  static void set_timeScale(float v);
  static float maximumDeltaTime();
  static void set_maximumDeltaTime(float v);
  static bool inFixedTimeStep();
};

}  // namespace engine
