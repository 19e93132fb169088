#pragma once
// SimpleConfiner: the confiner of a scene's CameraParams. It copies the x and
// z ranges when it is made (later changes of the parameters do not reach it)
// and clamps a camera's world x and z into them, y unchanged; a range whose
// minimum exceeds its maximum yields the maximum. Main thread only; nothing
// fails.
#include <memory>

#include "engine/base/Ref.h"
#include "engine/math/Vector2.h"
#include "scene_control/IConfineCamera.h"

namespace engine {
class Component;
}

namespace ZozaZador::Navgation {

class SimpleConfiner : public IConfineCamera {
 public:
  SimpleConfiner(engine::Vector2 x, engine::Vector2 z) : rangeX(x), rangeZ(z) {}

  // A confiner of the parameters; null when the component is missing,
  // destroyed or not a CameraParams.
  static std::shared_ptr<IConfineCamera> Create(const engine::Ref<engine::Component>& c);

  void ConfineCamera(const engine::Ref<engine::Transform>& cam) override;

  engine::Vector2 rangeX;
  engine::Vector2 rangeZ;
};

}  // namespace ZozaZador::Navgation
