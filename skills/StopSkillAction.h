#pragma once
// StopSkillAction: a request that a unit's casting skills stop, made by
// ActionManager::StopSkill (a failed wind-up check, a channel whose target is
// gone, an allowed interruption of a channelled skill). Its play asks the unit
// for a Force interruption (Entity::InterruptAction, the bus message
// Entity_Control_Interrupt_Skill, which each casting skill of the unit handles
// on the bus's next pass) and then destroys itself. Main thread only.
#include <memory>

#include "actions/BaseAction.h"
#include "config_data/SkillDataKey.h"

namespace OmbrelClient::Core::Model {
class SkillData;
}

namespace OmbrelClient::Skills {

class StopSkillAction : public Character::BaseAction {
 public:
  SkillDataKey skillKey{""};
  std::shared_ptr<Core::Model::SkillData> skillData;

  void OnPlay() override;
  void doAction();
};

}  // namespace OmbrelClient::Skills
