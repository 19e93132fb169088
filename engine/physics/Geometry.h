#pragma once
// Closest points, overlaps, ray hits and push-outs between world shapes
// (engine use inside the physics world).
#include <optional>

#include "engine/physics/Collider.h"

namespace engine::physics {

Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b);
Vector3 ClosestOnBox(Vector3 p, const WorldShape& box);
// The closest pair of points of two shapes' cores (segments or boxes) and
// their distance, radii not subtracted.
struct Closest {
  Vector3 onA, onB;
  float distance;
};
Closest CoreClosest(const WorldShape& a, const WorldShape& b);
bool Overlap(const WorldShape& a, const WorldShape& b);
// Distance along a unit direction to the first contact; none when missed.
std::optional<float> RayCast(Vector3 origin, Vector3 dir, const WorldShape& s, Vector3& normal);
// The displacement that moves capsule `mover` out of `obstacle` (zero when
// they do not overlap); normal is its unit direction.
Vector3 PushOut(const WorldShape& mover, const WorldShape& obstacle, Vector3& normal);
Bounds ShapeBounds(const WorldShape& s);

}  // namespace engine::physics
