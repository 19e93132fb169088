#pragma once
// JianRengFengBaoAction: the storm (logic type JianRengFengBao), made by the
// start action through ActionManager::JianRengFengBao. Its play forbids the
// caster's movement, attacks and AI control, forces ground clicks, moves it
// to the layer "ChongZhuang", makes it magic immune and plays start action 0
// as its start perform (hits and damage end reach this action); 0.5 s later
// the caster may walk again with its animation locked. A hit gives the hit
// reaction, then the callback. The start perform's damage end is the skill
// end: an end action and the callback, then the storm end, which destroys
// the sub-actions, plays start action 1 as the last perform (also for a dead
// caster) and gives the caster back every state. Destroying the action runs
// the storm end without the last perform; the states are given back once.
// Main thread only.
#include <memory>

#include "actions/BaseSkillAction.h"
#include "core/tasks/Task.h"

namespace OmbrelClient::Skills {

class JianRengFengBaoAction : public Character::BaseSkillAction {
 public:
  bool isActive = true;
  std::shared_ptr<Character::BaseAction> mStartPerform;
  std::shared_ptr<Tasks::Task> actionTask;

  void OnPlay() override;
  void doAction() override;
  void OnSkillDamage(const std::shared_ptr<BaseSkillAction>& action, const Character::EntityListRef& targets) override;
  void OnSkillEnd(const std::shared_ptr<BaseSkillAction>& action) override;
  void doLastPerform(bool isAction);
  void OnDestroy() override;
  void LetGo() override;

 private:
  bool held_ = false;    // the caster's states are taken and not yet given back
  bool ending_ = false;  // the storm end destroys its sub-actions
};

}  // namespace OmbrelClient::Skills
