#pragma once
// SimpleSkillAction: the plain behaviour of a cast, made by the start action
// (ActionManager::SimpleSkill). Its play plays each valid perform id of the
// record's start_actions on its targets and point and holds the performs.
// A perform's hit report goes first to the skill (through the start action:
// hit resolution, Skill::OnSkillDamage), then makes a hit action on the units
// hit and puts the record's hit-phase high effects and buffs on them; each
// perform's end makes one end action (held, so it ends with this action; none
// during this action's own teardown) and is passed on. It ends when its
// performs and end actions have ended. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "actions/BaseSkillAction.h"

namespace OmbrelClient::Skills {

class SimpleSkillAction : public Character::BaseSkillAction {
 public:
  void OnPlay() override;
  void doAction() override;
  void OnSkillDamage(const std::shared_ptr<BaseSkillAction>& action, const Character::EntityListRef& targets) override;
  void OnSkillEnd(const std::shared_ptr<BaseSkillAction>& action) override;

 protected:
  // Plays each valid id of the list with the targets and point; with `wire`
  // the perform's hits and end reach this action.
  void PlayPerforms(const std::optional<std::vector<std::string>>& ids, bool wire);
};

}  // namespace OmbrelClient::Skills
