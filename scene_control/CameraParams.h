#pragma once
// CameraParams: how a battle scene describes its camera, a behaviour on the
// scene object tagged "SpawnPoint" whose fields are scene data (registered as
// "ZozaZador.Navgation.CameraParams"): follow or free camera, the field of
// view and the x and z ranges the camera is confined to (x = minimum,
// y = maximum; unset ranges span every float, so they do not confine). The
// battle camera reads it once at battle set-up. Main thread only.
#include <limits>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace ZozaZador::Navgation {

class CameraParams : public engine::Behaviour {
 public:
  bool alwaysFocusRole = false;  // read, no behaviour depends on it
  bool isFree = false;
  float cameraFov = 30;
  engine::Vector2 rangeX{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()};
  engine::Vector2 rangeZ{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()};
};

}  // namespace ZozaZador::Navgation
