/*
 * Passes a stop request to a unit as a forced interruption, then removes itself.
 */
#include "skills/StopSkillAction.h"

#include "config_data/SkillDataPool.h"
#include "config_data/SkillTypes.h"
#include "units/Entity.h"

namespace OmbrelClient::Skills {

void StopSkillAction::OnPlay() {
  skillData = SkillDataPool::Instance()->GetData(skillKey);
  doAction();
  Destroy();
}

void StopSkillAction::doAction() {
  // Without a unit the request is dropped.
  if (action_unit) action_unit->InterruptAction(Core::Model::SkillInterruptType::Force);
}

}  // namespace OmbrelClient::Skills
