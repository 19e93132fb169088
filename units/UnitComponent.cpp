/*
 * Gives components access to their owner's engine objects, and drives a unit's component registry
 * through a facade. The accessors look up the weakly held owner on demand, so they yield nothing
 * until Create has bound one. The facade holds its unit weakly too, and its broadcasts do nothing
 * when Manager() returns null.
 */
#include "units/UnitComponent.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "units/Entity.h"
#include "units/EntityFacadeForUnitComponentManager.h"
#include "units/UnitComponentManager.h"

namespace OmbrelClient::Character {

UnitComponent::UnitComponent() : mCoroutineManager(std::make_shared<Tasks::CoroutineManager>()) {}

// Create is final in UComponent, so calling it during construction runs the same code for every
// subclass.
UnitComponent::UnitComponent(const engine::Ref<Entity>& owner) : UnitComponent() { Create(owner); }

engine::Ref<engine::GameObject> UnitComponent::gameObject() {
  // A live cached object is returned without asking the owner again.
  if (mgameObject.expired())
    if (auto owner = self()) mgameObject = owner->gameObjectShared();
  return engine::Ref<engine::GameObject>(mgameObject.lock());
}

engine::Ref<engine::Transform> UnitComponent::transform() {
  if (mtransform.expired())
    if (auto owner = self()) mtransform = owner->mTransform().shared();
  return engine::Ref<engine::Transform>(mtransform.lock());
}

engine::Ref<engine::Rigidbody> UnitComponent::rigidbody() {
  // Overwritten without an expiry check, so a rigidbody the owner swaps later is picked up.
  if (auto owner = self()) mrigidbody = owner->mRigidbody();
  return mrigidbody;
}

engine::Ref<engine::CapsuleCollider> UnitComponent::collider() {
  if (auto owner = self()) mcollider = owner->mcollider;
  return mcollider;
}

engine::Ref<engine::CharacterController> UnitComponent::characterController() {
  if (auto owner = self()) mcharacterController = owner->mcharacterController;
  return mcharacterController;
}

// ---- facade

EntityFacadeForUnitComponentManager::EntityFacadeForUnitComponentManager(const engine::Ref<BaseEntity>& entity) {
  // When the cast yields nothing, m_entity stays empty and Bound() gives no unit.
  if (auto unit = entity.As<Entity>(); unit.raw()) {
    m_entity = unit.shared();
    unitAddress_ = unit.raw();
  }
}

// The registry pointer is owned by the unit: use it only while holding the returned Ref. It is
// also null for a unit without a registry.
std::pair<engine::Ref<Entity>, UnitComponentManager*> EntityFacadeForUnitComponentManager::Bound() const {
  auto unit = engine::Ref<Entity>(m_entity.lock());
  if (!unit.raw()) return {unit, nullptr};
  return {unit, unit->mUnitComponentManager.get()};
}

// The broadcasts are the unit's own lifecycle steps, which run on the unit:
// it outlives them, so they take no reference to it.
void EntityFacadeForUnitComponentManager::InitAllUnitComponent() {
  if (auto* m = Manager()) m->OnInit();
}
void EntityFacadeForUnitComponentManager::StartAllUnitComponent() {
  if (auto* m = Manager()) m->OnStart();
}
void EntityFacadeForUnitComponentManager::UpdateAllUnitComponent(float deltaTime) {
  if (auto* m = Manager()) m->OnUpdate(deltaTime);
}
void EntityFacadeForUnitComponentManager::StopAllUnitComponent() {
  if (auto* m = Manager()) m->OnStop();
}
void EntityFacadeForUnitComponentManager::RemoveAllUnitComponent() {
  // OnExit empties the registry after the hooks, so later broadcasts reach nothing until
  // components are added again.
  if (auto* m = Manager()) m->OnExit();
}

}  // namespace OmbrelClient::Character
