/*
 * Flies a node to a unit or a point and ends in a hit. SetUpMissile makes the node and its
 * sub-actions, then either jumps to the goal or starts Missile_Coroutine. Each flight step asks
 * CheckTargetExist and GetTargetPosition for the goal, moves with MoveDelta and compares the
 * distance left with MinDistance; these are virtual, so a derived kind can replace one part alone.
 * targetDeathPos follows the goal while isMoveTarget is set and becomes the fixed goal once it is
 * cleared.
 */
#include "actions/MissileAction.h"

#include "actions/ActionManager.h"
#include "actions/DamageAction.h"
#include "actions/PlayEffectAction.h"
#include "config_data/PerformData.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

void MissileAction::OnPlay() {
  BasePerformAction::OnPlay();
  doAction();
}

void MissileAction::doAction() { SetUpMissile(action_unit); }

void MissileAction::SetUpMissile(const engine::Ref<Entity>& showOn) {
  if (!data) {  // logged by the base: nothing to fly
    Destroy();
    return;
  }
  CreateNode(NodeType::SkillNode, performId);
  missileType = static_cast<MissileType>(static_cast<int32_t>(data->effectParam1));
  colliderType = static_cast<ColliderType>(static_cast<int32_t>(data->effectParam2));

  AddAction(ActionManager::PlayAnim(performId, showOn, true));
  // The effect is filed under its base type, so one of another kind is still held while
  // mPlayEffectAction stays empty.
  auto effect = ActionManager::PlayEffect(performId, showOn, std::nullopt, std::nullopt, true);
  mPlayEffectAction = std::dynamic_pointer_cast<PlayEffectAction>(effect);
  AddAction(effect);

  if (useCollider()) {
    // A list of one; for a point missile its single entry is an empty reference.
    auto targets = std::make_shared<EntityList>();
    targets->push_back(targetUnit);
    if (auto damage = ActionManager::AddDamage(skillKey, performId, action_unit, targets)) {
      if (auto d = std::dynamic_pointer_cast<DamageAction>(damage)) d->OnDamageCallback.Add(DamageRelay());
      AttachSubAction(damage);
      AddAction(damage);  // held even when either side lacks a node
    }
  }
  if (isDestroyed()) return;
  // Where the goal is now: a target that vanishes before the first step is
  // still flown at from here.
  if (auto goal = GetTargetPosition()) targetDeathPos = *goal;
  // Must come before StartFlight, since a flight step that finds the action inactive ends the
  // flight.
  set_isActive(true);
  if (IsInstantHit()) {
    InstantHit();
    return;
  }
  StartFlight();
}

void MissileAction::LetGo() {
  mPlayEffectAction.reset();
  targetUnit.reset();
  BasePerformAction::LetGo();
}

float MissileAction::EffectSpeed() const { return data ? data->effect_speed : 0.0f; }

std::weak_ptr<MissileAction> MissileAction::weakMissile() {
  return std::static_pointer_cast<MissileAction>(shared_from_this());
}

void MissileAction::StartFlight() { mCoroutineManager()->StartCoroutine(Missile_Coroutine()); }

float MissileAction::MinDistance(float moveSpeedDelta) { return moveSpeedDelta * 0.5f; }

engine::Routine MissileAction::Missile_Coroutine() { return PlainFlight(weakMissile()); }

