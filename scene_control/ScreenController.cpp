/*
 * Turns touches, joystick messages and tutorial messages into move orders and target choices for
 * the controlled hero. A touch passes the lock and UI checks, then ProcessPoint and
 * UpdateMoveTarget, which either picks a unit or walks to the ground point; the joystick goes
 * straight to ClickMoveToPoint. EnableControl ties the listeners to isActive. Two states outlive a
 * single call: canCancelJijie marks a running rally until enough units have reported their move's
 * end, and isMoveControlStart pairs taking the hero from the AI with giving it back.
 */
#include "scene_control/ScreenController.h"

#include <cmath>
#include <limits>

#include "ai/NavgationMeshAgent.h"
#include "battle/BattleManager.h"
#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "config_data/SkillTypes.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/bus/UIMessageManager.h"
#include "core/bus/UIMessageType.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/PrefsSettings.h"
#include "engine/lua/LuaTable.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UICamera.h"
#include "lua_host/LuaModelTools.h"
#include "lua_host/Util.h"
#include "scene_control/BattleCameraMgr.h"
#include "scene_control/CameraRoot.h"
#include "scene_control/CameraType.h"
#include "scene_control/PlayerControlMgr.h"
#include "units/Entity.h"
#include "units/EntityList.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Character {

namespace {
using Message::BattleMessageType;
using Message::EntityMessageType;
using Message::UIMessageType;
using MsgPtr = std::shared_ptr<Message::MobaMessage>;

// The first two are ray lengths in world units. The others are seconds on different clocks:
// kLongPress is compared with the summed deltaTime of the moves, kMinPressSeconds with real time
// since the touch began.
constexpr float kRayLength = 200;
constexpr float kUIRayLength = 100;
constexpr float kLongPress = 0.8f;
constexpr float kMinPressSeconds = 0.1f;

// Without battle info the answer is false, so manual control stays available.
bool OnlyAuto() {
  const auto& info = Battle::BattleManager::Instance()->battleInfo;
  return info && info->isOnlyAuto;
}

// Before the global settings exist, the height comes from a default-constructed GameSetting.
float GroundHeight() {
  auto& g = Framework::GlobalSettings::Instance();
  return g ? g->GameSetting.sceneGroundHeight : Framework::GameSetting().sceneGroundHeight;
}

bool Finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The message's point, none when its parameter is not a finite 3-vector.
std::optional<engine::Vector3> PointOf(const MsgPtr& msg) {
  // The type is tested before the value is read, and NaN or infinity is refused here so that it
  // cannot reach transforms or path queries.
  if (!msg || !msg->Param().is<engine::Vector3>()) return std::nullopt;
  const auto p = msg->Param().as<engine::Vector3>();
  if (!Finite(p)) return std::nullopt;
  return p;
}

// The messages of the controller, each with its bus (the code's range).
struct Subscription {
  int32_t code;
  // A member pointer names no instance, which lets the table in Listen be constexpr; Listen adds
  // the instance.
  void (ScreenController::*handler)(const MsgPtr&);
};

// The larger bound has to be tested first: 32010 also passes the test for 31000. Codes from 31000
// to 31999 go to the entity bus, lower ones to the battle bus.
void Subscribe(int32_t code, const Message::MobaMessageFunc& f, bool on) {
  if (code >= 32000) {
    on ? Message::UIMessageManager::AddListener(code, f) : Message::UIMessageManager::RemoveListener(code, f);
  } else if (code >= 31000) {
    on ? Message::EntityMessageManager::AddListener(code, f) : Message::EntityMessageManager::RemoveListener(code, f);
  } else {
    on ? Message::BattleMessageManager::AddListener(code, f) : Message::BattleMessageManager::RemoveListener(code, f);
  }
}

// Sends a message to each LM hero of the registry other than the controlled one.
void TellFollowers(int32_t type, const engine::Ref<Entity>& hero) {
  auto players = Battle::MapManager::Instance()->GetPlayers();
  if (!players) return;
  // The controlled hero is left out because ClickMoveToPoint gives it its own order.
  for (const auto& unit : *players)
    if (unit && unit != hero) Message::EntityMessageManager::SendMsg(type, unit->unique_id, engine::Variant());
}
}  // namespace

