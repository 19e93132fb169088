#pragma once
// SiLingMaiChongAction: one sub-skill per target (logic type SiLingMaiChong),
// made by the start action through ActionManager::SiLingMaiChong with the
// cast's targets. With more than two skills in the caster's slot of the
// record's skill index, it starts for each target the start phase of the
// slot's skill 1 when the caster may attack the target, else of skill 2, on
// that target alone; the sub-skills' hits and ends reach this action with
// their own keys (hit reaction after the callback; end action, then the
// callback). Without such a slot or targets it destroys itself. Main thread.
#include <memory>

#include "actions/BaseSkillAction.h"

namespace OmbrelClient::Skills {

class SiLingMaiChongAction : public Character::BaseSkillAction {
 public:
  void OnPlay() override;
  void doAction() override;
  void OnSkillDamage(const std::shared_ptr<BaseSkillAction>& action, const Character::EntityListRef& targets) override;
  void OnSkillEnd(const std::shared_ptr<BaseSkillAction>& action) override;
};

}  // namespace OmbrelClient::Skills
