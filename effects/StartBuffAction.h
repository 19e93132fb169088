#pragma once
// StartBuffAction: the start action of one buff held by its acting unit (the
// carrier), made through ActionManager::StartBuff on the buff's first
// application and played again at every later one. Each play runs the buff
// manager's effect and registration step (BuffManager::DoBuff), which plays
// the buff's effects as sub-actions of this one. Once every effect has ended
// the action destroys itself but stays registered; playing it again revives
// it. Destroying it destroys its effects. Main thread only.
#include <cstdint>
#include <string>

#include "actions/CompositeAction.h"

namespace OmbrelClient::Character {

class StartBuffAction : public CompositeAction {
 public:
  std::string buffId;
  int32_t skill_level = 1;

  void OnPlay() override;
};

}  // namespace OmbrelClient::Character
