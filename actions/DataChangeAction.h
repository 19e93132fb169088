#pragma once
// DataChangeAction: applies the damage ids of a buff or high effect to its
// target, each id a property-change record (DataInfo from the damage row),
// optionally reversed; then the target's wound step with the hit-point
// change and, for a loss or a unit left without hit points, its death test.
// One id also shows the hit-point change as a floating number (not for a
// change of the maximum). Made and played by ActionManager::BuffChange; the
// acting unit may be none. A missing damage row applies nothing (logged by
// the record). Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "actions/BaseDataAction.h"
#include "engine/base/Ref.h"

namespace OmbrelClient::Character {

class Entity;

class DataChangeAction : public BaseDataAction {
 public:
  engine::Ref<Entity> targetUnit;
  std::vector<std::string> damage_ids;
  bool isReverse = false;  // undo the changes
  int32_t skillLevel = 0;

  void doAction() override;
};

}  // namespace OmbrelClient::Character
