/*
 * Turns an object about a remembered centre, then shifts it by the followed node's own step.
 * SetFollowObj seeds that centre and each Update replaces it with the node's current position.
 */
#include "actions/RotationBehavior.h"

#include "engine/math/Quaternion.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"

namespace OmbrelClient::Character {

void RotationBehavior::Reset() {
  isActive = false;
  offset = engine::Vector3();
}

void RotationBehavior::SetFollowObj(const engine::Ref<engine::Transform>& target, const engine::Vector3& off,
                                    float newSpeed) {
  followTarget = target;
  offset = off;
  if (newSpeed != 0) speed = newSpeed;
  // A null target is stored as well, which makes Update idle; the object stays where it is.
  if (!target) return;
  transform()->set_position(target->position() + offset);
  // Without this seed the first Update would swing the object around a stale centre.
  priotPosition = target->position();
  isActive = true;
}

void RotationBehavior::Update() {
  if (!followTarget) return;
  auto* self = transform();
  const float degrees = static_cast<float>(motionDirection) * speed * engine::Time::deltaTime();
  const engine::Quaternion turn = engine::Quaternion::AngleAxis(degrees, engine::Vector3(0, 1, 0));
  // Around the previous centre: position and facing both turn.
  self->set_position(priotPosition + turn * (self->position() - priotPosition));
  self->set_rotation(turn * self->rotation());
  const engine::Vector3 now = followTarget->position();
  self->set_position(self->position() + (now - priotPosition));
  // Stored only after the shift, which needs the old value.
  priotPosition = now;
}

}  // namespace OmbrelClient::Character