// ---- lifecycle

void ScreenController::OnInit() {
  mScreenTarget = Battle::GameManager::GetScreenTarget();
  // OnStart enables again; isActive turns the second call into a no-op, while after OnStop it
  // really listens again.
  EnableControl(true);
  UnitController::OnInit();
}

void ScreenController::OnStart() {
  UnitController::OnStart();
  EnableControl(true);
}

void ScreenController::OnStop() {
  UnitController::OnStop();
  EnableControl(false);
}

void ScreenController::OnExit() {
  // Handing the hero back to the AI still needs self(), so this comes before the base class exits.
  EndControl();
  mScreenTarget = nullptr;
  UnitController::OnExit();
}

void ScreenController::EnableControl(bool enabled) {
  if (OnlyAuto()) return;
  if (enabled) {
    // Without this test a repeated enable would register the listeners a second time.
    if (isActive) return;
    if (!touchUp_) {
      // The camera's event may outlive this controller; the weak pointer keeps it from owning the
      // controller, and a late tap finds nothing to lock and is dropped.
      std::weak_ptr<UnitComponent> weak = weak_from_this();
      touchUp_ = engine::Delegate<void(engine::Vector3)>([weak](engine::Vector3 p) {
        if (auto s = std::static_pointer_cast<ScreenController>(weak.lock())) s->UpdateTouchUp(p);
      });
    }
    // The delegate is kept in touchUp_ so that the disabling branch can remove the very one added
    // here.
    if (auto camera = Battle::BattleCameraMgr::Instance()) camera->OnTouchUp += touchUp_;
    Listen(true);
    isActive = true;
  } else {
    if (!isActive) return;
    isActive = false;
    Listen(false);
    if (auto camera = Battle::BattleCameraMgr::Instance()) camera->OnTouchUp -= touchUp_;
  }
}

void ScreenController::Listen(bool on) {
  static constexpr Subscription kSubscriptions[] = {
      {BattleMessageType::Battle_Action_MoveTarget, &ScreenController::OnMoveTarget},
      {BattleMessageType::Battle_Action_MoveTarget_Cancel, &ScreenController::OnMoveTargetCancel},
      {EntityMessageType::Entity_Control_Move_Start, &ScreenController::OnMoveStart},
      {EntityMessageType::Entity_Move_End, &ScreenController::OnMoveEnd},
      {UIMessageType::UI_Guide_Click_Move, &ScreenController::OnGuideClickMove},
      {UIMessageType::UI_Guide_Click_Jijie, &ScreenController::OnGuideClickJijie},
      {BattleMessageType::Battle_Action_Joystick_TouchMove, &ScreenController::OnJoystickMove},
      {BattleMessageType::Battle_Action_Joystick_TouchUp, &ScreenController::OnJoystickUp},
  };
  for (const auto& s : kSubscriptions) {
    // Handlers are stored by code, so a code may appear only once in the table: a second row with
    // it would reuse the first row's handler. Each is built once and kept, so removal passes the
    // same function as adding did.
    auto& f = handlers_[s.code];
    if (!f) {
      std::weak_ptr<UnitComponent> weak = weak_from_this();
      f = Message::MobaMessageFunc([weak, m = s.handler](const MsgPtr& msg) {
        // shared_ptr has no ->* operator, hence the raw pointer for the member call.
        if (auto c = std::static_pointer_cast<ScreenController>(weak.lock())) (c.get()->*m)(msg);
      });
    }
    Subscribe(s.code, f, on);
  }
}

void ScreenController::EndControl() {
  if (mCoroutineManager) mCoroutineManager->StopAllCoroutine();
  EnableControl(false);
  // Done even when control was already off, since EnableControl(false) leaves the AI flag alone.
  if (auto hero = self()) hero->SetCanAIControl(true);
}

// ---- touches

bool ScreenController::Locked() {
  auto hero = self();
  // A missing hero counts as locked. UpdateMoveTarget relies on this: it uses the hero without a
  // null test because ProcessPoint asks here first.
  return !hero || hero->isLockCharaControl || hero->isLockInput;
}

