#pragma once
// MultiSkillAction: the chained behaviour of a slot (logic type SWCR), made
// by the start action (ActionManager::MultiSkill). Of the caster's skills that
// share this record's slot (skill_index), it starts the second when the
// caster may attack the first target, else the third (also for no target),
// as a start action whose hits and ends come here and pass on. A slot with
// fewer than three skills makes nothing: the action destroys itself.
// Main thread only.
#include "actions/BaseSkillAction.h"

namespace OmbrelClient::Skills {

class MultiSkillAction : public Character::BaseSkillAction {
 public:
  void OnPlay() override;
  void doAction() override;
};

}  // namespace OmbrelClient::Skills
