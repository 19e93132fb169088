/*
 * Turns the base missile round: it is launched from targetUnit and homes on action_unit, and since
 * both the aim and the liveness test read action_unit, swapping the two fields would reverse the
 * flight.
 */
#include "actions/AbsorbAction.h"

#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

void AbsorbAction::doAction() { SetUpMissile(targetUnit); }

void AbsorbAction::SetPosition() {
  if (mPlayEffectAction) {
    MissileAction::SetPosition();
    return;
  }
  engine::Transform* node = transform();
  if (!node) return;
  if (targetUnit) node->set_position(targetUnit->GetCenter());
  // A receiver without a transform leaves the rotation as it was.
  if (action_unit && action_unit->mTransform())
    node->set_rotation(engine::Quaternion::LookRotation(action_unit->mTransform()->forward()));
}

std::optional<engine::Vector3> AbsorbAction::GetTargetPosition() {
  if (action_unit) return action_unit->GetCenter();
  return std::nullopt;
}

bool AbsorbAction::CheckTargetExist() { return action_unit && action_unit->isLive(); }

}  // namespace OmbrelClient::Character
