#pragma once
// A mesh collider: the convex hull of its shared mesh's vertices, placed by
// the object's transform (position, rotation and scale, parents included).
// Only convex mesh colliders take part in queries, controller moves and
// trigger contacts; one that is not convex, or has no mesh or no vertex, has
// no shape and touches nothing. Main thread.
#include "engine/physics/Collider.h"
#include "engine/physics/Mesh.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  Ref<Mesh> sharedMesh;
  bool convex = false;
  physics::WorldShape ShapeAt(const physics::Placement& t) const override;
};

}  // namespace engine
