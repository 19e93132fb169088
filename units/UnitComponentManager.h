#pragma once
// A unit's component registry: one instance per key, the key being the short
// name of the type argument given at the call (not of the instance's own
// class), in insertion order, which is the order of every broadcast. The
// broadcasts take the count once at their start and stop early when hooks
// have removed entries, so a hook that adds or removes components never makes
// a walk overrun; a component added during a broadcast is reached from the
// next one on. Main thread only; nothing is logged or thrown.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/TypeName.h"
#include "units/UnitComponent.h"

namespace OmbrelClient::Character {

template <class T>
const std::string& UnitComponentKey() {
  static const std::string key = engine::ShortTypeName<T>();
  return key;
}

class UnitComponentManager {
 public:
  template <class T>
  static std::shared_ptr<T> CreateInstance() {
    return std::make_shared<T>();
  }

  template <class T>
  std::shared_ptr<T> GetUnitComponent() const {
    auto it = _components.find(UnitComponentKey<T>());
    return it == _components.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
  }

  // The registered instance of T's key when it is a T; a new unregistered T
  // when the key holds another class; else a new T, registered.
  template <class T>
  std::shared_ptr<T> AddUnitComponent() {
    const std::string& key = UnitComponentKey<T>();
    auto it = _components.find(key);
    if (it != _components.end()) {
      if (auto existing = std::dynamic_pointer_cast<T>(it->second)) return existing;
      return CreateInstance<T>();
    }
    auto co = CreateInstance<T>();
    Insert(key, co);
    return co;
  }

  // co replaces the registered instance in place (no hook), or is appended.
  template <class T>
  std::shared_ptr<T> AddUnitComponent(std::shared_ptr<T> co) {
    Insert(UnitComponentKey<T>(), co);
    return co;
  }

  // The registered instance gets its exit hook, then leaves the registry.
  template <class T>
  void RemoveUnitComponent() {
    Remove(UnitComponentKey<T>());
  }

  void OnInit();
  void OnStart();
  void OnStop();
  void OnUpdate(float deltaTime);
  // Every instance's exit hook, then the registry is emptied.
  void OnExit();
  // The instance under a registry key (a type's short name), or null: for
  // steps that reach a component by its key without needing its type.
  std::shared_ptr<UnitComponent> Find(std::string_view key) const {
    auto it = _components.find(key);
    return it == _components.end() ? nullptr : it->second;
  }
  int GetCount() const { return static_cast<int>(_components.size()); }
  const std::vector<std::string>& keys() const { return _component_keys; }

 private:
  void Insert(const std::string& key, std::shared_ptr<UnitComponent> co);
  void Remove(const std::string& key);
  template <class F>
  void Broadcast(F&& hook);

  std::vector<std::string> _component_keys;
  std::map<std::string, std::shared_ptr<UnitComponent>, std::less<>> _components;
};

}  // namespace OmbrelClient::Character
