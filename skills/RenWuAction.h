#pragma once
// RenWuAction: the hit sequence (logic type RenWu), made by the start action
// through ActionManager::RenWu with the cast's targets and point. It plays
// the start performs as the plain behaviour does. Its n-th damage report adds
// a hit action of the reporting key on the damaged units and hands each live
// one only the n-th hit high effect and the n-th hit buff of its own record
// (none beyond the lists), then runs the callback. Ends as the dash does: an
// end action, then the callback. Main thread only.
#include <cstdint>
#include <memory>

#include "actions/BaseSkillAction.h"

namespace OmbrelClient::Skills {

class RenWuAction : public Character::BaseSkillAction {
 public:
  int32_t hitIndex = 0;

  void OnPlay() override;
  void doAction() override;
  void OnSkillDamage(const std::shared_ptr<BaseSkillAction>& action, const Character::EntityListRef& targets) override;
  void OnSkillEnd(const std::shared_ptr<BaseSkillAction>& action) override;
};

}  // namespace OmbrelClient::Skills
