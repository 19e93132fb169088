#pragma once
// LiveActions: the presentation actions that run on their own tasks or
// notices (effect, animation, model-effect and unit-effect actions) keep
// themselves here from their start until they are destroyed, as a running
// task keeps its owner alive: so an effect whose caller drops it (an end
// effect, a follow request from Lua, an effect of no unit) still ends and
// cleans up its objects. Every action made by the factory is also filed here
// weakly from its creation to its destruction: when the client goes, each one
// still alive lets go of its references (BaseAction::LetGo), so no cycle of
// actions and handlers outlives the client. Per client (the client context);
// main thread only.
#include <cstdint>
#include <map>
#include <memory>

#include "actions/BaseAction.h"

namespace OmbrelClient::Character {

class LiveActions {
 public:
  static void Track(const std::shared_ptr<BaseAction>& action);
  static void Untrack(int32_t actionId);
  static void Keep(const std::shared_ptr<BaseAction>& action);
  static void Release(const BaseAction& action);
  static bool IsKept(const BaseAction& action);
  static size_t Count();
};

}  // namespace OmbrelClient::Character
