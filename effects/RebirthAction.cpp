#include "effects/RebirthAction.h"

#include <string>

#include "actions/ActionManager.h"
#include "actions/EffectManager.h"
#include "actions/LiveActions.h"
#include "config_data/HighEffectData.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/log/ClientLogger.h"
#include "core/tasks/CoroutineManager.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/scene/GameObject.h"
#include "units/AnimationType.h"
#include "units/Entity.h"
#include "units/EntityFacadeForAnimController.h"
#include "units/UnitComponentManager.h"

namespace OmbrelClient::Character {

namespace {

using Message::EntityMessageManager;
using Message::EntityMessageType;

constexpr float kReleaseAfter = 2.0f;   // from the death to the stand-up
constexpr float kStandUpTime = 4.0f;    // from the stand-up to the new init
constexpr float kCoolDownTime = 60.0f;  // unarmed after a revival with a cool-down

}  // namespace

// ---- the group: one free-standing sub-action per present target

void RebirthAction::doStartHighEffect_Special() {
  if (!targetList) return;
  const auto targets = *targetList;
  for (const auto& unit : targets) {
    if (!unit) continue;
    auto sub = BaseAction::CreateAction<RebirthSubAction>();
    sub->targetUnit = unit;
    sub->action_unit = action_unit;
    sub->higheffId = higheffId;
    sub->Play();
  }
}

// ---- the per-unit part

RebirthSubAction::RebirthSubAction() : tasks_(std::make_shared<Tasks::CoroutineManager>()) {}

void RebirthSubAction::StartHighEff() {
  reBirthCount = data ? static_cast<int32_t>(data->param1) : 0;
  cdTime = data ? data->param2 : 0;
  curTime = 0;
  isRebirth = false;
  if (!targetUnit) return;
  LiveActions::Keep(self());
  if (reBirthCount > 0) targetUnit->SetCanReBirth(true);
  Listen(true);
}

void RebirthSubAction::StopHighEff() { tasks_->StopAllCoroutine(); }

void RebirthSubAction::OnDestroy() {
  isRebirth = false;
  reBirthCount = 0;
  if (targetUnit) {
    targetUnit->SetCanReBirth(false);
    targetUnit->isReviving = false;
  }
  Listen(false);
  BaseHighEffAction::OnDestroy();
  LiveActions::Release(*this);
}

void RebirthSubAction::LetGo() {
  tasks_->StopAllCoroutine();
  Listen(false);
  onDeath_ = {};
  onRebirth_ = {};
  targetUnit = Unit();
  BaseHighEffAction::LetGo();
}

void RebirthSubAction::Listen(bool on) {
  if (listening_) {
    EntityMessageManager::RemoveListener(EntityMessageType::Entity_Death, onDeath_);
    EntityMessageManager::RemoveListener(EntityMessageType::Entity_Rebirth, onRebirth_);
    listening_ = false;
  }
  if (!on) return;
  if (!onDeath_) {
    auto hear = [weak = std::weak_ptr<RebirthSubAction>(std::static_pointer_cast<RebirthSubAction>(self()))](
                    const std::shared_ptr<Message::MobaMessage>& msg) {
      if (auto sub = LiveAction(weak); sub && msg) sub->doReBirth(*msg);
    };
    onDeath_ = Message::MobaMessageFunc(hear);
    onRebirth_ = Message::MobaMessageFunc(hear);
  }
  EntityMessageManager::AddListener(EntityMessageType::Entity_Death, onDeath_);
  EntityMessageManager::AddListener(EntityMessageType::Entity_Rebirth, onRebirth_);
  listening_ = true;
}

void RebirthSubAction::doReBirth(const Message::MobaMessage& message) {
  // The armed unit's own fall: the rebirth branch announces it with
  // Entity_Rebirth, a normal death with Entity_Death.
  // A unit gone from the battle has nothing left to revive.
  if (!targetUnit) {
    Destroy();
    return;
  }
  if (message.UnitID() != targetUnit->unique_id) return;
  engine::GameObject* go = targetUnit->gameObject();
  ClientLogger::Info(" ++++++  " + mActionName() + " : Rebirth doReBirth !! name =  " + (go ? go->name() : "") +
                     " reBirthCount = " + std::to_string(reBirthCount));
  targetUnit->SetCanReBirth(false);
  // A normal death despawns the unit: it is never brought back from there,
  // except that a stray death message while a revival runs leaves it be.
  const bool normalDeath = message.ID() == EntityMessageType::Entity_Death;
  if (reBirthCount > 0 && curTime <= 0 && (!normalDeath || isRebirth)) {
    if (!isRebirth) targetUnit->isReviving = true;
    tasks_->StartCoroutine(Rebirth_Coroutinue(), true);
  } else {
    Destroy();
  }
}

engine::Routine RebirthSubAction::Rebirth_Coroutinue() {
  const std::weak_ptr<RebirthSubAction> weak = std::static_pointer_cast<RebirthSubAction>(self());
  {
    auto me = LiveAction(weak);
    if (!me || me->isRebirth || !me->targetUnit) co_return;
    me->isRebirth = true;
    if (me->targetUnit->mUnitComponentManager)
      if (auto effects = me->targetUnit->mUnitComponentManager->GetUnitComponent<EffectManager>())
        effects->OnStop();
    // The record's effects on the unit, not kept as sub-actions: a composite
    // ends when its last sub-action does, and the next revival's stop of the
    // unit's effects would end this effect with its charges.
    const auto ids = me->performIds;
    for (const auto& id : ids) ActionManager::PlayEffect(id, me->targetUnit, std::nullopt, std::nullopt, true);
  }
  co_yield engine::WaitForSeconds(kReleaseAfter);
  {
    auto me = LiveAction(weak);
    if (!me || !me->targetUnit) co_return;
    if (auto anim = me->targetUnit->FacadeAnimController()) {
      anim->PlayAnim(AnimationType::Death, false, 0, false);
      anim->PlayAnim(AnimationType::StandUp, true, 0, false);
    }
  }
  co_yield engine::WaitForSeconds(kStandUpTime);
  auto me = LiveAction(weak);
  if (!me || !me->targetUnit) co_return;
  const Unit unit = me->targetUnit;
  unit->UnitInit();
  unit->UnitStart();
  unit->isReviving = false;
  me->isRebirth = false;
  me->reBirthCount -= 1;
  if (me->reBirthCount <= 0) {
    me->Destroy();
    co_return;
  }
  if (me->cdTime > 0) {
    me->curTime = me->cdTime;  // from this frame on, not from the routine's first step
    me->tasks_->StartCoroutine(me->RebirthCD_Coroutinue(), true);
  } else {
    // No cool-down: the next fall is a rebirth again.
    unit->SetCanReBirth(true);
  }
}

engine::Routine RebirthSubAction::RebirthCD_Coroutinue() {
  const std::weak_ptr<RebirthSubAction> weak = std::static_pointer_cast<RebirthSubAction>(self());
  if (auto me = LiveAction(weak)) me->curTime = me->cdTime;
  co_yield engine::WaitForSeconds(kCoolDownTime);
  auto me = LiveAction(weak);
  if (!me) co_return;
  me->curTime = 0;
  if (me->reBirthCount > 0 && me->targetUnit) me->targetUnit->SetCanReBirth(true);
}

}  // namespace OmbrelClient::Character
