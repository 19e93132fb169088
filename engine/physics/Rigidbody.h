#pragma once
// A rigid body. Kinematic bodies are moved by code: MovePosition and
// MoveRotation take effect in the next physics step, so trigger contacts see
// the move there. Bodies that are not kinematic are not simulated (no forces,
// no collision response): the client's bodies are all kinematic or carried by
// their object. A body lets the colliders of its object and below take part
// in trigger contacts (Physics.h). Main thread.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody : public Component {
 public:
  bool isKinematic = false;
  bool useGravity = true;
  float mass = 1.0f;

  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);
  Vector3 position() const;
  // Applies a pending move (the physics step).
  void ApplyPendingMove();

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool hasPosition_ = false, hasRotation_ = false;
  Vector3 pendingPosition_;
  Quaternion pendingRotation_;
};

}  // namespace engine
