/*
 * Plays the performs listed in a passive skill's record and holds each one as a sub-action of the
 * action that started it.
 */
#include "skills/StartPassiveSkillAction.h"

#include "actions/ActionManager.h"
#include "actions/BasePerformAction.h"
#include "config_data/SkillData.h"
#include "core/text/StringUtils.h"

namespace OmbrelClient::Skills {

void StartPassiveSkillAction::Attack_Coroutine() {
  if (!skillData || (skillData->skill_type != 1 && skillData->skill_type != 2) || !skillData->start_actions) return;
  // The list is copied, so the loop does not depend on the record while performs are being played.
  const std::vector<std::string> ids = *skillData->start_actions;
  auto me = std::static_pointer_cast<BaseSkillAction>(self());
  for (const auto& id : ids) {
    if (!Utils::StringUtils::CheckValid(id)) continue;
    auto perform = std::dynamic_pointer_cast<Character::BasePerformAction>(
        Character::ActionManager::PlayPerform(skillKey, id, action_unit, targetEntity, targetPosition, true));
    // An id that yields no perform is passed over and the remaining ones still play.
    if (!perform) continue;
    perform->OnDamageEndCallback.Add(
        Character::ActionCallback<const std::shared_ptr<BaseAction>&>::Handler::bind<&BaseSkillAction::OnDamageEnd>(
            me));
    AddAction(perform);
  }
}

}  // namespace OmbrelClient::Skills
