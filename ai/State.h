#pragma once
// State: one state of an AI's state machine (FSM.h). A step runs the current
// state's Action, then its entry hook OnTransitIn when the state just changed,
// then asks CheckTransition for the next state. The states ask their AI every
// question (target alive, in range, fled, host seat reached), so the AI kinds
// shape the behaviour without states of their own. A state belongs to the
// machine of its AI, which outlives it. Main thread only; nothing fails.
#include "ai/AIStateType.h"
#include "engine/base/Ref.h"
#include "engine/base/WeakRef.h"

namespace engine {
class Transform;
}
namespace OmbrelClient::Character {
class Entity;
}

namespace OmbrelClient::AI {

class AI;

class State {
 public:
  using Unit = engine::Ref<Character::Entity>;

  State(AI& owner, AIStateType stateType) : ai(&owner), type(stateType) {}
  virtual ~State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  virtual void OnTransitIn() = 0;
  virtual void Action() = 0;
  virtual AIStateType CheckTransition() = 0;

  // The unit and its transform (none once the unit is gone).
  Unit ai_character() const;
  engine::Ref<engine::Transform> ai_obj() const;
  // Replaces the host transform when it differs; nothing reads it.
  void SetHoster(const engine::Ref<engine::Transform>& host);

  // Entity_CombatStart (31066) with the unit's id, for units of every side.
  void NortifyCombatStart(AIStateType from);
  // Entity_CombatEnd (31067) with the unit's id, for LM units only.
  void NortifyCombatEnd(AIStateType from);

  AI* ai;
  AIStateType type;
  engine::WeakRef<engine::Transform> hoster;

 protected:
  // Wait and Follow (and Pursue with a combat end when it loses its target):
  // a live target within attack range fights, a farther one is pursued (with
  // a combat start within warning range); without one the unit waits at a
  // reached host seat or follows.
  AIStateType CommonTransition(bool combatEndWithoutTarget);
};

}  // namespace OmbrelClient::AI
