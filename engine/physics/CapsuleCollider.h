#pragma once
// A capsule collider: a centre, a radius and a total height (caps included)
// along one of the object's axes (direction 0 x, 1 y, 2 z). The height scales
// with that axis, the radius with the larger of the other two.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  float height = 2.0f;
  int32_t direction = 1;
  physics::WorldShape ShapeAt(const physics::Placement& t) const override;

 protected:
  int ShapeParams(uint32_t* bits) const override;
};

}  // namespace engine
