#pragma once
// FSM: an AI's state machine: its states in the order the AI kind built them
// and the current, next, last and default state. Run takes one step per AI
// tick (a radar tick, 0.2 s): the current state's Action, then its entry hook
// when the state just changed, then its transition picks the next state. A
// state type without an object in the list runs the default state's object
// while the current type keeps the asked one. Owned by its AI; main thread
// only; nothing fails (the default state is always in the list).
#include <functional>
#include <memory>
#include <vector>

#include "ai/State.h"

namespace OmbrelClient::AI {

class FSM {
 public:
  FSM(AI& owner, std::vector<std::unique_ptr<State>> stateList, AIStateType defaultState)
      : states(std::move(stateList)), default_state(defaultState), ai(&owner) {}

  void Run();
  // The first state of the type; else the default state's object.
  State* getStateObj(AIStateType type) const;
  AIStateType GetCurrentState() const { return current_state; }
  State* GetCurrentStateObj() const { return getStateObj(current_state); }
  // Logs "dumpStatesList:" and one "states[i] = <name>" line per state.
  void dumpStatesList() const;

  // Told each callback a step runs ("Action", "OnTransitIn",
  // "CheckTransition") with the type of the state object that runs it; for
  // journals and debug tools.
  std::function<void(AIStateType, const char*)> observer;

  std::vector<std::unique_ptr<State>> states;
  AIStateType last_state = AIStateType::None, current_state = AIStateType::None, next_state = AIStateType::None;
  AIStateType default_state;
  AI* ai;
};

}  // namespace OmbrelClient::AI
