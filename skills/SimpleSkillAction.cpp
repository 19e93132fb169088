#include "skills/SimpleSkillAction.h"

#include "actions/ActionManager.h"
#include "actions/BasePerformAction.h"
#include "config_data/SkillData.h"
#include "core/text/StringUtils.h"

namespace OmbrelClient::Skills {

using Character::ActionManager;
using Core::Model::SkillPhrase;

void SimpleSkillAction::OnPlay() {
  BaseSkillAction::OnPlay();
  doAction();
}

void SimpleSkillAction::PlayPerforms(const std::optional<std::vector<std::string>>& ids, bool wire) {
  if (!ids) return;
  const std::vector<std::string> copy = *ids;
  for (const auto& id : copy) {
    if (!Utils::StringUtils::CheckValid(id)) continue;
    auto perform = ActionManager::PlayPerform(skillKey, id, action_unit, targetEntity, targetPosition, true);
    if (wire) AdoptPerform(std::dynamic_pointer_cast<Character::BasePerformAction>(perform));
    else AddAction(perform);
  }
}

void SimpleSkillAction::doAction() {
  if (skillData) PlayPerforms(skillData->start_actions, true);
}

void SimpleSkillAction::OnSkillDamage(const std::shared_ptr<BaseSkillAction>& action,
                                      const Character::EntityListRef& targets) {
  BaseSkillAction::OnSkillDamage(action, targets);
  const SkillDataKey key = action ? action->skillKey : skillKey;
  if (auto hit = ActionManager::HitSkill(key, action_unit, targets, true); hit && !isDestroyed()) AddAction(hit);
  AddHighEff(key, SkillPhrase::Hit, targets, targetPosition);
  AddBuff(key, SkillPhrase::Hit, targets);
}

void SimpleSkillAction::OnSkillEnd(const std::shared_ptr<BaseSkillAction>& action) {
  // End actions are made while this action lives, so they are held and end
  // with it; during its own teardown (its performs' ends and its own) none
  // is made, as nothing would hold it or end it with the cast.
  if (!isDestroyed()) AddAction(ActionManager::EndSkill(action ? action->skillKey : skillKey, action_unit, true));
  BaseSkillAction::OnSkillEnd(action);
}

}  // namespace OmbrelClient::Skills
