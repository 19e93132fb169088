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
  template <class T>
  std::shared_ptr<T> GetUnitComponent() const {
    auto [unit, manager] = Bound();
    return manager ? manager->GetUnitComponent<T>() : nullptr;
  }
  template <class T>
  std::shared_ptr<T> GetUnitComponent(bool isAdd) {
    return isAdd ? AddUnitComponent<T>() : GetUnitComponent<T>();
  }
  template <class T>
  void RemoveUnitComponent() {
    if (auto [unit, manager] = Bound(); manager) manager->RemoveUnitComponent<T>();
  }

  void InitAllUnitComponent();
  void StartAllUnitComponent();
  void UpdateAllUnitComponent(float deltaTime);
  void StopAllUnitComponent();
  void RemoveAllUnitComponent();

  engine::Ref<Entity> entity() const { return engine::Ref<Entity>(m_entity.lock()); }

 private:
  std::pair<engine::Ref<Entity>, UnitComponentManager*> Bound() const;
  std::weak_ptr<Entity> m_entity;
};

}  // namespace OmbrelClient::Character
