#pragma once
// RotationBehavior: makes its object circle around a followed node while it
// is carried along with it. SetFollowObj places the object at the target's
// position + offset; then every frame the object turns about the world up
// axis through the target's previous position by motionDirection x speed x
// the frame's scaled time (degrees), and moves by the target's movement
// since the previous frame, so it keeps its distance while the target walks.
// Waking and each trip through the object pool ("OnSpawned", "OnDespawned")
// reset it to inactive with a zero offset. Without a target it does nothing.
// Main thread only.
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace OmbrelClient::Character {

class RotationBehavior : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> followTarget;
  engine::Vector3 offset;
  float speed = 30;  // degrees per second
  int32_t motionDirection = 1;
  bool isActive = false;
  engine::Vector3 priotPosition;  // the target's position at the previous frame

  // speed 0 keeps the current speed.
  void SetFollowObj(const engine::Ref<engine::Transform>& target, const engine::Vector3& offset, float speed);

  void Awake() override { Reset(); }
  void OnSpawned() { Reset(); }
  void OnDespawned() { Reset(); }
  void Update() override;

 private:
  void Reset();
};

}  // namespace OmbrelClient::Character
