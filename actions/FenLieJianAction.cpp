/*
 * Fires a volley by making one parabola missile per live target and adopting each as a sub-action,
 * with its damage callback tied to this action's relay.
 */
#include "actions/FenLieJianAction.h"

#include "actions/ActionManager.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

void FenLieJianAction::OnPlay() {
  BasePerformAction::OnPlay();
  doAction();
}

void FenLieJianAction::doAction() {
  if (!targetEntity || !action_unit) return;
  // A copy: an arrow's creation may not change the walk.
  const EntityList targets = *targetEntity;
  for (const auto& target : targets) {
    // isDestroyed is asked again for each target, so if making an arrow ends this action, the
    // remaining targets get none.
    if (!target || !target->isLive() || isDestroyed()) continue;
    const float distance =
        engine::Vector3::Distance(target->mTransform()->position(), action_unit->mTransform()->position());
    auto arrow = std::dynamic_pointer_cast<BasePerformAction>(
        ActionManager::ParabolaMissile(skillKey, performId, action_unit, distance, target, targetPosition));
    if (!arrow) continue;
    arrow->OnDamageCallback.Add(DamageRelay());
    AddAction(arrow);
  }
}

void FenLieJianAction::LetGo() {
  targetEntity.reset();
  BasePerformAction::LetGo();
}

}  // namespace OmbrelClient::Character
