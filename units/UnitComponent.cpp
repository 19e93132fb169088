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

UnitComponent::UnitComponent(const engine::Ref<Entity>& owner) : UnitComponent() { Create(owner); }

engine::Ref<engine::GameObject> UnitComponent::gameObject() {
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

// ---- registry

void UnitComponentManager::Insert(const std::string& key, std::shared_ptr<UnitComponent> co) {
  auto it = _components.find(key);
  if (it != _components.end()) {
    it->second = std::move(co);
    return;
  }
  _component_keys.push_back(key);
  _components.emplace(key, std::move(co));
}

void UnitComponentManager::Remove(const std::string& key) {
  auto it = _components.find(key);
  if (it == _components.end()) return;
  auto co = it->second;  // kept alive through its hook
  if (co) co->OnExit();
  // The hook may have changed the registry: look the key up again.
  it = _components.find(key);
  if (it == _components.end()) return;
  _components.erase(it);
  std::erase(_component_keys, key);
}

template <class F>
void UnitComponentManager::Broadcast(F&& hook) {
  // The count is taken once; a hook that removed entries shortens the walk
  // instead of letting it run past the end of the list.
  const size_t count = _component_keys.size();
  for (size_t i = 0; i < count && i < _component_keys.size(); ++i) {
    auto it = _components.find(_component_keys[i]);
    if (it == _components.end() || !it->second) continue;
    auto co = it->second;
    hook(*co);
  }
}

void UnitComponentManager::OnInit() { Broadcast([](UnitComponent& c) { c.OnInit(); }); }
void UnitComponentManager::OnStart() { Broadcast([](UnitComponent& c) { c.OnStart(); }); }
void UnitComponentManager::OnStop() { Broadcast([](UnitComponent& c) { c.OnStop(); }); }
void UnitComponentManager::OnUpdate(float deltaTime) {
  Broadcast([deltaTime](UnitComponent& c) { c.OnUpdate(deltaTime); });
}
void UnitComponentManager::OnExit() {
  Broadcast([](UnitComponent& c) { c.OnExit(); });
  _component_keys.clear();
  _components.clear();
}

// ---- facade

EntityFacadeForUnitComponentManager::EntityFacadeForUnitComponentManager(const engine::Ref<BaseEntity>& entity) {
  if (auto unit = entity.As<Entity>(); unit.raw()) m_entity = unit.shared();
}

std::pair<engine::Ref<Entity>, UnitComponentManager*> EntityFacadeForUnitComponentManager::Bound() const {
  auto unit = engine::Ref<Entity>(m_entity.lock());
  if (!unit.raw()) return {unit, nullptr};
  return {unit, unit->mUnitComponentManager.get()};
}

void EntityFacadeForUnitComponentManager::InitAllUnitComponent() {
  if (auto [u, m] = Bound(); m) m->OnInit();
}
void EntityFacadeForUnitComponentManager::StartAllUnitComponent() {
  if (auto [u, m] = Bound(); m) m->OnStart();
}
void EntityFacadeForUnitComponentManager::UpdateAllUnitComponent(float deltaTime) {
  if (auto [u, m] = Bound(); m) m->OnUpdate(deltaTime);
}
void EntityFacadeForUnitComponentManager::StopAllUnitComponent() {
  if (auto [u, m] = Bound(); m) m->OnStop();
}
void EntityFacadeForUnitComponentManager::RemoveAllUnitComponent() {
  if (auto [u, m] = Bound(); m) m->OnExit();
}

}  // namespace OmbrelClient::Character
