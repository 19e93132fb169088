/*
 * Flies a dart out and back in one coroutine that moves it a fixed distance per step. Counted time
 * picks the leg: straight flight first, then homing, whose arrival test ends the action. The
 * coroutine keeps a weak pointer and takes a strong one anew in each block, so no wait holds the
 * action alive.
 */
#include "actions/DartsAction.h"

#include "config_data/PerformData.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

engine::Routine DartsAction::Bullet_Coroutine() { return DartFlight(weakOf<DartsAction>()); }

bool DartsAction::CheckSelfExist() { return action_unit && action_unit->isLive(); }

bool DartsAction::BackMoveDelta(float moveDelta) {
  engine::Transform* node = transform();
  if (!node || !action_unit) return false;
  const engine::Vector3 bone = action_unit->GetBonePos(boneAnchorType);
  node->LookAt(bone);
  node->Translate(engine::Vector3{0, 0, moveDelta}, engine::Transform::Space::Self);
  // Without a steering collider the return radius would be 0, which a dart
  // moving in whole steps never reaches: it would circle the hand for ever.
  // It then counts as back within half a step, as a missile arrives.
  const float reach = action_unit->mVechileCollider ? action_unit->mVechileCollider->radius * 0.5f : moveDelta * 0.5f;
  // Measured after the move. With no collider and a step of 0.4 the reach is 0.2: a dart 0.5 away
  // lands 0.1 from the hand and is back.
  return engine::Vector3::Distance(node->position(), bone) < reach;
}

engine::Routine DartsAction::DartFlight(std::weak_ptr<DartsAction> weak) {
  {
    auto self = LiveAction(weak);
    if (!self) co_return;
    if (self->flyDelay > 0) {
      const float delay = self->flyDelay;
      self.reset();
      co_yield engine::WaitForSeconds(delay);
    }
  }
  engine::Vector3 direction;
  {
    auto self = LiveAction(weak);
    if (!self) co_return;
    self->SetPosition();
    if (self->data) self->DartsFlyForwardTime = self->data->effectParam1;
    if (self->action_unit && self->action_unit->mTransform()) {
      const auto& caster = self->action_unit->mTransform();
      const engine::Vector3 from = caster->position();
      // A missing target position becomes the caster's own, so it too selects the facing.
      const engine::Vector3 to = self->targetPosition.value_or(from);
      direction = to == from ? caster->forward() : to - from;
    }
    direction.y = 0;
  }
  float flown = 0;
  while (true) {
    {
      auto self = LiveAction(weak);
      if (!self) co_return;
      if (!self->isActive() || !self->transform()) break;
      // Steps are counted before the test: with steps of 0.5 and a forward time of 2, three steps
      // fly out and the fourth already turns back.
      flown += kStepTime;
      if (!self->CheckSelfExist()) {
        self->set_isActive(false);
        break;
      }
      const float step = self->moveSpeed * kStepTime;
      if (self->DartsFlyForwardTime > flown) {
        self->MoveDelta(direction, self->startAngle, step);
      } else if (self->BackMoveDelta(step)) {
        self->Destroy();
        co_return;
      }
    }
    co_yield engine::WaitForSeconds(kStepTime);
  }
  // Reached only through the breaks above.
  if (auto self = LiveAction(weak)) self->Destroy();
}

}  // namespace OmbrelClient::Character