bool ScreenController::IsOnUI(const engine::Vector3& point) {
  // Looked up again on each call until a UI camera is found, then kept. Until then touches count
  // as being on the scene.
  if (!uiCamera) {
    if (auto ui = engine::UICamera::mainCamera()) uiCamera = ui->GetComponent<engine::Camera>();
  }
  if (!uiCamera) return false;
  const auto ray = uiCamera->ScreenPointToRay(point);
  engine::RaycastHit hit;
  return engine::Physics::Raycast(ray.origin(), ray.direction(), hit, kUIRayLength,
                                  engine::LayerMask::GetMask({"PlayerUI", "Tessel"}));
}

// The saved control setting of the current role, or none without role data, in which case callers
// give up. In this class 0 allows the long-press rally and the click marker, and 1 keeps ground
// taps from moving the hero.
std::optional<int32_t> ScreenController::ControlState() const {
  auto role = Framework::LuaModelTools::Get_roleData_X();
  if (!role) return std::nullopt;
  return Framework::PrefsSettings::GetControlState(OmbrelScript::Util::LuaInt(role->Get("id")));
}

void ScreenController::OnTouchDown(const engine::Vector3& point, int32_t) {
  if (Locked()) return;
  _touchDownTimestemp = engine::Time::realtimeSinceStartup();
  touchDownUI = IsOnUI(point);
  // The joystick's corner: on a 1000 by 500 screen, x up to 300 and y up to 200.
  if (!touchDownUI && point.x <= 0.3f * static_cast<float>(engine::Screen::width()) &&
      point.y <= 0.4f * static_cast<float>(engine::Screen::height()))
    Message::UIMessageManager::SendMsg(UIMessageType::UI_JoystickView_TouchDown,
                                       engine::Variant(point), 0);
}

void ScreenController::OnTouchMove(const engine::Vector3& point, int32_t, float deltaTime) {
  if (Locked()) return;
  // One NaN would stay in the sum until the touch ends, passing the interval test below and
  // failing the long-press test.
  if (std::isfinite(deltaTime) && deltaTime > 0) _moveTimeInterval += deltaTime;
  if (_moveTimeInterval < MoveTimeInterval ||
      engine::Time::realtimeSinceStartup() - _touchDownTimestemp < kMinPressSeconds)
    return;
  const auto state = ControlState();
  if (!state) return;
  // The sum is reset in OnTouchUp, not here, so once 0.8 s are reached each further move of the
  // same press processes its new point as well.
  if (*state == 0 && _moveTimeInterval >= kLongPress) {
    isJiJie = true;
    ProcessPoint(point);
  }
  Message::UIMessageManager::SendMsg(UIMessageType::UI_JoystickView_TouchMove,
                                     engine::Variant(point), 0);
}

void ScreenController::OnTouchUp(const engine::Vector3& point, int32_t) {
  // Reset before the lock test; otherwise a touch released while locked would hand its time to the
  // next press.
  _moveTimeInterval = 0;
  if (Locked()) return;
  Message::UIMessageManager::SendMsg(UIMessageType::UI_JoystickView_TouchUp,
                                     engine::Variant(point), 0);
  // Both ends of the touch have to be off the UI, so dragging from a button onto the ground gives
  // no order.
  if (!IsOnUI(point) && !touchDownUI) ProcessPoint(point);
}

void ScreenController::ProcessPoint(const engine::Vector3& point) {
  if (!Locked()) UpdateMoveTarget(point);
}

// ---- taps

