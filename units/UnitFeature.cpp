/*
 * Answers distance, range-shape, target-filter and health questions about battle units without
 * keeping any state. The distance calls narrow down to one calculation: units hand over their
 * transforms, transforms their positions, and DistanceToPointSqr measures the ground difference.
 * The root is taken last, and only for the plain distances.
 */
#include "units/UnitFeature.h"

#include <cmath>

#include "config_data/SkillTypes.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"
#include "units/TagManager.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Character {

using Core::Model::EffectiveRangeType;
using engine::Vector3;

namespace {
// From the origin, a point at (3, 10, 4) is therefore 5 away, not about 11.2.
Vector3 Ground(Vector3 v) { return {v.x, 0, v.z}; }
}  // namespace

float UnitFeature::DistanceToTarget(const engine::Transform* owner, const engine::Transform* target) {
  return std::sqrt(DistanceToTargetSqr(owner, target));
}

float UnitFeature::DistanceToTarget(const Unit& owner, const Unit& target) {
  if (!owner || !target) return 0;
  return DistanceToTarget(owner->transform(), target->transform());
}

float UnitFeature::DistanceToTargetSqr(const engine::Transform* owner, const engine::Transform* target) {
  if (!owner || !target) return 0;
  return DistanceToPointSqr(owner->position(), target->position());
}

float UnitFeature::DistanceToPoint(Vector3 current, Vector3 target) { return std::sqrt(DistanceToPointSqr(current, target)); }

float UnitFeature::DistanceToPointSqr(Vector3 current, Vector3 target) { return Ground(target - current).sqrMagnitude(); }

bool UnitFeature::TargetInDistance(const engine::Transform* owner, const engine::Transform* target, float distance) {
  // This check cannot be left to DistanceToTarget: it returns 0 for a missing transform, and 0
  // would pass every non-negative distance.
  if (!owner || !target) return false;
  return distance >= DistanceToTarget(owner, target);
}

bool UnitFeature::TargetInRange(Vector3 targetPos, int32_t rangeType, Vector3 position, Vector3 rotation,
                                float param1, float param2) {
  const auto shape = static_cast<EffectiveRangeType>(rangeType);
  if (rangeType < static_cast<int32_t>(EffectiveRangeType::JuXing) ||
      rangeType > static_cast<int32_t>(EffectiveRangeType::AllMap))
    return false;
  if (shape != EffectiveRangeType::JuXing && shape != EffectiveRangeType::ShanXing) return true;
  const Vector3 v = targetPos - position;
  // A zero difference has no direction to turn into a rotation, so the centre is settled before
  // the angle is taken.
  if (v == Vector3::zero) return true;
  const float off = engine::Quaternion::Angle(engine::Quaternion::LookRotation(v), engine::Quaternion::Euler(rotation));
  // param2 is the full opening angle: 60 accepts up to 30 degrees off the facing. Unlike in the
  // distance functions, v still holds its height here.
  if (shape == EffectiveRangeType::ShanXing) return off <= param2 * 0.5f;
  return v.z <= param1 && v.x <= param2 && off <= 90;
}

bool UnitFeature::TargetInRange(Vector3 targetPos, int32_t rangeType, Vector3 position, float direction, float param1,
                                float param2) {
  const Vector3 rotation = direction == -1 ? Vector3::zero : Vector3(0, 0, direction);
  return TargetInRange(targetPos, rangeType, position, rotation, param1, param2);
}

bool UnitFeature::CheckTarget(const engine::GameObject* self, const engine::GameObject* target, int32_t targetCampType,
                              int32_t targetTag) {
  // The tag is tested first, so the team relation is worked out only for targets of the right
  // kind.
  return TagManager::CheckTag(target, static_cast<TargetTag>(targetTag)) &&
         TeamManager::CheckTeam(self, target, targetCampType, nullptr);
}

float UnitFeature::Health(const Unit& pBot) {
  if (!pBot) return 0;
  const float max = pBot->hp_max();
  // The guard keeps a unit without maximum hp from dividing by zero. With 250 of 500 the result is
  // 0.5.
  return max > 0 ? pBot->hp() / max : 0;
}

}  // namespace OmbrelClient::Character
