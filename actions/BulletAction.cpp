/*
 * Flies a bullet along a heading fixed at launch. doAction reads the record, starts the animation,
 * effect and damage volume, then hands over to a coroutine that waits, places the node, takes the
 * direction and moves in fixed steps until the flight time is used up. Across its waits the
 * coroutine holds only a weak reference and looks the bullet up again after each one.
 */
#include "actions/BulletAction.h"

#include "actions/ActionManager.h"
#include "actions/DamageAction.h"
#include "actions/PlayEffectAction.h"
#include "config_data/PerformData.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

void BulletAction::OnPlay() {
  BasePerformAction::OnPlay();
  doAction();
}

void BulletAction::doAction() {
  if (!data) {  // logged by the base: nothing to fly
    Destroy();
    return;
  }
  CreateNode(NodeType::SkillNode, performId);
  bulletType = static_cast<BulletType>(static_cast<int32_t>(data->effectParam1));
  // effect_delay counts in both the wait and the flight time: with effectParam2 0.3, effect_delay
  // 0.2 and effect_time 1, the bullet waits 0.5 s and flies for 1.2 s.
  flyDelay = data->effectParam2 + data->effect_delay;
  startAngle = data->effectParam3;
  moveSpeed = data->effect_speed * (action_unit ? action_unit->attack_speed_factor() : 1.0f);
  existTime = data->effect_time + data->effect_delay;
  AddAction(ActionManager::PlayAnim(performId, action_unit, true));
  mPlayEffectAction = std::dynamic_pointer_cast<PlayEffectAction>(
      ActionManager::PlayEffect(performId, action_unit, std::nullopt, std::nullopt, true));
  AddAction(mPlayEffectAction);
  if (useCollider()) {
    auto targets = std::make_shared<EntityList>(EntityList{targetUnit});
    auto damage =
        std::dynamic_pointer_cast<DamageAction>(ActionManager::AddDamage(skillKey, performId, action_unit, targets));
    if (damage) {
      damage->OnDamageCallback.Add(DamageRelay());
      AttachSubAction(damage);
    }
  }
  // The flight loop stops at an inactive action, so this must come before the coroutine starts.
  set_isActive(true);
  mCoroutineManager()->StartCoroutine(Bullet_Coroutine());
}

void BulletAction::OnDamage(const std::shared_ptr<BaseAction>& action, const EntityListRef& targets) {
  // Keeps the bullet alive through the report, as bulletType is still read after the base call.
  auto keep = self();
  BasePerformAction::OnDamage(action, targets);
  if (bulletType == BulletType::ColliderBullet) Destroy();
}

void BulletAction::LetGo() {
  mPlayEffectAction.reset();
  BasePerformAction::LetGo();
}

engine::Routine BulletAction::Bullet_Coroutine() { return StraightFlight(weakOf<BulletAction>()); }

void BulletAction::MoveDelta(const engine::Vector3& startDirection, float angle, float moveDelta) {
  engine::Transform* node = transform();
  if (!node) return;
  // Rebuilt from the start direction at each step, so the angle does not add up over the flight.
  node->set_rotation(engine::Quaternion::LookRotation(startDirection) *
                     engine::Quaternion::AngleAxis(angle, engine::Vector3::up));
  node->Translate(engine::Vector3{0, 0, moveDelta}, engine::Transform::Space::Self);
}

void BulletAction::SetPosition() { PlaceAtEffectOrCaster(mPlayEffectAction); }

std::optional<engine::Vector3> BulletAction::GetTargetPosition() {
  if (targetUnit) return targetUnit->GetCenter();
  return targetPosition;
}

bool BulletAction::CheckTargetExist() {
  if (targetUnit) return targetUnit->isLive();
  return targetPosition.has_value();
}

void BulletAction::OnHit(const std::shared_ptr<BaseAction>& action, const engine::Ref<Entity>&) {
  if (action) action->Destroy();
}

engine::Routine BulletAction::StraightFlight(std::weak_ptr<BulletAction> weak) {
  {
    auto self = LiveAction(weak);
    if (!self) co_return;
    if (self->flyDelay > 0) {
      const float delay = self->flyDelay;
      // Dropped before the wait, so the suspended coroutine does not keep the bullet alive.
      self.reset();
      co_yield engine::WaitForSeconds(delay);
    }
  }
  engine::Vector3 direction;
  {
    auto self = LiveAction(weak);
    if (!self) co_return;
    self->SetPosition();
    if (auto* node = self->transform())
      direction = self->GetTargetPosition().value_or(node->position()) - node->position();
    // A higher or lower target changes only the heading; with the height left in, the bullet would
    // climb or dive.
    direction.y = 0;
  }
  float flown = 0;
  while (true) {
    {
      auto self = LiveAction(weak);
      if (!self) co_return;
      if (!self->isActive() || !self->transform()) break;
      flown += kStepTime;
      // Time is added before the test, so the step that would pass the limit is not flown: at 1.2
      // s, 36 steps make 1.188 s and the 37th, at 1.221 s, ends the flight.
      if (flown > self->existTime) {
        self->set_isActive(false);
        break;
      }
      self->MoveDelta(direction, self->startAngle, self->moveSpeed * kStepTime);
    }
    co_yield engine::WaitForSeconds(kStepTime);
  }
  if (auto self = LiveAction(weak)) self->Destroy();
}

}  // namespace OmbrelClient::Character
