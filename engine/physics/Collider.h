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
class PlacementCache;

// A collider's shape as last placed, with what it was placed from: the
// transforms of its chain and their change stamps, and the bits of the
// collider's own fields the shape reads. While all of them are as they were,
// a new placement would give these very floats, so the shape is used as it
// is (engine use: the physics step and queries).
struct KeptShape {
  static constexpr int kMaxDepth = 8;  // deeper chains are placed anew each time
  static constexpr int kMaxParams = 8;
  // What the shape was placed from (read first, together); depth -1: not
  // kept (placed anew on the next use).
  struct Level {
    const Transform* transform = nullptr;
    uint64_t stamp = 0;
  };
  int depth = -1;
  int params = 0;
  uint32_t paramBits[kMaxParams] = {};
  Level chain[kMaxDepth];
  // Transform::anyChangeStamp() when the chain was last found as it was
  // placed from (while it stands, the chain needs no walk).
  uint64_t checkedAt = 0;
  // Raised whenever the shape's floats change (a placement that gives the
  // same floats keeps it); 0 before the first placement.
  uint64_t version = 0;
  // Raised on every placement made (the chain may be another one).
  uint64_t placed = 0;
  Vector3 lo, hi;    // bounds.min(), bounds.max()
  float reach = 0;   // the largest magnitude of lo and hi
  bool finite = false;  // lo and hi are finite
  int8_t controller = -1;  // whether the collider is a character controller; -1 not asked yet
  // The step's rigid body of the collider, good while `bodyPlaced` is
  // `placed` and the world's registered bodies are those of `bodyEpoch`.
  Rigidbody* body = nullptr;
  uint64_t bodyEpoch = 0, bodyPlaced = 0;
  Bounds bounds;     // ShapeBounds(shape)
  WorldShape shape;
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
  // The shape in world space as kept, placed anew only when the transform
  // chain or the collider's fields changed since (engine use; `placements`
  // shares chain reads among colliders placed while nothing moves). Good
  // until the next change of a transform or a field.
  const physics::KeptShape& Kept(physics::PlacementCache* placements = nullptr) const;
  // Registered with the world and enabled.
  bool isActive() const { return registered_ && enabled_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The bits of the fields the shape is placed from (at most
  // KeptShape::kMaxParams), or -1 when the shape reads more than its fields
  // and the transform chain (then it is never kept).
  virtual int ShapeParams(uint32_t* bits) const {
    (void)bits;
    return -1;
  }

 private:
  friend class Physics;
  // The same for the collider's transform (null when the collider is destroyed).
  const physics::KeptShape& Kept(physics::PlacementCache* placements, const Transform* t) const;
  const physics::KeptShape& Place(physics::PlacementCache* placements, const Transform* t, const uint32_t* bits,
                                  int params) const;
  mutable physics::KeptShape kept_;
  bool enabled_ = true;
  bool registered_ = false;
};

}  // namespace engine
