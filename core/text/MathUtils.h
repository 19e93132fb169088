#pragma once
// Random points around a centre, a percentage roll, horizontal distance, a
// screen-rectangle test and a relative float comparison. Random draws come
// from the engine's shared generator (main thread only).
#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

class MathUtils {
 public:
  // A point at `radius` on the horizontal circle around `center`, at one of
  // the 36 headings 0, 10, ..., 350 degrees.
  static engine::Vector3 RadomCirclePoint(const engine::Vector3& center, float radius);
  // A point drawn uniformly inside the horizontal disc of `radius`.
  static engine::Vector3 RadomInsideCirclePoint(const engine::Vector3& center, float radius);
  // A point drawn uniformly inside the ball of `radius`.
  static engine::Vector3 RadomOnSpherePoint(const engine::Vector3& center, float radius);
  // Succeeds with `prop` per cent: a draw in [0, 100] of at least 100 - prop.
  static bool Rand(float prop);
  static float DistanceIgnoreY(const engine::Vector3& pos1, const engine::Vector3& pos2);
  // The on-screen test of a point already projected to screen pixels:
  // pad <= x <= width - pad and pad <= y <= height - pad; depth is not tested.
  static bool InScreenRect(const engine::Vector3& screenPoint, float pad, float screenWidth, float screenHeight);
  // Whether the camera projects the position onto the screen with `pad`
  // pixels to spare on every side (InScreenRect with the screen's size). The
  // depth is not tested, so a point behind the camera can count as on
  // screen; without a camera nothing is on screen.
  static bool InCameraScreen(const engine::Ref<engine::Camera>& camera, const engine::Vector3& position, float pad);
  // Exact equality, or a relative difference below 1e-5 when neither is 0.
  static bool CheckFloatEqual(float a, float b);
};
