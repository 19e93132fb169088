#pragma once
// ScreenController: the local player's control of the controlled hero, kept
// in the hero's registry under "UnitController" (Entity::set_controllerType).
// Its init hook takes the battle's shared move-target node and enables
// control, its start hook enables it, its stop hook disables it; its exit
// ends control (its own tasks stop, control is disabled, the hero's AI
// control is back on) and forgets the node. Enabling and disabling each act
// once (a second stop does nothing) and not at all in an auto-only battle;
// isActive tells whether control is registered.
// While enabled it listens on the entity bus: the hero's own move order
// (Entity_Control_Move_Start) switches its AI control off once, and the move
// end (Entity_Move_End) of a unit not of the BL side switches it back on.
// The handlers hold the controller weakly, so a controller dropped without
// its exit is never called. Main thread only; nothing fails.
#include <memory>

#include "core/bus/MobaMessage.h"
#include "engine/base/Ref.h"
#include "scene_control/UnitController.h"

namespace engine {
class Transform;
}

namespace OmbrelClient::Character {

class ScreenController : public UnitController {
 public:
  engine::Ref<engine::Transform> mScreenTarget;
  // This controller switched its hero's AI off for a manual move.
  bool isMoveControlStart = false;

  void OnInit() override;
  void OnStart() override;
  void OnStop() override;
  void OnExit() override;

  void EnableControl(bool enabled);
  void EndControl();

 private:
  void OnMoveStart(const std::shared_ptr<Message::MobaMessage>& msg);
  void OnMoveEnd(const std::shared_ptr<Message::MobaMessage>& msg);
  Message::MobaMessageFunc moveStart_, moveEnd_;
};

}  // namespace OmbrelClient::Character