engine::Routine MissileAction::PlainFlight(std::weak_ptr<MissileAction> weak) {
  auto live = [&weak] { return LiveAction(weak); };
  float delay = 0;
  if (auto self = live()) delay = GetPerformEffectDelay(self->action_unit, self->data.get());
  else co_return;
  if (delay > 0) co_yield engine::WaitForSeconds(delay);
  {
    auto self = live();
    if (!self) co_return;
    // Done after the delay, so the flight starts from where the effect or caster is now, not where
    // it was at set-up.
    self->SetPosition();
    self->isMoveTarget = true;
  }
  while (true) {
    bool over = false;
    {
      auto self = live();
      if (!self) co_return;
      // effect_speed counts per second of game time: 10 gives 0.33 a step.
      const float step = self->EffectSpeed() * kStepTime;
      // Runs once per step, or twice when the target is lost, so that the step still moves the
      // missile.
      while (true) {
        if (!self->isActive() || self->isReachedTarget || !self->transform()) {
          over = true;
          break;
        }
        float currentDistance = 0;
        if (!self->isMoveTarget) {
          self->MoveDelta(self->targetDeathPos, step, currentDistance);
        } else if (auto goal = self->CheckTargetExist() ? self->GetTargetPosition() : std::nullopt) {
          // The last goal seen is where a target that vanishes is flown at.
          self->targetDeathPos = *goal;
          self->MoveDelta(*goal, step, currentDistance);
        } else {
          // Lost this step: fly on to where it was, starting now.
          self->isMoveTarget = false;
          // A dead unit that still exists gives its present centre; with neither unit nor point,
          // the last goal seen stays.
          if (auto last = self->GetTargetPosition()) self->targetDeathPos = *last;
          continue;
        }
        if (currentDistance <= self->MinDistance(step)) {
          // OnHit runs inside this call, while isReachedTarget is still false.
          self->OnMissileHit(self->mPlayEffectAction, self->targetUnit);
          self->isReachedTarget = true;
          over = true;
        }
        break;
      }
    }
    if (over) break;
    co_yield engine::WaitForSeconds(kStepTime);
  }
  // A flight that was switched off or lost its node also comes here, without OnMissileHit.
  co_yield engine::WaitForSeconds(kEndWait);
  if (auto self = live()) self->Destroy();
}

void MissileAction::MoveDelta(const engine::Vector3& targetPos, float moveSpeedDelta, float& currentDistance) {
  engine::Transform* node = transform();
  if (!node) return;
  const engine::Vector3 direction = targetPos - node->position();
  // At the goal itself there is no direction to look in, so the old heading is kept.
  if (direction.sqrMagnitude() > 0) {
    daoDanRot = engine::Quaternion::LookRotation(direction);
    node->set_rotation(daoDanRot);
  }
  // Uses the rotation just set, so turning must come first. The full step is taken even when the
  // goal is nearer.
  node->set_position(node->position() + node->forward() * moveSpeedDelta);
  currentDistance = engine::Vector3::Distance(targetPos, node->position());
}

void MissileAction::SetPosition() { PlaceAtEffectOrCaster(mPlayEffectAction); }

void MissileAction::OnHit(const std::shared_ptr<BaseAction>&, const engine::Ref<Entity>&) {}

std::optional<engine::Vector3> MissileAction::GetTargetPosition() {
  if (targetUnit) return targetUnit->GetCenter();
  return targetPosition;
}

bool MissileAction::CheckTargetExist() {
  // A dead unit counts as lost even if a point is set too, while GetTargetPosition still returns
  // its centre.
  if (targetUnit) return targetUnit->isLive();
  return targetPosition.has_value();
}

bool MissileAction::IsInstantHit() const { return data && data->effect_speed == -1.0f; }

void MissileAction::InstantHit() {
  if (!IsInstantHit()) return;
  engine::Transform* node = transform();
  auto goal = GetTargetPosition();
  if (node && goal) node->set_position(*goal);
}

void MissileAction::OnMissileHit(const std::shared_ptr<BaseAction>& action, const engine::Ref<Entity>& target) {
  // Without an effect of this kind there is nothing to end, but OnHit is still called.
  if (auto effect = std::dynamic_pointer_cast<PlayEffectAction>(action)) {
    if (effect->IsHaveParticleCloseTime()) effect->Fade();
    else effect->Destroy();
  }
  OnHit(action, target);
}

}  // namespace OmbrelClient::Character
