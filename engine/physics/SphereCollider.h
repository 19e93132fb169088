#pragma once
// A sphere collider: a centre in the object's frame and a radius scaled by the
// largest axis of the object's scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  physics::WorldShape ShapeAt(const physics::Placement& t) const override;

 protected:
  int ShapeParams(uint32_t* bits) const override;
};

}  // namespace engine
