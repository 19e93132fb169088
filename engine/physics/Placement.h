#pragma once
// The world placement of a transform, read once from its chain up to the root
// (engine use inside the physics world: a collider's shape and its rigid body
// come from one walk). Point, Position, Rotation and LossyScale give exactly
// what Transform's TransformPoint, position, rotation and lossyScale give (the
// same arithmetic in the same order); those walk the chain anew on each call.
// A chain deeper than the placement holds is asked of the transform itself.
// A placement is only good until a transform of the chain changes;
// PlacementCache shares the chain read among the colliders of one object and
// its children. Main thread.
#include <array>
#include <memory>
#include <new>
#include <type_traits>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace engine::physics {

class Placement {
 public:
  static constexpr int kMaxDepth = 16;

  // MissingReferenceException when a transform of the chain is destroyed;
  // a null transform places at the origin, unturned and unscaled.
  explicit Placement(const Transform* t) { Walk(t, t); }
  // The placement of a child of `parent`'s transform, from the parent's
  // chain already read (the child's own parent link is not followed).
  Placement(const Transform* child, const Placement& parent) {
    if (!parent.complete() || parent.n_ == kMaxDepth) {
      Walk(child, child);
      return;
    }
    levels_[0] = Read(child);
    for (int k = 0; k < parent.n_; ++k) levels_[k + 1] = parent.levels_[k];
    n_ = parent.n_ + 1;
  }

  Vector3 Point(Vector3 p) const {
    if (deep_) return deep_->TransformPoint(p);
    for (int k = 0; k < n_; ++k) p = Up(k, p);
    return p;
  }
  Vector3 Position() const {
    if (deep_) return deep_->position();
    if (n_ == 0) return Vector3();
    Vector3 p = levels_[0].Position();
    for (int k = 1; k < n_; ++k) p = Up(k, p);
    return p;
  }
  Quaternion Rotation() const {
    if (deep_) return deep_->rotation();
    if (n_ == 0) return Quaternion::identity;
    Quaternion r = levels_[n_ - 1].Rotation();
    for (int k = n_ - 2; k >= 0; --k) r = r * levels_[k].Rotation();
    return r;
  }
  Vector3 LossyScale() const {
    if (deep_) return deep_->lossyScale();
    if (n_ == 0) return Vector3(1, 1, 1);
    Vector3 s = levels_[n_ - 1].Scale();
    for (int k = n_ - 2; k >= 0; --k) s = Vector3::Scale(s, levels_[k].Scale());
    return s;
  }

  // The chain's transforms read, from the placed one up (all of the chain
  // unless it is deeper than kMaxDepth: then `complete` is false).
  int depth() const { return n_; }
  const Transform* at(int k) const { return levels_[k].transform; }
  bool complete() const { return deep_ == nullptr; }

 private:
  // A transform's local placement (plain floats: the levels a placement does
  // not use are never written).
  struct Level {
    const Transform* transform;
    float position[3], rotation[4], scale[3];
    Vector3 Position() const { return {position[0], position[1], position[2]}; }
    Quaternion Rotation() const { return {rotation[0], rotation[1], rotation[2], rotation[3]}; }
    Vector3 Scale() const { return {scale[0], scale[1], scale[2]}; }
  };
  static Level Read(const Transform* t) {
    const Vector3 p = t->localPosition(), s = t->localScale();
    const Quaternion r = t->localRotation();
    return {t, {p.x, p.y, p.z}, {r.x, r.y, r.z, r.w}, {s.x, s.y, s.z}};
  }
  void Walk(const Transform* from, const Transform* placed) {
    for (const Transform* at = from; at; at = at->parentRaw()) {
      if (n_ == kMaxDepth) {
        deep_ = placed;
        break;
      }
      levels_[n_++] = Read(at);
    }
  }
  // A point of level k's frame in its parent's frame.
  Vector3 Up(int k, Vector3 p) const {
    const Level& l = levels_[k];
    return l.Position() + l.Rotation() * Vector3::Scale(l.Scale(), p);
  }
  Level levels_[kMaxDepth];
  int n_ = 0;
  const Transform* deep_ = nullptr;
};

// The placements of the last few transforms placed, for a run of shapes
// placed while no transform changes (inside one step). The
// colliders of a unit sit on one object and its children and register
// together: one on the same object as a recent one reads no transform, one on
// a child of it reads its own level only. A placement returned stays good
// until the next call.
class PlacementCache {
 public:
  const Placement& Of(const Transform* t) {
    for (Slot& r : recent_)
      if (r.used && r.transform == t) return r.placement();
    Slot& slot = recent_[next_];
    next_ = (next_ + 1) % recent_.size();
    const Transform* parent = t ? t->parentRaw() : nullptr;
    Slot* up = nullptr;
    for (Slot& r : recent_)
      if (parent && r.used && r.transform == parent && &r != &slot) up = &r;
    slot.used = false;  // while it is made anew (a destroyed level throws)
    if (up) std::construct_at(&slot.placement(), t, up->placement());
    else std::construct_at(&slot.placement(), t);
    slot.transform = t;
    slot.used = true;
    return slot.placement();
  }

 private:
  // A placement is made in its slot only when needed (a cache is made for
  // every run of shapes, most of which place nothing).
  struct Slot {
    const Transform* transform = nullptr;
    bool used = false;
    alignas(Placement) unsigned char storage[sizeof(Placement)];
    Placement& placement() { return *std::launder(reinterpret_cast<Placement*>(storage)); }
  };
  static_assert(std::is_trivially_destructible_v<Placement>);
  std::array<Slot, 4> recent_;
  size_t next_ = 0;
};

}  // namespace engine::physics
