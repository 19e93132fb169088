#pragma once
// MobaVehicle: a unit's steering vehicle: its steering parameters and its
// neighbours, the units of the radar's last tick (held weakly; gone units are
// left out of the answer). Owned by the unit, set up by its AIManager. Main
// thread only.
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"

namespace OmbrelClient::Character {
class Entity;
}

namespace OmbrelClient::AI {

class MobaVehicle {
 public:
  using Unit = engine::Ref<Character::Entity>;

  float colliderRadius = 0.5f, radius = 1, turnTime = 0.3f, maxSpeed = 0, maxForce = 10;
  engine::Vector3 allowedMovementAxes{1, 0, 1};

  void InitVechile(float maxSpeedValue) { maxSpeed = maxSpeedValue; }
  void SetNeighbors(const std::vector<Unit>& units);
  std::vector<Unit> GetNeighbors() const;
  void Clear() { neighbors_.clear(); }

 private:
  std::vector<std::weak_ptr<Character::Entity>> neighbors_;
};

// MobaRadar: the unit's radar settings: detection radius and tick (seconds).
class MobaRadar {
 public:
  float detectionRadius = 0;
  float tickInterval = 0.2f;
};

}  // namespace OmbrelClient::AI
