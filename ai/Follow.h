#pragma once
// Follow: walk to the host's formation seat while the unit is alive and may
// move; its transition is the common one (State.h). Main thread only.
#include "ai/State.h"

namespace OmbrelClient::AI {

class Follow : public State {
 public:
  static constexpr float Padding = 0.5f;

  explicit Follow(AI& owner) : State(owner, AIStateType::Follow) {}
  void OnTransitIn() override {}
  void Action() override;
  AIStateType CheckTransition() override { return CommonTransition(false); }
};

}  // namespace OmbrelClient::AI
