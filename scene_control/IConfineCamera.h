#pragma once
// IConfineCamera: something that keeps a camera transform inside the scene's
// camera ranges; the battle camera holds one built from the scene's
// CameraParams (SimpleConfiner). Main thread only.
#include "engine/base/Ref.h"

namespace engine {
class Transform;
}

namespace ZozaZador::Navgation {

class IConfineCamera {
 public:
  virtual ~IConfineCamera() = default;
  // Moves the transform into the ranges; nothing for a missing one.
  virtual void ConfineCamera(const engine::Ref<engine::Transform>& cam) = 0;
};

}  // namespace ZozaZador::Navgation
