#pragma once
// WoundAction: applies the final change of a skill hit, a life steal or a
// reflection to its target: a hit-point record through the target's data
// manager, then the target's wound step and, for a loss or a unit left
// without hit points, its death test. Made and played by
// ActionManager::Wound; the acting unit (the attacker) may be none. Main
// thread only.
#include <memory>
#include <string>
#include <vector>

#include "actions/BaseDataAction.h"
#include "engine/base/Ref.h"

namespace OmbrelClient::Character {

class Entity;

class WoundAction : public BaseDataAction {
 public:
  engine::Ref<Entity> targetUnit;
  float final_damage = 0;  // negative for a loss
  std::shared_ptr<std::vector<std::string>> damage_ids;  // may be none
  std::string skill_id;                                   // may be empty

  void doAction() override;
};

}  // namespace OmbrelClient::Character
