#include "scene_control/ScreenController.h"

#include "battle/BattleManager.h"
#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

namespace {
bool OnlyAuto() {
  const auto& info = Battle::BattleManager::Instance()->battleInfo;
  return info && info->isOnlyAuto;
}

// A bus handler that reaches the controller only while it exists.
template <void (ScreenController::*M)(const std::shared_ptr<Message::MobaMessage>&)>
Message::MobaMessageFunc Weakly(ScreenController* c) {
  std::weak_ptr<UnitComponent> weak = c->weak_from_this();
  return Message::MobaMessageFunc([weak](const std::shared_ptr<Message::MobaMessage>& msg) {
    if (auto s = std::static_pointer_cast<ScreenController>(weak.lock())) (s.get()->*M)(msg);
  });
}
}  // namespace

void ScreenController::OnInit() {
  mScreenTarget = Battle::GameManager::GetScreenTarget();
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
  EndControl();
  mScreenTarget = nullptr;
  UnitController::OnExit();
}

void ScreenController::EnableControl(bool enabled) {
  if (OnlyAuto()) return;
  using Message::EntityMessageType;
  if (enabled) {
    if (isActive) return;
    if (!moveStart_) {
      moveStart_ = Weakly<&ScreenController::OnMoveStart>(this);
      moveEnd_ = Weakly<&ScreenController::OnMoveEnd>(this);
    }
    Message::EntityMessageManager::AddListener(EntityMessageType::Entity_Control_Move_Start, moveStart_);
    Message::EntityMessageManager::AddListener(EntityMessageType::Entity_Move_End, moveEnd_);
    isActive = true;
  } else {
    if (!isActive) return;
    isActive = false;
    Message::EntityMessageManager::RemoveListener(EntityMessageType::Entity_Control_Move_Start, moveStart_);
    Message::EntityMessageManager::RemoveListener(EntityMessageType::Entity_Move_End, moveEnd_);
  }
}

void ScreenController::EndControl() {
  if (mCoroutineManager) mCoroutineManager->StopAllCoroutine();
  EnableControl(false);
  if (auto hero = self()) hero->SetCanAIControl(true);
}

void ScreenController::OnMoveStart(const std::shared_ptr<Message::MobaMessage>& msg) {
  auto hero = self();
  if (!hero || msg->UnitID() != hero->unique_id || isMoveControlStart) return;
  isMoveControlStart = true;
  hero->SetCanAIControl(false);
}

void ScreenController::OnMoveEnd(const std::shared_ptr<Message::MobaMessage>& msg) {
  auto hero = self();
  if (!hero || !isMoveControlStart) return;
  // The BL side's moves are not the player's side's.
  if (auto unit = Battle::MapManager::Instance()->GetUnit(msg->UnitID());
      unit && unit->teamType() == static_cast<int32_t>(TeamType::BL))
    return;
  isMoveControlStart = false;
  hero->SetCanAIControl(true);
}

}  // namespace OmbrelClient::Character
