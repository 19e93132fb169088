#pragma once
// Camera: a camera's state, without projection or drawing: its vertical
// field of view, clip planes and draw order. Scenes and templates set the
// fields ("engine.Camera"); code finds cameras as components and moves them
// through their transforms. Main thread only, like every component.
#include "engine/scene/Behaviour.h"

namespace engine {

class Camera : public Behaviour {
 public:
  float fieldOfView = 60.0f;     // degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;            // cameras draw in rising depth
};

}  // namespace engine
