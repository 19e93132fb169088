#pragma once
// AnAhaReadyAction: the wind-up of an assassination skill (logic type AnSha),
// made by ActionManager::AnShaeadySkill: with a record holding at least two
// ready_actions and at least one target, it plays the first on the caster and
// the second on the first target (no targets, no point, the two entries
// unchecked) and holds both; otherwise nothing. Main thread only.
#include "skills/SimpleReadySkillAction.h"

namespace OmbrelClient::Skills {

class AnAhaReadyAction : public SimpleReadySkillAction {
 public:
  void doAction() override;
};

}  // namespace OmbrelClient::Skills
