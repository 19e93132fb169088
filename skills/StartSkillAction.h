#pragma once
// StartSkillAction: the in-phase action of a cast, made by
// ActionManager::StartSkill in the skill's StartCastSkill. It registers with
// the unit's skill manager under its skill id while it lives (so a forced
// interruption can destroy it), and a frame after its play its start routine
// makes the skill's behaviour by the record's logic type (the plain
// SimpleSkillAction, the chained MultiSkillAction, the channel
// FaLisheQuAction, or a hero behaviour), wires the behaviour's hits and ends
// to its own (which forward to the skill) and holds it as a sub-action. Logic
// types 0, 7, 8 and unknown ones make nothing. A ShanShuo skill without a skill
// point logs " ShanShuo Error : No skillPos !!", stops this action and asks
// the unit to stop its casting skills, so the cast does not run on without
// effect. Main thread only.
#include <memory>

#include "actions/BaseSkillAction.h"
#include "engine/runtime/Routine.h"

namespace OmbrelClient::Skills {

class StartSkillAction : public Character::BaseSkillAction {
 public:
  void OnPlay() override;
  void doAction() override;
  void OnDestroy() override;

 protected:
  // The start routine's one step, a frame after the play.
  virtual void Attack_Coroutine();
  // With the unit's skill manager, under the key's skill id.
  void Register(bool on);

 private:
  static engine::Routine StartRoutine(std::weak_ptr<Character::BaseAction> weak);
  bool registered_ = false;
};

}  // namespace OmbrelClient::Skills
