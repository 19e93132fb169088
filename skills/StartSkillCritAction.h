#pragma once
// StartSkillCritAction: the in-phase action of a critical cast, made by
// ActionManager::StartSkillCrit (Skill::StartSkillCrit). It registers like
// the start action; its start routine (for skill types 1 and 2) plays each
// valid perform id of the record's crit_start_actions, or of start_actions
// when the record has no critical list, on its targets and point, relaying
// their hits and ends. Main thread only.
#include "skills/StartSkillAction.h"

namespace OmbrelClient::Skills {

class StartSkillCritAction : public StartSkillAction {
 protected:
  void Attack_Coroutine() override;
};

}  // namespace OmbrelClient::Skills
