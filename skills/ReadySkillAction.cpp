/*
 * Enters the action in the unit's skill manager, then adds the wind-up that fits the logic type;
 * destruction takes the entry out again.
 */
#include "skills/ReadySkillAction.h"

#include "actions/ActionManager.h"
#include "config_data/SkillData.h"
#include "skills/SkillManager.h"
#include "units/Entity.h"

namespace OmbrelClient::Skills {

using Character::ActionManager;

void ReadySkillAction::OnPlay() {
  BaseSkillAction::OnPlay();
  doAction();
}

void ReadySkillAction::doAction() {
  if (action_unit)
    if (auto manager = action_unit->skillManager()) {
      manager->AddAction(skillKey.mSkillID, self());
      registered_ = true;
    }
  // Without a record the action stays registered but shows no wind-up.
  if (!skillData) return;
  const int32_t logic = skillData->skill_logic_type;
  if (logic == 14) {
    // Types 7, 8 and 15 fall through both tests and add nothing.
    AddAction(ActionManager::AnShaeadySkill(skillKey, action_unit, targetEntity, targetPosition));
  } else if ((logic >= 1 && logic <= 6) || (logic >= 9 && logic <= 13) || logic == 16) {
    AddAction(ActionManager::SimpleReadySkill(skillKey, action_unit, targetEntity, targetPosition));
  }
}

void ReadySkillAction::OnDestroy() {
  // The flag limits removal to an action that was entered, and once cleared a repeated destroy
  // removes nothing.
  if (registered_ && action_unit)
    if (auto manager = action_unit->skillManager()) manager->RemoveAction(skillKey.mSkillID, self());
  registered_ = false;
  BaseSkillAction::OnDestroy();
}

}  // namespace OmbrelClient::Skills
