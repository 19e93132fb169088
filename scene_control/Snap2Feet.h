#pragma once
// Snap2Feet: keeps its object at the feet height of a unit (`host`), as a
// local position (0, feet height, 0), every frame; without a host the object
// stays where it is. Main thread only.
#include "engine/base/Ref.h"
#include "engine/scene/Behaviour.h"

namespace OmbrelClient::Character {
class Entity;
}

class Snap2Feet : public engine::Behaviour {
 public:
  engine::Ref<OmbrelClient::Character::Entity> host;

  void Update() override;
};
