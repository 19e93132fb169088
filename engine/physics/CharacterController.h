#pragma once
// A character controller: an upright capsule (height, radius, centre) that is
// moved by Move and SimpleMove, sliding along the non-trigger colliders whose
// layers collide with its own (the collision matrix, Physics.h), other
// controllers included; colliders of its own object are ignored. Move returns
// where it touched (CollisionFlags: a contact whose normal points up is
// Below, down is Above, else Sides). A disabled controller or one whose object
// is not active does not move. As a collider it is never a trigger. Callers:
// unit code on the main thread, any phase.
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFlags.h"

namespace engine {

class CharacterController : public Collider {
 public:
  float height = 2.0f;
  float radius = 0.5f;
  Vector3 center;
  float slopeLimit = 45.0f;  // degrees: a contact this steep or flatter counts as ground
  float stepOffset = 0.3f;
  float skinWidth = 0.08f;

  // Moves by the displacement, resolving contacts; returns the contact flags.
  CollisionFlags Move(Vector3 motion);
  // Moves horizontally at `speed` per second over the frame's delta, with
  // gravity pulling down while not grounded (the vertical part of speed is
  // ignored); true when grounded afterwards.
  bool SimpleMove(Vector3 speed);

  bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
  CollisionFlags collisionFlags() const { return collisionFlags_; }
  // The displacement of the last move over the frame delta it took.
  Vector3 velocity() const { return velocity_; }

  physics::WorldShape ShapeAt(const physics::Placement& t) const override;

 protected:
  int ShapeParams(uint32_t* bits) const override;

 private:
  CollisionFlags collisionFlags_ = CollisionFlags::None;
  Vector3 velocity_;
  float fallSpeed_ = 0;
};

}  // namespace engine
