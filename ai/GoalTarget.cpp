/*
 * Resolves a goal's transform and ids from its weakly held unit, and names the behaviour variable
 * of each goal kind.
 */
#include "ai/GoalTarget.h"

#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::AI {

GoalTarget::TransformRef GoalTarget::mTransform() {
  if (transform) return transform;
  // The fetched transform is stored and from then on wins over the unit. Setting another unit does
  // not replace it; only setting a transform does.
  if (mUnit) transform = mUnit->mTransform();
  return transform;
}

int32_t GoalTarget::mGoalId() const { return mUnit ? mUnit->unique_id : -1; }

std::optional<std::string> GoalTarget::mGoalNpcId() const {
  if (!mUnit) return std::nullopt;
  return mUnit->npc_id;
}

const char* GoalTargetKey(InputTargetType kind) {
  switch (kind) {
    case InputTargetType::AttackTarget:
      return "AttackTarget";
    case InputTargetType::KillTarget:
      return "KillTarget";
    case InputTargetType::MoveTarget:
      return "MoveTarget";
    case InputTargetType::BuffTarget:
      return "BuffTarget";
    case InputTargetType::FixedTarget:
      return "FixedTarget";
    case InputTargetType::ItemTarget:
      return "ItemTarget";
    case InputTargetType::SelectTarget:
      // This key differs from the enumerator's name; the others match.
      return "SelectedTarget";
    case InputTargetType::AttackYouTarget:
      return "AttackYouTarget";
    case InputTargetType::TauntTarget:
      return "TauntTarget";
    case InputTargetType::GuardTarget:
      return "GuardTarget";
    default:
      return "";
  }
}

}  // namespace OmbrelClient::AI
