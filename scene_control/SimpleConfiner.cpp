/*
 * Builds a confiner from camera parameters and clamps a camera's world position with it.
 */
#include "scene_control/SimpleConfiner.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "scene_control/CameraParams.h"

namespace ZozaZador::Navgation {

std::shared_ptr<IConfineCamera> SimpleConfiner::Create(const engine::Ref<engine::Component>& c) {
  auto params = c.As<CameraParams>();
  if (!params) return nullptr;
  return std::make_shared<SimpleConfiner>(params->rangeX, params->rangeZ);
}

void SimpleConfiner::ConfineCamera(const engine::Ref<engine::Transform>& cam) {
  if (!cam) return;
  engine::Vector3 p = cam->position();
  // The upper bound is applied last: with the inverted range (10, -10), 0 becomes 10 and then -10.
  p.x = std::min(std::max(p.x, rangeX.x), rangeX.y);
  p.z = std::min(std::max(p.z, rangeZ.x), rangeZ.y);
  cam->set_position(p);
}

}  // namespace ZozaZador::Navgation
