#pragma once
// The steering library's vehicle: a detectable object with the body
// properties that steering behaviours and the vehicle's kinds work with.
// The kinds decide when forces are computed and what is done with them
// (see the client's ticked vehicle). Main thread only.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/steer/DetectableObject.h"

namespace engine {
class Rigidbody;
}

namespace engine::steer {

class Steering;

class Vehicle : public DetectableObject {
 public:
  float mass = 1;
  float maxSpeed = 1;
  float maxForce = 10;
  float turnTime = 0.25f;
  float minSpeedForTurning = 0.1f;
  Vector3 allowedMovementAxes{1, 1, 1};  // per-axis factor of movement
  bool canMove = true;
  Vector3 desiredVelocity;
  Vector3 lastRawForce;
  float targetSpeed = 0;
  bool drawGizmos = false;

  // Enabled steering behaviours run in array order (see InitSteerings).
  std::vector<Ref<Steering>> steerings;
  std::vector<Ref<Steering>> postProcessSteerings;

  Vector3 position() const;
  Vector3 forward() const;
  Ref<Rigidbody> rigidbody() const;

  virtual float Speed() const { return 0; }
  virtual Vector3 Velocity() const { return Vector3(); }
  virtual void set_Velocity(Vector3 value);
  virtual float DeltaTime() const { return 0; }

  // The library's collection of the steering behaviours on the vehicle's
  // object, in component order, split into plain and post-processing ones.
  virtual void InitSteerings();

  // Sums of the weighed forces of the enabled steerings of each array.
  Vector3 SumSteeringForces() const;
  Vector3 SumPostProcessForces() const;
};

}  // namespace engine::steer