void ScreenController::UpdateMoveTarget(const engine::Vector3& point) {
  auto hero = self();
  if (!mainCamera) mainCamera = engine::Camera::main();
  std::optional<engine::Vector3> groundPoint;
  // A unit within 3 world units of the ground hit wins over the ground itself. groundPoint is
  // filled by the call and may be set even when no unit is returned.
  auto object = SearchByRadius(mainCamera, point, engine::LayerMask::GetMask({"Ground"}), 3,
                               TeamManager::GetEnemyTeam(static_cast<TeamType>(hero->teamType())), groundPoint);
  if (object) {
    ClickMoveToObject(object);
    return;
  }
  const auto state = ControlState();
  if (!state || *state == 1) return;
  if (groundPoint) {
    if (isJiJie) {
      // The zero vector is no destination: OnMoveTarget only checks that a finite point is present
      // before it tells the others to follow.
      Message::BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_MoveTarget,
                                             engine::Variant(engine::Vector3::zero));
      canCancelJijie = true;
    }
    hero->SetWaitCool(0, true);
    PlayerControlMgr::Instance()->SetSelectedTarget(nullptr, false);
    // This moves mScreenTarget, whose position the rally effect below uses, so it has to come
    // first. With a rally running, the last argument suppresses the ordinary click marker.
    ClickMoveToPoint(*groundPoint, true, canCancelJijie);
    if (*state == 0) {
      auto* map = Battle::MapManager::Instance().get();
      // The old effect goes before a new one is spawned, so one at most is shown. canCancelJijie
      // outlasts this call, so a plain tap during a rally moves the effect to the new point.
      if (JiJieProcessingEffect) {
        map->DespawnEffect(JiJieProcessingEffect, 0);
        JiJieProcessingEffect = nullptr;
      }
      if (canCancelJijie && mScreenTarget)
        JiJieProcessingEffect = map->SpawnEffect(
            "jijie_effect2", mScreenTarget->position() + engine::Vector3(0, GroundHeight(), 0),
            engine::Quaternion::identity);
    }
  }
  isJiJie = false;
}

engine::Ref<engine::GameObject> ScreenController::SearchByRadius(const engine::Ref<engine::Camera>& cam,
                                                                 const engine::Vector3& scrPoint, int32_t groundMask,
                                                                 float radius, TeamType enemyTeam,
                                                                 std::optional<engine::Vector3>& groundPoint) {
  groundPoint.reset();
  if (!cam || !Finite(scrPoint)) return nullptr;
  const auto ray = cam->ScreenPointToRay(scrPoint);
  engine::RaycastHit hit;
  // A boss is picked by its own selection collider, whose parent object holds the Entity. That hit
  // returns before the ground ray, leaving groundPoint empty.
  if (engine::Physics::Raycast(ray.origin(), ray.direction(), hit, kRayLength,
                               engine::LayerMask::GetMask({"UnitSelectObj"})) &&
      hit.collider) {
    if (auto parent = hit.collider->transform()->parent()) {
      auto unit = parent->GetComponent<Entity>();
      if (unit && unit->isBoss()) return parent->gameObjectRef();
    }
  }
  // Without a ground point there is nothing to search around: a tap on the
  // sky selects nobody (rather than whoever stands near the world origin).
  if (!engine::Physics::Raycast(ray.origin(), ray.direction(), hit, kRayLength, groundMask)) return nullptr;
  groundPoint = hit.point;
  const engine::Vector3 centre = hit.point;

  auto* map = Battle::MapManager::Instance().get();
  std::vector<engine::Ref<Entity>> candidates;
  for (auto team : {enemyTeam, TeamType::Neutral}) {
    // Keeps the neutral units from being collected twice when the enemy team is itself Neutral.
    if (team == TeamType::Neutral && enemyTeam == TeamType::Neutral) continue;
    if (auto list = map->GetMapEntity(team, TargetTag::All, true))
      for (const auto& unit : *list) candidates.push_back(unit);
  }
  engine::Ref<Entity> nearest;
  float best = std::numeric_limits<float>::infinity();
  for (const auto& unit : candidates) {
    if (!unit) continue;
    const float d = engine::Vector3::Distance(unit->transform()->position(), centre);
    // Both tests are strict. With radius 3, units at 2.5 and 2 give the one at 2, a unit at
    // exactly 3 is not taken, and of two equally near the first listed stays.
    if (d < radius && d < best) {
      best = d;
      nearest = unit;
    }
  }
  return nearest ? nearest->gameObjectRef() : nullptr;
}

