#pragma once
// Wait: idle at the host's seat. Its action counts the frame time (nothing
// reads it); its transition is the common one (State.h). Main thread only.
#include "ai/State.h"

namespace OmbrelClient::AI {

class Wait : public State {
 public:
  explicit Wait(AI& owner) : State(owner, AIStateType::Wait) {}
  void OnTransitIn() override {}
  void Action() override;
  AIStateType CheckTransition() override { return CommonTransition(false); }

  float waitTime = 0;
};

}  // namespace OmbrelClient::AI
