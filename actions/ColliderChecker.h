#pragma once
// ColliderChecker: the behaviour on the damage node ("Prefab/Skill/DamageNode")
// that turns a skill's range settings into a trigger volume on the node and
// reports the attackable objects (TagManager::IsAttackTarget) entering it,
// and every object leaving it, to its two callbacks. Its one client is the
// damage action, which asks for a shape by range type, sets the callbacks and
// switches it on; an effect with its own hit volume may feed the entry and
// exit handling directly with the unit's collider. The node's kinematic body
// and layer come with the template, so the engine's trigger contacts reach
// it (also from a sector shape on a child object).
//
// An object is listed once but reported at each entry (a unit with two
// colliders is reported twice). A collider that leaves after its object was
// destroyed is reported as the object it entered with. A sector angle other
// than 20, 30, 45, 60, 90, 120 or 180, or a sector template without a mesh,
// builds nothing and is not reported. Main thread only; events come from the
// engine's fixed step.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Behaviour.h"
#include "units/ActionCallback.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace OmbrelClient::Character {

class ColliderChecker : public engine::Behaviour {
 public:
  enum class DamageColliderType : int32_t {
    CapsuleCollider = 0,
    SphereCollider = 1,
    BoxCollider = 2,
    SectorCollider = 3,
    SelfCollider = 4,
  };
  using ObjectCallback = ActionCallback<const engine::Ref<engine::GameObject>&>;

  std::vector<engine::Ref<engine::GameObject>> hitColliders;
  int32_t effectRangeType = 0;
  float effectRange1 = 0, effectRange2 = 0, effectRange3 = 0;
  ObjectCallback OnColliderEnterCallback;
  ObjectCallback OnColliderExitCallback;
  bool isActiveCollider = false;
  bool isEffectOver = false;  // not used

  // Stores the request, empties the list and builds the range type's shape:
  // 1 box, 2 sphere, 3 sector, 4 sphere (r1, r2, r1); others nothing.
  void CreateCollider(int32_t effectRangeType, float effectRange1, float effectRange2, float effectRange3);
  // One shape on the node, reusing a collider of its kind already there.
  void AddCollider(DamageColliderType collider_type, float param1, float param2, float param3);

  // The engine's trigger messages (the other collider).
  void OnTriggerEnter(const engine::Ref<engine::Collider>& other);
  void OnTriggerExit(const engine::Ref<engine::Collider>& other);
  // The same handling given the object itself.
  void OnColliderEnter(const engine::Ref<engine::GameObject>& colliderObject);
  void OnColliderExit(const engine::Ref<engine::GameObject>& colliderObject);

  void OnDestroy() override;

 private:
  void AddSector(float radius, float angle);
  // The object each reported collider entered with, by collider identity.
  std::map<const engine::Object*, engine::Ref<engine::GameObject>> entered_;
};

}  // namespace OmbrelClient::Character
