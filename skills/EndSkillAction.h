#pragma once
// EndSkillAction: the end presentation of one perform of a cast, made by
// ActionManager::EndSkill when a behaviour's perform ends its hitting: it
// plays each valid perform id of the record's end_actions on its unit (no
// targets, no point) and holds them.
// With nothing to play it destroys itself at once. Main thread only.
#include "actions/BaseSkillAction.h"

namespace OmbrelClient::Skills {

class EndSkillAction : public Character::BaseSkillAction {
 public:
  void OnPlay() override;
  void doAction() override;
};

}  // namespace OmbrelClient::Skills
