#pragma once
// ScreenController: the local player's control of the controlled hero, kept
// in the hero's registry under "UnitController" only (Entity::
// set_controllerType), so the registry's tick reaches it once.
//
// Lifecycle: init takes the battle's shared move-target node and enables
// control; start enables it, stop disables it; exit ends control (its own
// tasks stop, control is disabled, the hero's AI control is back on) and
// forgets the node. Enabling and disabling each act once and not at all in an
// auto-only battle; isActive tells whether control is registered.
//
// Touches (through the base's hooks, screen pixels, origin bottom left): a
// touch going down in the lower-left region (x <= 0.3 width, y <= 0.4
// height) off the UI opens the HUD's floating joystick
// (UI_JoystickView_TouchDown, then _TouchMove and _TouchUp); a press held
// 0.8 s in the tap mode rallies the side to the finger; a touch coming up off
// the UI is a tap: a boss under the finger or the nearest enemy or neutral
// unit within 3 of the tapped ground point is selected (attacked), else the
// hero is ordered to the ground point with a click marker ("mouseclick").
// A ray that hits no ground selects nothing but a boss under the finger.
// The control state of the role (Lua PrefsSettings.GetControlState with the
// role table's "id") switches taps on the ground, rallies and markers off
// (1) or only rallies and markers (other values but 0); without a role table
// only taps on units work.
//
// Messages while enabled: the HUD joystick's direction (Battle_Action_
// Joystick_TouchMove, relative to the battle camera) and release (_TouchUp),
// the rally's follow orders (Battle_Action_MoveTarget and _Cancel to the
// side's other heroes), the tutorial's scripted move and rally clicks, the
// hero's own move order (its AI goes off once) and move ends (rally
// bookkeeping; its AI back on). Handlers hold the controller weakly; a
// message whose parameter is not the expected kind is ignored. Main thread
// only; nothing fails.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "core/bus/MobaMessage.h"
#include "engine/base/Delegate.h"
#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"
#include "scene_control/UnitController.h"
#include "units/TeamType.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace OmbrelClient::Character {

class ScreenController : public UnitController {
 public:
  // Minimum accumulated move time before a held touch counts as moving.
  static constexpr float MoveTimeInterval = 0.1f;

  bool touchDownUI = false;
  engine::Ref<engine::Transform> targetIcon;
  engine::Ref<engine::Transform> mScreenTarget;
  engine::Ref<engine::Camera> mainCamera, uiCamera;
  float _moveTimeInterval = 0;
  float _touchDownTimestemp = 0;
  bool isJiJie = false;
  bool canCancelJijie = false;
  std::map<int32_t, bool> heroMoveEndDic;
  engine::Ref<engine::Transform> JiJieProcessingEffect;
  // This controller switched its hero's AI off for a manual move.
  bool isMoveControlStart = false;

  void OnInit() override;
  void OnStart() override;
  void OnStop() override;
  void OnExit() override;

  void EnableControl(bool enabled);
  void EndControl();

  void OnTouchDown(const engine::Vector3& point, int32_t index) override;
  void OnTouchMove(const engine::Vector3& point, int32_t index, float deltaTime) override;
  void OnTouchUp(const engine::Vector3& point, int32_t index) override;
  // The battle camera's touch-up event (the camera does not raise it itself).
  void UpdateTouchUp(engine::Vector3 v3Point) { OnTouchUp(v3Point, 0); }
  // The tap handling for a screen point unless the hero's control or input is locked.
  void ProcessPoint(const engine::Vector3& point);

  // A boss whose selection collider the ray through the point hits, else the
  // object of the enemyTeam or neutral unit nearest the ground point the ray
  // hits and closer than radius; null without either. groundPoint is the
  // ground point hit, none when the ray hit no ground.
  engine::Ref<engine::GameObject> SearchByRadius(const engine::Ref<engine::Camera>& cam,
                                                 const engine::Vector3& scrPoint, int32_t groundMask, float radius,
                                                 TeamType enemyTeam, std::optional<engine::Vector3>& groundPoint);
  void ClickMoveToObject(const engine::Ref<engine::GameObject>& to);
  void ClickMoveToPoint(const engine::Vector3& point, bool showClick, bool canCancelJijie);
  void DrawMouseClick(const engine::Ref<engine::Transform>& target, bool isground, bool canCancelJijie);
  void ClearTargetIcon(const engine::Ref<engine::Transform>& target);
  void ClearTarget();
  void ClearScreenTarget() { mScreenTarget = nullptr; }
  static bool CheckTeamType(const engine::Ref<Entity>& a, const engine::Ref<Entity>& b);
  engine::Ref<engine::Transform> mainCameraTransform();

 private:
  using Handler = void (ScreenController::*)(const std::shared_ptr<Message::MobaMessage>&);
  bool Locked();
  bool IsOnUI(const engine::Vector3& point);
  // The role's control state; none without a role table.
  std::optional<int32_t> ControlState() const;
  void UpdateMoveTarget(const engine::Vector3& point);
  bool onSearchPath(const engine::Vector3& target);
  void EndRally();
  void Listen(bool on);

  void OnMoveStart(const std::shared_ptr<Message::MobaMessage>& msg);
  void OnMoveEnd(const std::shared_ptr<Message::MobaMessage>& msg);
  void OnMoveTarget(const std::shared_ptr<Message::MobaMessage>& msg);
  void OnMoveTargetCancel(const std::shared_ptr<Message::MobaMessage>& msg);
  void OnGuideClickMove(const std::shared_ptr<Message::MobaMessage>& msg);
  void OnGuideClickJijie(const std::shared_ptr<Message::MobaMessage>& msg);
  void OnJoystickMove(const std::shared_ptr<Message::MobaMessage>& msg);
  void OnJoystickUp(const std::shared_ptr<Message::MobaMessage>& msg);

  std::map<int32_t, Message::MobaMessageFunc> handlers_;
  engine::Delegate<void(engine::Vector3)> touchUp_;
};

}  // namespace OmbrelClient::Character
