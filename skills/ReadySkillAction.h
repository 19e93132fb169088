#pragma once
// ReadySkillAction: the wind-up action of a cast, made by
// ActionManager::ReadySkill in the skill's ReadyCastSkill. It registers with
// the unit's skill manager under its skill id while it lives and, by the
// record's logic type, makes the wind-up presentation: AnSha (14) the
// assassination wind-up (AnAhaReadyAction), types 1 to 6, 9 to 13 and 16 the
// plain one (SimpleReadySkillAction), any other nothing. Main thread only.
#include "actions/BaseSkillAction.h"

namespace OmbrelClient::Skills {

class ReadySkillAction : public Character::BaseSkillAction {
 public:
  void OnPlay() override;
  void doAction() override;
  void OnDestroy() override;

 private:
  bool registered_ = false;
};

}  // namespace OmbrelClient::Skills
