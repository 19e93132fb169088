/*
 * Reaches the animation component in steps: the weakly held unit gives its registry facade, which
 * gives the component, and the result is cached. The forwarding operations go through
 * animController() and keep the shared pointer it returns for the length of the call, so the
 * component cannot be destroyed while it is running one.
 */
#include "units/EntityFacadeForAnimController.h"

#include "units/AnimController.h"
#include "units/Entity.h"
#include "units/EntityFacadeForUnitComponentManager.h"

namespace OmbrelClient::Character {

EntityFacadeForAnimController::EntityFacadeForAnimController(const engine::Ref<Entity>& entity) {
  set_entity(entity);
}

engine::Ref<Entity> EntityFacadeForAnimController::entity() const { return engine::Ref<Entity>(m_entity.lock()); }

// The cached component belongs to the previous unit. Without the reset, calls would go on reaching
// it for as long as it lived.
void EntityFacadeForAnimController::set_entity(const engine::Ref<Entity>& entity) {
  m_entity = entity.shared();
  m_animController.reset();
}

// An expired cache leads to a new lookup. A failed lookup is not remembered, so a component added
// later is found on the next call.
std::shared_ptr<AnimController> EntityFacadeForAnimController::animController() {
  auto cached = m_animController.lock();
  if (!cached)
    if (auto* registry = entityFacadeForUnitComponentManager())
      if (auto* co = registry->GetUnitComponent<AnimController>()) {
        // The registry hands out a plain pointer; shared_from_this joins the existing ownership
        // instead of starting a second one.
        cached = std::static_pointer_cast<AnimController>(co->shared_from_this());
        m_animController = cached;
      }
  return cached;
}

// The local reference to the unit ends on return, so the plain pointer is for immediate use and
// must not be stored.
EntityFacadeForUnitComponentManager* EntityFacadeForAnimController::entityFacadeForUnitComponentManager() const {
  auto unit = entity();
  return unit ? unit->FacadeUnitComponentManager() : nullptr;
}

void EntityFacadeForAnimController::PlayAnim(AnimationType type, bool state, int32_t index, bool mustLive) {
  if (auto c = animController()) c->PlayAnim(type, state, index, mustLive);
}
void EntityFacadeForAnimController::ForceIdle() {
  if (auto c = animController()) c->ForceIdle();
}
void EntityFacadeForAnimController::ForceDeath() {
  if (auto c = animController()) c->ForceDeath();
}
void EntityFacadeForAnimController::ForceNormalized(float normalized) {
  if (auto c = animController()) c->ForceNormalized(normalized);
}
// Goes to the attack speed setter; the raw speed has its own operation below.
void EntityFacadeForAnimController::SetAnimSpeed(float speed) {
  if (auto c = animController()) c->SetAttackAnimSpeed(speed);
}
void EntityFacadeForAnimController::SetRawAnimSpeed(float speed, bool animatLock) {
  if (auto c = animController()) c->SetRawAnimSpeed(speed, animatLock);
}
void EntityFacadeForAnimController::RevertAnimSpeed() {
  if (auto c = animController()) c->RevertAnimSpeed();
}
void EntityFacadeForAnimController::ResetAnimState() {
  if (auto c = animController()) c->ResetAnimState();
}
void EntityFacadeForAnimController::ResetActionState() {
  if (auto c = animController()) c->ResetActionState();
}
bool EntityFacadeForAnimController::IsAnimInTransition() {
  auto c = animController();
  return c && c->IsInTransition();
}
float EntityFacadeForAnimController::Playtime() {
  auto c = animController();
  return c ? c->Playtime() : 0.0f;
}

}  // namespace OmbrelClient::Character
