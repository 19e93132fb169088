/*
 * Flies a lobbed bomb from launch to end with one coroutine. doAction reads the perform record,
 * attaches the effect and the damage to the action, and only then starts Bomb_Coroutine, which
 * waits out the launch delay, places the node and repeats MoveDelta until the goal is within half
 * a step. The isMoveTarget flag carries the aim between steps: homing while set, flying at
 * targetDeathPos once cleared. The coroutine holds only a weak pointer while it waits, so the
 * action can be destroyed in the meantime, for instance by OnDamage, and the coroutine then just
 * returns.
 */
#include "actions/MissileBombAction.h"

#include <algorithm>

#include "actions/ActionManager.h"
#include "actions/PlayEffectAction.h"
#include "config_data/PerformData.h"
#include "core/text/StringUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

void MissileBombAction::doAction() {
  if (!data) {  // logged by the base: nothing to fly
    Destroy();
    return;
  }
  CreateNode(NodeType::SkillNode, performId);
  bombType = static_cast<BombType>(static_cast<int32_t>(data->effectParam1));
  startAngle = data->effectParam2;
  bombRadius = data->effectParam3;
  actionDelay = GetPerformEffectDelay(action_unit, data.get());
  AddAnimation();
  if (Utils::StringUtils::CheckValid(performId)) {
    mPlayEffectAction = std::dynamic_pointer_cast<PlayEffectAction>(PlayOwnEffect());
    AddAction(mPlayEffectAction);
  }
  AttachDamage();
  // The coroutine treats an inactive action as finished, so this has to come before the start.
  set_isActive(true);
  mCoroutineManager()->StartCoroutine(
      Bomb_Coroutine(std::static_pointer_cast<MissileBombAction>(shared_from_this())));
}

void MissileBombAction::OnDestroy() { BasePerformAction::OnDestroy(); }

void MissileBombAction::OnDamage(const std::shared_ptr<BaseAction>& action, const EntityListRef& targets) {
  // Destroy may drop the last owner; this reference keeps the object valid until the method
  // returns.
  auto keep = self();
  BasePerformAction::OnDamage(action, targets);
  if (bombType == BombType::ColliderBomb) Destroy();
}

void MissileBombAction::LetGo() {
  mPlayEffectAction.reset();
  BombAction::LetGo();
}

void MissileBombAction::SetPosition() { PlaceAtEffectOrCaster(mPlayEffectAction); }

void MissileBombAction::MoveDelta(const engine::Vector3& targetPos, float moveSpeedDelta, float& currentDistance) {
  engine::Transform* node = transform();
  if (!node) return;
  // Turning to the goal afresh discards the last step's pitch, so tilts never add up. With a start
  // distance of 10 and a start angle of 60, the nose is raised 60 degrees at 10 units left and 30
  // at 5.
  node->LookAt(targetPos);
  const float distance = engine::Vector3::Distance(targetPos, node->position());
  // A launch at the caster's feet has no arc to follow: it flies level.
  const float ratio = startDistanceToTarget > 0 ? std::min(1.0f, distance / startDistanceToTarget) : 0.0f;
  node->Rotate(engine::Vector3{-ratio * startAngle, 0, 0}, engine::Transform::Space::Self);
  node->Translate(engine::Vector3{0, 0, std::min(moveSpeedDelta, distance)}, engine::Transform::Space::Self);
  currentDistance = engine::Vector3::Distance(targetPos, node->position());
}

void MissileBombAction::OnHit(const std::shared_ptr<BaseAction>& action, const engine::Ref<Entity>&) {
  if (action) action->Destroy();
}

engine::Routine MissileBombAction::Bomb_Coroutine(std::weak_ptr<MissileBombAction> weak) {
  float step = 0;
  {
    auto self = LiveAction(weak);
    if (!self) co_return;
    if (self->actionDelay > 0) {
      const float delay = self->actionDelay;
      self.reset();
      co_yield engine::WaitForSeconds(delay);
    }
  }
  {
    auto self = LiveAction(weak);
    if (!self) co_return;
    self->SetPosition();
    self->isMoveTarget = true;
    step = (self->data ? self->data->effect_speed : 0) * kStepTime;
  }
  while (true) {
    bool ending = false;
    {
      auto self = LiveAction(weak);
      if (!self) co_return;
      if (!self->isActive() || self->isReachedTarget || !self->transform()) {
        ending = true;
      } else {
        float currentDistance = 0;
        bool moved = false;
        // Runs at most twice: when the target is found lost, the second pass flies at the stored
        // position, so the frame's step isn't skipped.
        while (!moved) {
          if (!self->isMoveTarget) {
            self->MoveDelta(self->targetDeathPos, step, currentDistance);
            moved = true;
          } else if (self->CheckTargetExist()) {
            self->MoveDelta(*self->GetTargetPosition(), step, currentDistance);
            moved = true;
          } else {
            // The target was just lost: fly on to where it was.
            self->isMoveTarget = false;
            if (auto at = self->GetTargetPosition()) self->targetDeathPos = *at;
          }
        }
        if (self->isDestroyed()) co_return;
        if (currentDistance <= step * 0.5f) {
          if (self->mPlayEffectAction) self->mPlayEffectAction->Destroy();
          self->isReachedTarget = true;
          ending = true;
        }
      }
    }
    // The wait stands outside the block above so that no strong reference is held across it.
    if (ending) {
      co_yield engine::WaitForSeconds(kEndWait);
      if (auto self = LiveAction(weak)) self->Destroy();
      co_return;
    }
    co_yield engine::WaitForSeconds(kStepTime);
  }
}

}  // namespace OmbrelClient::Character
