#pragma once
// A box collider: a centre and a size in the object's frame, turned with the
// object's rotation and scaled by its scale.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 center;
  Vector3 size{1, 1, 1};
  physics::WorldShape ShapeAt(const physics::Placement& t) const override;

 protected:
  int ShapeParams(uint32_t* bits) const override;
};

}  // namespace engine
