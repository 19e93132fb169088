#pragma once
// StartPassiveSkillAction: the action of a passive skill's one step, made by
// ActionManager::StartPassiveSkill. It registers like the start action; its
// start routine (for skill types 1 and 2) plays each valid perform id of the
// record's start_actions on its targets and point; only their ends are
// relayed, their hits are not. Main thread only.
#include "skills/StartSkillAction.h"

namespace OmbrelClient::Skills {

class StartPassiveSkillAction : public StartSkillAction {
 protected:
  void Attack_Coroutine() override;
};

}  // namespace OmbrelClient::Skills
