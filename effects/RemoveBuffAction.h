#pragma once
// RemoveBuffAction: the factory's request to take layers of a buff off a unit
// (ActionManager::RemoveBuff): its play hands the buff id and the layer count
// (-1 all, -2 half, n > 0 that many) to the target's buff manager. Its stop
// does nothing. Main thread only.
#include <cstdint>
#include <string>

#include "actions/BaseAction.h"

namespace OmbrelClient::Character {

class RemoveBuffAction : public BaseAction {
 public:
  engine::Ref<Entity> targetUnit;
  std::string buffId;
  int32_t reduce_layers = -1;

  void OnPlay() override;
  void OnStop() override {}
  void LetGo() override;
};

}  // namespace OmbrelClient::Character
