#pragma once
// The frame-counter component: frames per second over the last half second of
// real time, with optional memory and device-information counters.
#include "engine/scene/Behaviour.h"

namespace engine {

class FrameCounter : public Behaviour {
 public:
  bool showMemory = false;
  bool showDeviceInfo = false;
  float fps() const { return fps_; }
  void Update() override;

 private:
  float fps_ = 0;
  float elapsed_ = 0;
  int frames_ = 0;
};

}  // namespace engine
