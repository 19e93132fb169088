/*
 * Picks one of the slot's other skills by whether the first target can be attacked, and starts it
 * as a sub-action. That action's hits and ends are bound to this one's handlers, so whoever
 * listens here hears them too.
 */
#include "skills/MultiSkillAction.h"

#include "actions/ActionManager.h"
#include "config_data/SkillData.h"
#include "skills/Skill.h"
#include "units/Entity.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Skills {

void MultiSkillAction::OnPlay() {
  BaseSkillAction::OnPlay();
  doAction();
}

void MultiSkillAction::doAction() {
  const std::vector<std::shared_ptr<Skill>>* skills =
      skillData && action_unit ? action_unit->getSkillsByIndex(skillData->skill_index) : nullptr;
  // Indices 1 and 2 are read below, so two skills are not enough.
  if (!skills || skills->size() < 3) {
    Destroy();
    return;
  }
  const engine::Ref<Character::Entity> first =
      targetEntity && !targetEntity->empty() ? targetEntity->front() : engine::Ref<Character::Entity>();
  const std::shared_ptr<Skill> chosen =
      first && Character::TeamManager::CanAttack(action_unit, first) ? (*skills)[1] : (*skills)[2];
  // An empty entry starts nothing, yet this action stays alive.
  if (!chosen) return;
  auto started = std::dynamic_pointer_cast<BaseSkillAction>(
      Character::ActionManager::StartSkill(chosen->skillKey(), action_unit, targetEntity, targetPosition, true));
  // An action of another type is not adopted and its reports do not arrive here.
  if (!started) return;
  auto me = std::static_pointer_cast<BaseSkillAction>(self());
  started->OnSkillDamageCallback.Add(SkillDamageCallback::Handler::bind<&BaseSkillAction::OnSkillDamage>(me));
  started->OnSkillEndCallback.Add(
      Character::ActionCallback<const std::shared_ptr<BaseSkillAction>&>::Handler::bind<&BaseSkillAction::OnSkillEnd>(
          me));
  AddAction(started);
}

}  // namespace OmbrelClient::Skills
