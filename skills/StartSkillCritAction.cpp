/*
 * Plays the performs of a critical cast straight from a list of ids, in place of the start
 * action's choice by logic type.
 */
#include "skills/StartSkillCritAction.h"

#include "actions/ActionManager.h"
#include "actions/BasePerformAction.h"
#include "config_data/SkillData.h"
#include "core/text/StringUtils.h"

namespace OmbrelClient::Skills {

void StartSkillCritAction::Attack_Coroutine() {
  if (!skillData || (skillData->skill_type != 1 && skillData->skill_type != 2)) return;
  // A critical list that is present but empty still takes precedence, so nothing is played in that
  // case.
  const auto& list = skillData->crit_start_actions ? skillData->crit_start_actions : skillData->start_actions;
  if (!list) return;
  const std::vector<std::string> ids = *list;
  for (const auto& id : ids)
    if (Utils::StringUtils::CheckValid(id))
      AdoptPerform(std::dynamic_pointer_cast<Character::BasePerformAction>(
          Character::ActionManager::PlayPerform(skillKey, id, action_unit, targetEntity, targetPosition, true)));
}

}  // namespace OmbrelClient::Skills
