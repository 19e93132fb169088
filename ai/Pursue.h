#pragma once
// Pursue: walk to the live attack target, stopping at the attack range. Its
// transition is the common one, with a combat end (LM units) when the target
// is lost (State.h). Main thread only.
#include "ai/State.h"

namespace OmbrelClient::AI {

class Pursue : public State {
 public:
  static constexpr float Padding = 0.2f;

  explicit Pursue(AI& owner) : State(owner, AIStateType::Pursue) {}
  void OnTransitIn() override {}
  void Action() override;
  AIStateType CheckTransition() override { return CommonTransition(true); }
};

}  // namespace OmbrelClient::AI
