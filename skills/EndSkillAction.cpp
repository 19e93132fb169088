#include "skills/EndSkillAction.h"

#include "actions/ActionManager.h"
#include "config_data/SkillData.h"
#include "core/text/StringUtils.h"

namespace OmbrelClient::Skills {

void EndSkillAction::OnPlay() {
  BaseSkillAction::OnPlay();
  doAction();
  // With nothing to play the action is over at once, so it holds up no parent.
  if (mActions.empty()) Destroy();
}

void EndSkillAction::doAction() {
  if (!skillData || !skillData->end_actions) return;
  const std::vector<std::string> ids = *skillData->end_actions;
  for (const auto& id : ids)
    if (Utils::StringUtils::CheckValid(id))
      AddAction(Character::ActionManager::PlayPerform(skillKey, id, action_unit, nullptr, std::nullopt, true));
}

}  // namespace OmbrelClient::Skills
