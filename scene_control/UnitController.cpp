/*
 * Turns the first touch, or the mouse, into the down, move and up hooks that subclasses override.
 */
#include "scene_control/UnitController.h"

#include "engine/input/Input.h"

namespace OmbrelClient::Character {

void UnitController::OnUpdate(float deltaTime) {
  if (!isActive || isStop || engine::Input::touchCount() < 1) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  const engine::Vector3 point(touch.position.x, touch.position.y, 0);
  switch (touch.phase) {
    case engine::TouchPhase::Began: OnTouchDown(point, 0); break;
    case engine::TouchPhase::Ended: OnTouchUp(point, 0); break;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary: OnTouchMove(point, 0, deltaTime); break;
    // No hook runs here, so a subclass can see a touch end without OnTouchUp.
    case engine::TouchPhase::Canceled: break;
  }
}

void UnitController::UpdateMouseControl(float deltaTime) {
  const engine::Vector3 point = engine::Input::mousePosition();
  // At most one hook runs per call, and a press wins: pressed and released within one frame gives
  // only the down.
  if (engine::Input::GetMouseButtonDown(0)) OnTouchDown(point, 0);
  else if (engine::Input::GetMouseButtonUp(0)) OnTouchUp(point, 0);
  else if (engine::Input::GetMouseButton(0)) OnTouchMove(point, 0, deltaTime);
}

}  // namespace OmbrelClient::Character
