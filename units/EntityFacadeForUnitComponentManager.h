#pragma once
// The one way the rest of the system adds, finds and removes a unit's
// components: the registry operations bound to one unit, binding every added
// or re-added component to that unit. Without a unit, or while the unit has no
// registry, every operation does nothing and gives none. The unit is held
// weakly (the unit owns its facade). Main thread only.
#include <memory>

#include "units/Entity.h"
#include "units/UnitComponentManager.h"

namespace OmbrelClient::Character {

class EntityFacadeForUnitComponentManager {
 public:
  EntityFacadeForUnitComponentManager() = default;
  // Binds the unit only when it is an Entity.
  explicit EntityFacadeForUnitComponentManager(const engine::Ref<BaseEntity>& entity);

  template <class T>
  std::shared_ptr<T> AddUnitComponent() {
    auto [unit, manager] = Bound();
    if (!manager) return nullptr;
    auto co = manager->AddUnitComponent<T>();
    co->Create(unit);
    return co;
  }
  template <class T>
  std::shared_ptr<T> AddUnitComponent(std::shared_ptr<T> co) {
    auto [unit, manager] = Bound();
    if (!manager) return nullptr;
    auto added = manager->AddUnitComponent<T>(std::move(co));
    if (added) added->Create(unit);
    return added;
  }
  // For the caller's current call (see UnitComponentManager::GetUnitComponent).
  template <class T>
  T* GetUnitComponent() const {
    UnitComponentManager* manager = Manager();
    return manager ? manager->GetUnitComponent<T>() : nullptr;
  }
  template <class T>
  std::shared_ptr<T> GetUnitComponent(bool isAdd) {
    if (isAdd) return AddUnitComponent<T>();
    T* co = GetUnitComponent<T>();
    return co ? std::static_pointer_cast<T>(co->shared_from_this()) : nullptr;
  }
  template <class T>
  void RemoveUnitComponent() {
    if (auto [unit, manager] = Bound(); manager) manager->RemoveUnitComponent<T>();
  }

  // Entity's typed component properties. Read: the field when it is set,
  // else the registered instance of T's key, stored into the field.
  template <class T>
  const std::shared_ptr<T>& Cache(std::shared_ptr<T>& field) const {
    if (!field)
      if (T* co = GetUnitComponent<T>()) field = std::static_pointer_cast<T>(co->shared_from_this());
    return field;
  }
  // Write: a component is registered under T's key (in place of the one
  // there) and stored; null removes T's component (its exit hook runs) and
  // clears the field.
  template <class T>
  void Assign(std::shared_ptr<T>& field, std::shared_ptr<T> value) {
    if (value) {
      field = AddUnitComponent<T>(std::move(value));
    } else {
      RemoveUnitComponent<T>();
      field.reset();
    }
  }

  void InitAllUnitComponent();
  void StartAllUnitComponent();
  void UpdateAllUnitComponent(float deltaTime);
  void StopAllUnitComponent();
  void RemoveAllUnitComponent();

  engine::Ref<Entity> entity() const { return engine::Ref<Entity>(m_entity.lock()); }

 private:
  std::pair<engine::Ref<Entity>, UnitComponentManager*> Bound() const;
  // The unit's registry without taking a reference to the unit: for the
  // lookups, which run no hook that could end the unit meanwhile.
  UnitComponentManager* Manager() const {
    return !m_entity.expired() ? unitAddress_->mUnitComponentManager.get() : nullptr;
  }
  std::weak_ptr<Entity> m_entity;
  Entity* unitAddress_ = nullptr;  // m_entity's unit; read only while m_entity has not expired
};

}  // namespace OmbrelClient::Character
