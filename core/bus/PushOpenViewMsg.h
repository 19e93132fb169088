#pragma once
// A component that, when its object wakes, asks for the initial view switch
// (UI_SwitchInitView_Show) on the numbered bus.
#include "engine/scene/Behaviour.h"

class PushOpenViewMsg : public engine::Behaviour {
 public:
  void Awake() override;
};
