#pragma once
// Unscaled time, which keeps running while the game's time scale is 0.
#include "engine/scene/Behaviour.h"

class RealTime : public engine::Behaviour {
 public:
  // Seconds since the application started.
  static float time();
  // The duration of the last frame in seconds.
  static float deltaTime();
};
