/*
 * Bends the plain missile's flight into an arc by overriding its step and its arrival distance,
 * and leaves the rest of the flight to the base class.
 */
#include "actions/ParabolaMissileAction.h"

#include <algorithm>

#include "config_data/PerformData.h"
#include "engine/scene/Transform.h"

namespace OmbrelClient::Character {

void ParabolaMissileAction::doAction() {
  MissileAction::doAction();
  if (data) minDistance = data->effectParam2;
}

float ParabolaMissileAction::MinDistance(float moveSpeedDelta) {
  return minDistance != 0 ? minDistance : MissileAction::MinDistance(moveSpeedDelta);
}

float ParabolaMissileAction::PitchAt(float distanceLeft) const {
  // Without a start distance the ratio has no meaning: no arc.
  if (!(startDistanceToTarget > 0)) return 0;
  // With a start distance of 10 and a start angle of 60, 5 left gives 30 degrees; 15 left is
  // capped at 60.
  return std::min(1.0f, distanceLeft / startDistanceToTarget) * startAngle;
}

void ParabolaMissileAction::MoveDelta(const engine::Vector3& targetPos, float moveSpeedDelta,
                                      float& currentDistance) {
  engine::Transform* node = transform();
  if (!node) return;
  if (data) startAngle = data->effectParam1;
  const engine::Vector3 direction = targetPos - node->position();
  // On the goal itself there is no direction to look along, so the rotation stays.
  if (direction.sqrMagnitude() > 0) node->set_rotation(engine::Quaternion::LookRotation(direction));
  const float distance = direction.magnitude();
  // Multiplying on the right tilts about the node's own right axis, and the minus sign raises the
  // nose.
  node->set_rotation(node->rotation() * engine::Quaternion::AngleAxis(-PitchAt(distance), engine::Vector3::right));
  daoDanRot = node->rotation();
  node->set_position(node->position() + node->forward() * std::min(moveSpeedDelta, distance));
  currentDistance = engine::Vector3::Distance(targetPos, node->position());
}

}  // namespace OmbrelClient::Character
