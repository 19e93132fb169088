#pragma once
// UnitFeature: the stateless distance and range-shape tests of battle units.
// Distances are ground-plane distances: the height (y) of the difference is
// dropped; the squared forms skip the square root. The area search, the AI,
// the move controller, the tower searches and the damage volumes call them.
// Any caller on the main thread; missing transforms give 0 (distances) or
// false (tests); nothing throws.
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace OmbrelClient::Character {

class Entity;

class UnitFeature {
 public:
  using Unit = engine::Ref<Entity>;

  static float DistanceToTarget(const engine::Transform* owner, const engine::Transform* target);
  static float DistanceToTarget(const Unit& owner, const Unit& target);
  static float DistanceToTargetSqr(const engine::Transform* owner, const engine::Transform* target);
  static float DistanceToPoint(engine::Vector3 current, engine::Vector3 target);
  static float DistanceToPointSqr(engine::Vector3 current, engine::Vector3 target);
  // `distance` is at least the ground distance of the two.
  static bool TargetInDistance(const engine::Transform* owner, const engine::Transform* target, float distance);

  // The shape test of an area search centred on `position` and oriented by
  // the caster's Euler angles `rotation` (degrees). Rectangle (1): the
  // difference's world x and z within param2 and param1 (signed, not turned
  // into the caster's frame) and at most 90 degrees off the facing; sector
  // (3): at most param2 / 2 degrees off the facing; a target at the centre
  // passes both. Circle (2), single (4) and whole map (5) pass (the sphere
  // overlap is their test); any other shape fails.
  static bool TargetInRange(engine::Vector3 targetPos, int32_t rangeType, engine::Vector3 position,
                            engine::Vector3 rotation, float param1, float param2);
  // The same with the rotation (0, 0, direction), or none for direction -1.
  static bool TargetInRange(engine::Vector3 targetPos, int32_t rangeType, engine::Vector3 position, float direction,
                            float param1, float param2);
  // The target's tag is of the kind `targetTag` and it stands in the relation
  // `targetCampType` (SkillTargetCamp) to the caster.
  static bool CheckTarget(const engine::GameObject* self, const engine::GameObject* target, int32_t targetCampType,
                          int32_t targetTag);
  // hp / hp_max; 0 for a missing unit or one without maximum hp.
  static float Health(const Unit& pBot);
  static float IndividualWeaponStrength(const Unit&) { return 0; }
  static float TotalWeaponStrength(const Unit&) { return 0; }
  static float DistanceToItem(const Unit&) { return 0; }
};

}  // namespace OmbrelClient::Character
