#pragma once
// A unit's component registry: one instance per key, the key being the short
// name of the type argument given at the call (not of the instance's own
// class), in insertion order, which is the order of every broadcast. The
// broadcasts take the count once at their start and stop early when hooks
// have removed entries, so a hook that adds or removes components never makes
// a walk overrun; a component added during a broadcast is reached from the
// next one on. Main thread only; nothing is logged or thrown.
//
// Each key has a dense slot number, handed out once per key, and the registry
// keeps its entries in order plus a slot-indexed table of their places: the
// broadcasts and GetUnitComponent compare no strings and copy no owning
// pointers. The update broadcast passes over instances whose class is the
// registered type itself and keeps the base's empty update hook: it reads a
// kept list of the other places, made anew at every change of the registry,
// and walks the entries themselves once a hook changed it. An instance
// that leaves the registry while a broadcast runs (removed, replaced or
// cleared by a hook) is released only when the outermost broadcast ends, so
// the component whose hook runs stays alive.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/base/TypeName.h"
#include "units/UnitComponent.h"

namespace OmbrelClient::Character {

template <class T>
const std::string& UnitComponentKey() {
  static const std::string key = engine::ShortTypeName<T>();
  return key;
}

// The slot of a registry key: the same number for the same key in every
// registry, engine and thread of the process. Thread-safe.
uint32_t UnitComponentSlotOfKey(const std::string& key);

template <class T>
uint32_t UnitComponentSlot() {
  // Process-wide, read-only after first use and the same for every engine:
  // a number naming T's key, no state of any engine or unit.
  static const uint32_t slot = UnitComponentSlotOfKey(UnitComponentKey<T>());
  return slot;
}

// The slot of a key named by a key type (UnitComponentKeys.h), found once.
template <class Key>
uint32_t UnitComponentSlotOf() {
  static const uint32_t slot = UnitComponentSlotOfKey(std::string(Key::name));  // as UnitComponentSlot
  return slot;
}

class UnitComponentManager {
 public:
  UnitComponentManager();
  ~UnitComponentManager();
  UnitComponentManager(const UnitComponentManager&) = delete;
  UnitComponentManager& operator=(const UnitComponentManager&) = delete;

  template <class T>
  static std::shared_ptr<T> CreateInstance() {
    return std::make_shared<T>();
  }

  // The instance under T's key when it is a T, else null. The pointer is for
  // the caller's current call; whoever keeps the component keeps a shared_ptr
  // or weak_ptr (the instance's shared_from_this).
  template <class T>
  T* GetUnitComponent() const {
    const Entry* e = EntryAt(UnitComponentSlot<T>());
    if (!e) return nullptr;
    if (e->type == &typeid(T)) return static_cast<T*>(e->typed);
    return dynamic_cast<T*>(e->instance.get());  // registered as another type of the same key
  }

  // The registered instance of T's key when it is a T; a new unregistered T
  // when the key holds another class; else a new T, registered.
  template <class T>
  std::shared_ptr<T> AddUnitComponent() {
    const uint32_t slot = UnitComponentSlot<T>();
    if (const Entry* e = EntryAt(slot)) {
      if (T* existing = GetUnitComponent<T>()) return std::shared_ptr<T>(e->instance, existing);
      return CreateInstance<T>();
    }
    auto co = CreateInstance<T>();
    Insert(slot, UnitComponentKey<T>(), co, co.get(), typeid(T), HasUpdate(*co));
    return co;
  }

  // co replaces the registered instance in place (no hook), or is appended.
  template <class T>
  std::shared_ptr<T> AddUnitComponent(std::shared_ptr<T> co) {
    T* typed = co.get();
    const bool updates = typed && HasUpdate(*typed);
    Insert(UnitComponentSlot<T>(), UnitComponentKey<T>(), co, typed, typeid(T), updates);
    return co;
  }

  // The registered instance gets its exit hook, then leaves the registry.
  template <class T>
  void RemoveUnitComponent() {
    Remove(UnitComponentSlot<T>());
  }

  void OnInit();
  void OnStart();
  void OnStop();
  void OnUpdate(float deltaTime);
  // Every instance's exit hook, then the registry is emptied.
  void OnExit();
  // The registry emptied without any hook (the unit's object was destroyed);
  // instances are released as removals release them.
  void Drop();
  // The instance under a registry key (a type's short name), or null: for
  // steps that reach a component by its key without needing its type.
  std::shared_ptr<UnitComponent> Find(std::string_view key) const;
  // The same by a key type (UnitComponentKeys.h), without comparing strings.
  template <class Key>
  std::shared_ptr<UnitComponent> FindByKey() const {
    const Entry* e = EntryAt(UnitComponentSlotOf<Key>());
    return e ? e->instance : nullptr;
  }
  int GetCount() const { return static_cast<int>(entries_.size()); }
  const std::vector<std::string>& keys() const { return _component_keys; }

 private:
  struct Entry {
    std::shared_ptr<UnitComponent> instance;
    void* typed = nullptr;                  // the instance as a pointer to its registered type
    const std::type_info* type = nullptr;   // that type: the type argument of the registration
    uint32_t slot = 0;
  };
  enum : uint32_t { kAbsent = UINT32_MAX };  // a slot without an entry

  const Entry* EntryAt(uint32_t slot) const {
    if (slot >= places_.size() || places_[slot] == kAbsent) return nullptr;
    return &entries_[places_[slot]];
  }
  // False only for an instance of exactly T when T keeps the base's empty
  // update hook (a subclass given as T may have one of its own).
  template <class T>
  static bool HasUpdate(const T& co) {
    if constexpr (std::is_same_v<decltype(&T::OnUpdate), void (UComponent<Entity>::*)(float)>)
      return typeid(co) != typeid(T);
    else
      return true;
  }
  void Insert(uint32_t slot, const std::string& key, std::shared_ptr<UnitComponent> co, void* typed,
              const std::type_info& type, bool updates);
  void Remove(uint32_t slot);
  // Drops an instance that left the registry: at once, or at the end of the
  // running broadcast.
  void Release(std::shared_ptr<UnitComponent> co);
  // Visits the indexes of the entries: the count taken once, the walk cut
  // short when entries went meanwhile.
  struct Walking;  // marks a running broadcast
  template <class F>
  void Walk(F&& visit);
  // After every change of entries_ or updaters_: lists the updaters' places
  // anew and counts the change.
  void Reindex();
  template <class F>
  void Broadcast(F&& hook);

  std::vector<std::string> _component_keys;     // the keys of entries_, in the same order
  std::vector<Entry> entries_;                  // insertion order: the broadcast order
  // entries_'s instances whose update hook may do something, null for the
  // others, in the same order: the update broadcast reads only these.
  std::vector<UnitComponent*> updaters_;
  std::vector<uint32_t> updating_;              // the places of updaters_ that are not null, in order
  uint64_t changes_ = 0;                        // changes of entries_ and updaters_ so far
  std::vector<uint32_t> places_;                // slot -> index in entries_, or kAbsent
  std::vector<std::shared_ptr<UnitComponent>> released_;  // left during a broadcast
  int walking_ = 0;                             // broadcasts running (they nest through hooks)
};

}  // namespace OmbrelClient::Character
