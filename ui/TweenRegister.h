#pragma once
// TweenRegister: makes a set of tweeners answer UI bus messages when its
// object wakes. Each tweener's event code names are read as the Lua variables
// "UIMessageType." + name; a message of that number restarts the tweener
// forwards when it carries no parameter, else in the direction its
// parameter's text reads as a boolean ("param not bool" is logged as an
// engine error, and the tweener plays backwards, for any other text).
// Main thread only.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/UITweener.h"

namespace OmbrelClient::Framework {

class TweenRegister : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::UITweener>> tweeners;

  void Awake() override { RegisterTweenerEvents(); }
  void RegisterTweenerEvents();
  // tweeners = the tweeners of the object's active tree.
  void CollectTweener();
  // The bus subscriptions of one tweener's event codes.
  static void RegisterEvents(const engine::Ref<engine::UITweener>& tweener);
};

}  // namespace OmbrelClient::Framework