void ScreenController::ClickMoveToObject(const engine::Ref<engine::GameObject>& to) {
  if (OnlyAuto() || !to) return;
  auto hero = self();
  auto unit = to->GetComponentInParent<Entity>();
  auto* control = PlayerControlMgr::Instance().get();
  // A live unit the hero can attack becomes the selected target and no walk is ordered here;
  // anything else clears the selection and is walked to.
  if (unit && unit->isLive() && TeamManager::CanAttack(hero, unit)) {
    control->SetSelectedTarget(unit, true);
    return;
  }
  control->SetSelectedTarget(nullptr, false);
  ClickMoveToPoint(to->transform()->position(), true, false);
}

void ScreenController::ClickMoveToPoint(const engine::Vector3& point, bool showClick, bool cancelJijie) {
  auto hero = self();
  if (OnlyAuto() || !hero || !hero->CanMove() || !Finite(point)) return;
  // Set before the marker is drawn, because DrawMouseClick places it at this transform.
  if (mScreenTarget) mScreenTarget->set_position(point);
  hero->MoveToPoint(point, -1);
  if (showClick) DrawMouseClick(mScreenTarget, true, cancelJijie);
  // This controller listens to the same message: OnMoveStart answers it by taking the hero from
  // the AI.
  Message::EntityMessageManager::SendMsg(EntityMessageType::Entity_Control_Move_Start,
                                         hero->unique_id, engine::Variant(point));
}

void ScreenController::DrawMouseClick(const engine::Ref<engine::Transform>& target, bool isground, bool cancelJijie) {
  if (!target) return;
  // The old marker goes before the early returns, so a move that shows no marker of its own still
  // removes the last one.
  ClearTargetIcon(targetIcon);
  targetIcon = nullptr;
  if (!isground || cancelJijie) return;
  const auto state = ControlState();
  if (!state || *state != 0) return;
  targetIcon = Battle::MapManager::Instance()->SpawnEffect(
      "mouseclick", target->position() + engine::Vector3(0, GroundHeight(), 0), engine::Quaternion::identity);
}

void ScreenController::ClearTargetIcon(const engine::Ref<engine::Transform>& target) {
  if (target) Battle::MapManager::Instance()->DespawnEffect(target, 0);
}

void ScreenController::ClearTarget() {
  ClearTargetIcon(targetIcon);
  targetIcon = nullptr;
}

bool ScreenController::CheckTeamType(const engine::Ref<Entity>& a, const engine::Ref<Entity>& b) {
  return a && b && a->teamType() != b->teamType();
}

engine::Ref<engine::Transform> ScreenController::mainCameraTransform() {
  // Camera::main is asked again only while no camera is held.
  if (!mainCamera) mainCamera = engine::Camera::main();
  return mainCamera ? engine::Ref<engine::Transform>(mainCamera->transform()) : nullptr;
}

// ---- the joystick

bool ScreenController::onSearchPath(const engine::Vector3& target) {
  auto hero = self();
  auto nav = hero ? hero->GetNavgationAgent() : nullptr;
  auto agent = nav ? nav->engineAgent() : nullptr;
  if (!agent) return false;
  engine::NavMeshPath path;
  // A partial path is not enough. The second try takes the nearest walkable point within 5 units
  // of the target and asks again from there.
  if (agent->CalculatePath(target, path) && path.status() == engine::NavMeshPathStatus::PathComplete) return true;
  const int32_t walkable = engine::NavMesh::GetAreaFromName("Walkable");
  engine::NavMeshHit sample;
  // The area index becomes a bit mask, so index 0 gives mask 1. A negative index, meaning no such
  // area, has to be refused before the shift.
  if (walkable < 0 || !engine::NavMesh::SamplePosition(target, sample, 5, 1 << walkable)) return false;
  return agent->CalculatePath(sample.position, path) && path.status() == engine::NavMeshPathStatus::PathComplete;
}

