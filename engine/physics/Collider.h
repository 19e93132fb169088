#pragma once
// Collider: the base of the shapes the physics world knows (sphere, box,
// capsule, and the character controller's capsule). A collider takes part in
// queries, controller moves and trigger contacts while it is enabled and its
// object is active in a scene; the world keeps it registered between its
// OnEnable and OnDisable. Trigger colliders are passed through by controller
// moves but are found by queries and report contacts (Physics.h). Main thread.
#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;

namespace physics {
class Placement;
// A collider's shape in world space: a capsule (a segment swept by a radius;
// a sphere has a zero segment), an oriented box, the convex hull of points,
// or nothing (a shape that touches nothing).
struct WorldShape {
  bool box = false;
  bool hull = false;   // the convex hull of `points`
  bool empty = false;  // no shape at all
  Vector3 a, b;        // capsule segment ends (equal for a sphere)
  float radius = 0;
  Vector3 center;      // box centre
  Vector3 axis[3];     // box axes, unit length
  Vector3 half;        // box half extents along the axes
  std::vector<Vector3> points;                  // hull corners
  const std::vector<int32_t>* faces = nullptr;  // hull triangles (indices into points), when known
};
}  // namespace physics

class Collider : public Component {
 public:
  bool isTrigger = false;

  bool enabled() const { return enabled_; }
  void set_enabled(bool value) { enabled_ = value; }
  // The rigid body on this object or the nearest parent; null without one.
  Ref<Rigidbody> attachedRigidbody() const;
  // World-space bounds of the shape.
  Bounds bounds() const;
  // The shape in world space, from the transform (position, rotation, lossy scale).
  physics::WorldShape worldShape() const;
  // The same from the transform's placement read beforehand (engine use).
  virtual physics::WorldShape ShapeAt(const physics::Placement& t) const = 0;
  // Registered with the world and enabled.
  bool isActive() const { return registered_ && enabled_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  bool enabled_ = true;
  bool registered_ = false;
};

}  // namespace engine
