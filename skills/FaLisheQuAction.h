#pragma once
// FaLisheQuAction: the channel behaviour (logic type FaLiSheQu), made by the
// start action (ActionManager::FaLiSheQu). It plays the start performs as the
// plain behaviour does and keeps its first target; from a frame after its
// play it checks every 0.02 s that the target still lives and stays within
// the record's distance + 0.5, and when not, stops the unit's casting skills
// (ActionManager::StopSkill) and returns the unit to idle. Main thread only.
#include <memory>

#include "engine/runtime/Routine.h"
#include "skills/SimpleSkillAction.h"

namespace OmbrelClient::Skills {

class FaLisheQuAction : public SimpleSkillAction {
 public:
  engine::Ref<Character::Entity> target;

  void doAction() override;
  virtual bool CheckTargetsExist();

 private:
  static engine::Routine Coroutine(std::weak_ptr<Character::BaseAction> weak);
};

}  // namespace OmbrelClient::Skills
