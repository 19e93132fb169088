#pragma once
// A steering behaviour of the steering library: a behaviour on a vehicle's
// object that proposes a force each tick. The vehicle sums the weighed forces
// of its enabled steerings (post-processing ones separately, to adjust the
// velocity it computed). Kinds override CalculateForce. Main thread only.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine::steer {

class Vehicle;

class Steering : public Behaviour {
 public:
  float weight = 1;
  // A post-processing behaviour adjusts the computed velocity instead of
  // adding to the force.
  bool isPostProcess = false;

  // The force this tick, unweighed; the vehicle's own state is at hand.
  virtual Vector3 CalculateForce(const Vehicle& vehicle) = 0;
  // CalculateForce times weight.
  Vector3 WeighedForce(const Vehicle& vehicle) { return CalculateForce(vehicle) * weight; }
};

}  // namespace engine::steer
