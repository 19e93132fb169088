#pragma once
// DestroyTime: destroys its object once its time (`DesTime`, set on the
// template; 0 there means 1 s) has run down in scaled game time. The object
// lives at least one frame after its time runs out: the frame that finds the
// time gone asks for the destruction. Main thread only.
#include "engine/scene/Behaviour.h"

namespace OmbrelClient::Character {

class DestroyTime : public engine::Behaviour {
 public:
  float DesTime = 0;

  void Start() override {
    if (DesTime == 0) DesTime = 1.0f;
  }
  void Update() override;
};

}  // namespace OmbrelClient::Character
