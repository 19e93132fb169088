#pragma once
// TuxiAction: the dash strike (logic type TuXi), made by the start action
// through ActionManager::TuXi with the cast's targets. Its play starts the
// dash routine: with L start actions it hides the caster, moves it to the
// layer "ChongZhuang", disables its acting and makes it invincible, then
// dashes L - 1 times (at most four, one per offset) from target to target
// (the last one again when targets run out), 1 unit per 0.02 s, until within
// 1 of the offset point; each arrival reports a hit (the skill-damage step:
// the callback, then the hit reaction) and waits the dash animation's time.
// After the last count it ends (the skill end: an end action, then the
// callback) and gives the caster back its place, rotation and every state it
// took. Stopped or destroyed early, the action gives them back at once.
// A record without start actions does nothing. Main thread only.
#include <memory>

#include "actions/BaseSkillAction.h"
#include "engine/runtime/Routine.h"
#include "skills/HeroSkillReactions.h"

namespace OmbrelClient::Skills {

class TuxiAction : public Character::BaseSkillAction {
 public:
  void OnPlay() override;
  void doAction() override;
  void OnSkillDamage(const std::shared_ptr<BaseSkillAction>& action, const Character::EntityListRef& targets) override;
  void OnSkillEnd(const std::shared_ptr<BaseSkillAction>& action) override;

 protected:
  void OnStop() override;

 private:
  static engine::Routine Dash(std::weak_ptr<Character::BaseAction> weak);
  CasterHold hold_;
};

}  // namespace OmbrelClient::Skills
