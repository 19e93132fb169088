#pragma once
// AddBuffAction: the factory's request to add a buff (ActionManager::AddBuff):
// its play hands the buff id, level and acting unit (the caster) to the
// target's buff manager, which adds the buff or a layer. It keeps no
// sub-actions and does nothing afterwards. Main thread only.
#include <cstdint>
#include <string>

#include "actions/CompositeAction.h"

namespace OmbrelClient::Character {

class AddBuffAction : public CompositeAction {
 public:
  std::string buffId;
  engine::Ref<Entity> targetUnit;
  int32_t skill_level = 1;

  void OnPlay() override;
  void LetGo() override;
};

}  // namespace OmbrelClient::Character
