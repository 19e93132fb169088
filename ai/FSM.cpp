/*
 * Each Run enters the state chosen by the previous one and stores its successor, so a transition
 * takes effect one call later.
 */
#include "ai/FSM.h"

#include <string>

#include "core/log/ClientLogger.h"

namespace OmbrelClient::AI {

void FSM::Run() {
  last_state = current_state;
  if (next_state != AIStateType::None) {
    current_state = next_state;
    next_state = AIStateType::None;
  } else {
    // Taken on the first run and whenever CheckTransition answered None.
    current_state = default_state;
  }
  State* s = getStateObj(current_state);
  if (!s) return;
  if (observer) observer(s->type, "Action");
  s->Action();
  if (last_state != current_state) {
    if (observer) observer(s->type, "OnTransitIn");
    s->OnTransitIn();
  }
  if (observer) observer(s->type, "CheckTransition");
  next_state = s->CheckTransition();
}

State* FSM::getStateObj(AIStateType type) const {
  for (const auto& s : states)
    if (s->type == type) return s.get();
  // Ends the recursion when the default state has no object either; Run then returns before any
  // callback.
  if (type == default_state) return nullptr;
  return getStateObj(default_state);
}

void FSM::dumpStatesList() const {
  ClientLogger::Info("dumpStatesList:");
  for (size_t i = 0; i < states.size(); ++i)
    ClientLogger::Info("states[" + std::to_string(i) + "] = " + AIStateTypeName(states[i]->type));
}

}  // namespace OmbrelClient::AI
