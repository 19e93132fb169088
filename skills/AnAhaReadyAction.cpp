/*
 * Starts the paired opening performances of caster and first target, and registers both with
 * AddAction.
 */
#include "skills/AnAhaReadyAction.h"

#include "actions/ActionManager.h"
#include "config_data/SkillData.h"

namespace OmbrelClient::Skills {

using Character::ActionManager;

void AnAhaReadyAction::doAction() {
  if (!skillData || !skillData->ready_actions || skillData->ready_actions->size() < 2) return;
  if (!targetEntity || targetEntity->empty()) return;
  // The ids are copied and the target is taken before anything plays, so changes to the record or
  // the target list during the first call cannot affect the second.
  const std::vector<std::string> ids = *skillData->ready_actions;
  const engine::Ref<Character::Entity> first = targetEntity->front();
  AddAction(ActionManager::PlayPerform(skillKey, ids[0], action_unit, nullptr, std::nullopt, true));
  AddAction(ActionManager::PlayPerform(skillKey, ids[1], first, nullptr, std::nullopt, true));
}

}  // namespace OmbrelClient::Skills
