/*
 * Works out in world space the cylinder an obstacle cuts, and keeps the obstacle listed with
 * NavMeshCarving from OnEnable to OnDisable.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/NavMeshCarving.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

bool NavMeshObstacle::carves() const {
  return !IsDestroyed() && carving && enabled() && gameObject() && gameObject()->activeInHierarchy();
}

Vector3 NavMeshObstacle::worldBottom() const {
  const Transform* t = transform();
  const Vector3 c = t->TransformPoint(center);
  return Vector3{c.x, c.y - worldHeight() / 2, c.z};
}

float NavMeshObstacle::worldRadius() const {
  const Vector3 s = transform()->lossyScale();
  // The larger ground scale counts, so the hole stays round: radius 0.5 at scale (2, 1, 3) gives
  // 1.5.
  return radius * std::max(std::fabs(s.x), std::fabs(s.z));
}

float NavMeshObstacle::worldHeight() const { return height * std::fabs(transform()->lossyScale().y); }

void NavMeshObstacle::OnEnable() {
  if (listed_) return;
  NavMeshCarving::Add(this);
  listed_ = true;
}

void NavMeshObstacle::OnDisable() {
  // OnDestroy comes here too, perhaps after a disable.
  if (!listed_) return;
  NavMeshCarving::Remove(this);
  listed_ = false;
}

}  // namespace engine
