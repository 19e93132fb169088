/*
 * Gives the states their shared ground: it reaches the unit through the AI, posts combat start and
 * end under the unit's id, and lets CommonTransition turn the AI's target and host answers into
 * the next state.
 */
#include "ai/State.h"

#include "ai/AI.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::AI {

using Message::EntityMessageManager;
using Message::EntityMessageType;

State::Unit State::ai_character() const { return ai->ai_character(); }
engine::Ref<engine::Transform> State::ai_obj() const { return ai->ai_obj(); }

void State::SetHoster(const engine::Ref<engine::Transform>& host) {
  if (hoster != host) hoster = host;
}

void State::NortifyCombatStart(AIStateType) {
  if (auto u = ai_character()) EntityMessageManager::SendMsg(EntityMessageType::Entity_CombatStart, u->unique_id, {});
}

void State::NortifyCombatEnd(AIStateType) {
  auto u = ai_character();
  if (u && u->isLM()) EntityMessageManager::SendMsg(EntityMessageType::Entity_CombatEnd, u->unique_id, {});
}

AIStateType State::CommonTransition(bool combatEndWithoutTarget) {
  if (ai->AutoAttack && ai->CheckAttackTargetExisted()) {
    // Attack range is tested first, so a target already in reach gives Fighting with no combat
    // start sent here.
    if (ai->CheckAttackTargetReached()) return AIStateType::Fighting;
    if (ai->CheckAttackTargetWarningRangeReached()) NortifyCombatStart(type);
    return AIStateType::Pursue;
  }
  // With AutoAttack off, even an existing target ends up here.
  if (combatEndWithoutTarget) NortifyCombatEnd(type);
  return ai->CheckHosterReached() ? AIStateType::Wait : AIStateType::Follow;
}

}  // namespace OmbrelClient::AI