void ScreenController::OnJoystickMove(const MsgPtr& msg) {
  auto hero = self();
  const auto stick = PointOf(msg);
  if (!hero || !stick) return;
  // The stick's x and y become x and z on the ground; normalizing drops how far it is pushed, so
  // only direction counts.
  const engine::Vector3 flat = engine::Vector3(stick->x, 0, stick->y).normalized();
  engine::Quaternion rotation = engine::Quaternion::identity;
  // Turning by the battle camera makes the stick relative to the view; without that camera, world
  // axes apply.
  if (auto camera = Battle::CameraRoot::GetCamera(Battle::CameraType::BATTLE)) rotation = camera->transform()->rotation();
  const engine::Vector3 d = rotation * flat;
  const engine::Vector3 position = hero->transform()->position();
  // A far target is tried first, a near one when no complete path leads there. From x = 5 with d =
  // (1, 0, 0), that is 15, then 6.
  engine::Vector3 target = position + d * 10.0f;
  if (!onSearchPath(target)) target = position + d;
  ClickMoveToPoint(target, false, false);
}

void ScreenController::OnJoystickUp(const MsgPtr&) {
  if (auto hero = self()) hero->StopMove();
}

// ---- rally and tutorial

void ScreenController::OnMoveTarget(const MsgPtr& msg) {
  // The point serves only as a validity check; the others receive an empty parameter.
  if (PointOf(msg)) TellFollowers(EntityMessageType::Entity_Control_Follow_Start, self());
}

void ScreenController::OnMoveTargetCancel(const MsgPtr& msg) {
  if (PointOf(msg)) TellFollowers(EntityMessageType::Entity_Control_Follow_End, self());
}

void ScreenController::OnGuideClickMove(const MsgPtr& msg) {
  auto hero = self();
  const auto p = PointOf(msg);
  if (!hero || !p) return;
  // Interrupted first, before ClickMoveToPoint asks whether the hero can move.
  hero->InterruptAction(Core::Model::SkillInterruptType::Force);
  // The tutorial's own height is dropped in favour of the hero's current one.
  ClickMoveToPoint(engine::Vector3(p->x, hero->transform()->position().y, p->z), true, false);
}

void ScreenController::OnGuideClickJijie(const MsgPtr& msg) {
  const auto p = PointOf(msg);
  if (!p) return;
  // Takes the same path as a long press, so UpdateMoveTarget starts a rally at this point.
  isJiJie = true;
  ProcessPoint(*p);
}

void ScreenController::OnMoveStart(const MsgPtr& msg) {
  auto hero = self();
  // The joystick sends a start with each order; only the first of a run takes the hero from the
  // AI.
  if (!hero || msg->UnitID() != hero->unique_id || isMoveControlStart) return;
  isMoveControlStart = true;
  hero->SetCanAIControl(false);
}

void ScreenController::OnMoveEnd(const MsgPtr& msg) {
  auto hero = self();
  if (!hero) return;
  // The BL side's moves are not the player's side's.
  auto* map = Battle::MapManager::Instance().get();
  if (auto unit = map->GetUnit(msg->UnitID()); unit && unit->teamType() == static_cast<int32_t>(TeamType::BL)) return;
  if (canCancelJijie) {
    // Keyed by unit, so one that stops twice counts once: with three players, three different ids
    // are needed. Until then the method returns early and the AI stays off; without a player list
    // the rally ends at the first report.
    heroMoveEndDic[msg->UnitID()] = true;
    auto players = map->GetPlayers();
    if (heroMoveEndDic.size() < (players ? players->size() : 0)) return;
    EndRally();
  }
  if (isMoveControlStart) {
    isMoveControlStart = false;
    hero->SetCanAIControl(true);
  }
}

// Ends the rally for everybody: OnMoveTargetCancel receives the message and tells the others to
// stop following. Clearing the reports afterwards lets the next rally count from none.
void ScreenController::EndRally() {
  Message::BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_MoveTarget_Cancel,
                                         engine::Variant(engine::Vector3::zero));
  if (JiJieProcessingEffect) {
    Battle::MapManager::Instance()->DespawnEffect(JiJieProcessingEffect, 0);
    JiJieProcessingEffect = nullptr;
  }
  canCancelJijie = false;
  heroMoveEndDic.clear();
}

}  // namespace OmbrelClient::Character
