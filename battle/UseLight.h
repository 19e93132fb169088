#pragma once
// UseLight: a scene behaviour on a light object (registered as
// "OmbrelClient.Battle.UseLight"); when it starts it deactivates its object
// unless the game setting shows shadows (false without settings).
#include "engine/scene/Behaviour.h"

namespace OmbrelClient::Battle {

class UseLight : public engine::Behaviour {
 public:
  void Start() override;
};

}  // namespace OmbrelClient::Battle
