/*
 * Plays the record's wind-up list through the inherited helper, leaving its reports unwired.
 */
#include "skills/SimpleReadySkillAction.h"

#include "config_data/SkillData.h"

namespace OmbrelClient::Skills {

void SimpleReadySkillAction::doAction() {
  if (skillData) PlayPerforms(skillData->ready_actions, false);
}

}  // namespace OmbrelClient::Skills
