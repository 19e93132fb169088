#pragma once
// HitChecker: a twin of ColliderChecker that the battle never creates,
// configures or calls. While active it passes every trigger entry and exit of
// its node, without a tag test or a list, to its callbacks with the collider
// itself. Its shape follows the range type: 1 a box, 2 and 4 a sphere, 3 a
// sector from the same templates as the checker's (the template's own
// collider, turned (270, 0, 0)), 5 none; any other type switches the
// behaviour off, keeping its former switch in isActive. Main thread only.
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/scene/Behaviour.h"
#include "units/ActionCallback.h"

namespace engine {
class Collider;
}

namespace OmbrelClient::Character {

class HitChecker : public engine::Behaviour {
 public:
  using ColliderCallback = ActionCallback<const engine::Ref<engine::Collider>&>;

  int32_t skillNodeId = 0;
  int32_t mEffectRangeType = 0;  // EffectiveRangeType
  float effectRange1 = 0, effectRange2 = 0, effectRange3 = 0;
  ColliderCallback OnColliderEnterCallback;
  ColliderCallback OnColliderExitCallback;
  bool isActive = false;
  engine::Ref<engine::Collider> mCollider;

  // Builds from the stored fields.
  void CreateCollider();
  // A shape built before is destroyed first when the type changes.
  void CreateCollider(int32_t type, float param1, float param2, float param3);
  // Keeps the current switch in isActive, then switches the behaviour.
  void EnableCollider(bool active);

  void OnTriggerEnter(const engine::Ref<engine::Collider>& other);
  void OnTriggerExit(const engine::Ref<engine::Collider>& other);
  void OnDestroy() override;
};

}  // namespace OmbrelClient::Character
