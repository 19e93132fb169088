#pragma once
// NavMeshObstacle: an upright cylinder (radius and height, around `center`
// in the object's space, sized by the object's scale) that, while it is
// enabled on an active object with `carving` on, cuts a hole into the
// navigation mesh that answers the queries: the ground within its radius
// plus the mesh's agent radius is no longer walkable, so later path queries
// go around it and agents find their paths again (NavMesh::version counts
// up). Switching carving off, disabling or destroying the obstacle gives the
// ground back. The hole follows the obstacle when it moves or changes size;
// it is recomputed when a query or an agent next looks at the mesh. A
// non-carving obstacle changes no mesh (agents do not avoid one another or
// obstacles), nor does one of no size or with a position or size that is not
// a number. Main thread only.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class NavMeshObstacle : public Behaviour {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  Vector3 center;
  bool carving = false;

  // Whether it cuts the mesh now: carving, enabled, on an active object.
  bool carves() const;
  // The world centre of its bottom, its world radius and height.
  Vector3 worldBottom() const;
  float worldRadius() const;
  float worldHeight() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

 private:
  bool listed_ = false;
};

}  // namespace engine
