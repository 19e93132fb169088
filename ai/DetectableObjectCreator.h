#pragma once
// DetectableObjectCreator: a one-shot component for obstacle objects. When it
// wakes it gives its object a detectable object that covers the object's
// non-trigger colliders (radius in the object's local units), so that radars
// and steering see the object, then destroys itself. An object whose
// collider list cannot be had (a gone object) logs "Obstacle {name} has no
// colliders".
// Main thread only.
#include "engine/scene/Behaviour.h"

namespace OmbrelClient::AI {

class DetectableObjectCreator : public engine::Behaviour {
 public:
  void Awake() override;
  void CreateDetectableObject();
};

}  // namespace OmbrelClient::AI
