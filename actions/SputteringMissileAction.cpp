/*
 * Flies a splash missile along a target list and passes its hits to the owning high effect. OnPlay
 * refuses an empty list; otherwise Hops moves the missile step by step, with curTargetIndex as its
 * place in the list. GetCurTarget ends the flight by destroying the action once the index runs
 * past the last entry, and that destruction takes the owner along.
 */
#include "actions/SputteringMissileAction.h"

#include "actions/ActionManager.h"
#include "config_data/PerformData.h"
#include "config_data/SkillData.h"
#include "core/log/ClientLogger.h"
#include "core/text/StringUtils.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

void SputteringMissileAction::OnPlay() {
  if (targetEntity && !targetEntity->empty()) {
    MissileAction::OnPlay();
    return;
  }
  ClientLogger::Info("==> " + mActionName() + " Error : No Targets !! performId = " + performId);
  Destroy();
}

void SputteringMissileAction::OnDestroy() {
  BasePerformAction::OnDestroy();
  if (auto owner = highEffAction.lock()) owner->Destroy();
}

void SputteringMissileAction::LetGo() {
  highEffAction.reset();
  targetEntity.reset();
  MissileAction::LetGo();
}

engine::Ref<Entity> SputteringMissileAction::GetCurTarget() {
  if (targetEntity && curTargetIndex >= 0 && curTargetIndex < static_cast<int32_t>(targetEntity->size()))
    return (*targetEntity)[static_cast<size_t>(curTargetIndex)];
  // An absent entry inside the list also returns none but does not come here, so the flight goes
  // on. CheckTargetExist and GetTargetPosition share this side effect.
  Destroy();
  return {};
}

std::optional<engine::Vector3> SputteringMissileAction::GetTargetPosition() {
  if (auto target = GetCurTarget()) return target->GetCenter();
  return std::nullopt;
}

bool SputteringMissileAction::CheckTargetExist() {
  auto target = GetCurTarget();
  return target && target->isLive();
}

void SputteringMissileAction::MoveDelta(const engine::Vector3& targetPos, float moveSpeedDelta,
                                        float& currentDistance) {
  // Turns the node before the base class moves it, so it faces the entry it flies to.
  if (engine::Transform* node = transform()) node->LookAt(targetPos);
  MissileAction::MoveDelta(targetPos, moveSpeedDelta, currentDistance);
}

void SputteringMissileAction::OnHit(const std::shared_ptr<BaseAction>&, const engine::Ref<Entity>& target) {
  if (!target) return;
  // The damage has its own conditions; the effect below is played even when no damage was dealt.
  doDamageToTarget(target);
  if (skillData && skillData->hit_actions && !skillData->hit_actions->empty()) {
    const std::string& hitPerform = skillData->hit_actions->front();
    if (Utils::StringUtils::CheckValid(hitPerform))
      ActionManager::PlayEffect(hitPerform, target, std::nullopt, std::nullopt, true);
  }
}

void SputteringMissileAction::doDamageToTarget(const engine::Ref<Entity>& target) {
  // Tested before the owner, so a unit that is not simulated here does not log the missing owner.
  if (!action_unit || !action_unit->IsMaster() || !target) return;
  auto owner = highEffAction.lock();
  if (!owner) {
    ClientLogger::Error("highEffAction is null");
    return;
  }
  HighEffDoDamage(*owner, target);
}

engine::Routine SputteringMissileAction::Missile_Coroutine() {
  return Hops(std::static_pointer_cast<SputteringMissileAction>(shared_from_this()));
}

engine::Routine SputteringMissileAction::Hops(std::weak_ptr<SputteringMissileAction> weak) {
  {
    auto self = LiveAction(weak);
    if (!self) co_return;
    const float delay = self->data ? self->data->effect_delay : 0.0f;
    self.reset();
    if (delay > 0) co_yield engine::WaitForSeconds(delay);
  }
  float step = 0;
  {
    auto self = LiveAction(weak);
    if (!self) co_return;
    self->SetPosition();
    self->curTargetIndex = 0;
    self->isMoveTarget = true;
    // Worked out once for the whole flight: an effect speed of 10 gives 10 x 0.033 x 3 = 0.99 per
    // move, and so a hit within 0.495.
    step = self->EffectSpeed() * kStepTime * 3;
  }
  while (true) {
    {
      auto self = LiveAction(weak);
      if (!self) co_return;
      // Hits go on with the next entry in the same step; each pass moves.
      while (self->isActive() && self->transform() && !self->isDestroyed()) {
        if (!self->CheckTargetExist()) {
          ++self->curTargetIndex;
          // A skip ends this step, so a dead entry costs one wait, whereas a hit goes straight on
          // to the next entry. Past the end, GetCurTarget has already destroyed the action and the
          // check below finishes the routine.
          break;
        }
        auto target = self->GetCurTarget();
        float currentDistance = 0;
        self->MoveDelta(target->GetCenter(), step, currentDistance);
        if (currentDistance > step * 0.5f) break;
        // The local self keeps the object valid even if the hit destroys it; the loop condition
        // then stops the flight.
        self->OnHit(self, target);
        ++self->curTargetIndex;
      }
      if (self->isDestroyed() || !self->isActive() || !self->transform()) {
        // Also reached when the action was made inactive or lost its node, so the owner does not
        // wait on a chain that no longer moves.
        self->Destroy();
        co_return;
      }
    }
    co_yield engine::WaitForSeconds(kStepTime);
  }
}

}  // namespace OmbrelClient::Character
