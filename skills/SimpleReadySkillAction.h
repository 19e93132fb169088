#pragma once
// SimpleReadySkillAction: the plain wind-up presentation of a cast, made by
// the ready action (ActionManager::SimpleReadySkill): it plays each valid
// perform id of the record's ready_actions on its targets and point and holds
// them; their hits and ends are not relayed. Main thread only.
#include "skills/SimpleSkillAction.h"

namespace OmbrelClient::Skills {

class SimpleReadySkillAction : public SimpleSkillAction {
 public:
  void doAction() override;
  void OnSkillDamage(const std::shared_ptr<BaseSkillAction>&, const Character::EntityListRef&) override {}
  void OnSkillEnd(const std::shared_ptr<BaseSkillAction>&) override {}
};

}  // namespace OmbrelClient::Skills
