#pragma once
// The steering library's detectable object: a behaviour that radars and
// steering can see, with a centre (in the object's local units) and a radius.
// From its first enabling until it is destroyed it is registered in the
// engine-wide table from collider instance id to detectable object, for every
// collider of its object and the object's children (those present then, and
// any registered later), so that a radar's sphere overlap finds it through
// any of them; a disabled one stays registered, radars decide what a disabled
// vehicle counts for. Main thread only; NoEngineException without an engine.
#include <cstdint>
#include <memory>

#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Collider;
}

namespace engine::steer {

class DetectableObject : public Behaviour {
 public:
  Vector3 center;    // local offset of the detectable's centre
  float radius = 1;  // in the object's local units

  // The centre in world space (the object's position when it has none).
  Vector3 Position() const;
  // The radius scaled by the largest component of the object's world scale.
  float ScaledRadius() const;

  void OnEnable() override;
  void OnDestroy() override;

  // Registers one more collider for this object; registering
  // a collider of another detectable moves it here.
  void RegisterCollider(const Ref<Collider>& collider);
  // The detectable registered for the collider's instance id, when it exists
  // and is not destroyed.
  static Ref<DetectableObject> ForCollider(int32_t colliderInstanceId);
  // How many colliders are registered in the current engine.
  static size_t RegisteredCount();

 private:
  void Unregister();
  std::vector<int32_t> colliderIds_;
};

}  // namespace engine::steer
