#pragma once
// Camera: a camera's state and its perspective projection, without drawing:
// its vertical field of view, clip planes and draw order. Scenes and
// templates set the fields ("engine.Camera"); code finds cameras as
// components and moves them through their transforms. Main thread only, like
// every component.
//
// Least form: a camera covers the whole screen (Screen::width x height, its
// aspect the screen's); orthographic cameras, viewport rectangles, target
// textures and the other camera settings are still missing.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Camera : public Behaviour {
 public:
  float fieldOfView = 60.0f;     // degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;            // cameras draw in rising depth

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  // Screen pixels of a world point: x and y from the screen's bottom left, z
  // the depth along the camera's forward axis in world units. A point behind
  // the camera (z < 0) projects mirrored through the centre; a point in the
  // camera's plane (z = 0) has no finite screen position (x and y are not
  // numbers or infinite).
  Vector3 WorldToScreenPoint(const Vector3& position) const;

  // The first enabled camera, in the loaded scenes, on an active object
  // tagged "MainCamera"; none without one.
  static Ref<Camera> main();
};

}  // namespace engine
