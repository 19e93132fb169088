#include "units/UnitComponentManager.h"

#include <map>
#include <mutex>
#include <utility>

namespace OmbrelClient::Character {

uint32_t UnitComponentSlotOfKey(const std::string& key) {
  // Process-wide, read-only once a key has its number, and the same for every
  // engine: slots name keys, they hold no state of any engine or unit.
  static struct {
    std::mutex lock;
    std::map<std::string, uint32_t, std::less<>> slots;
  } table;
  std::lock_guard<std::mutex> hold(table.lock);
  return table.slots.try_emplace(key, static_cast<uint32_t>(table.slots.size())).first->second;
}

UnitComponentManager::UnitComponentManager() = default;
UnitComponentManager::~UnitComponentManager() = default;

std::shared_ptr<UnitComponent> UnitComponentManager::Find(std::string_view key) const {
  for (size_t i = 0; i < _component_keys.size(); ++i)
    if (_component_keys[i] == key) return entries_[i].instance;
  return nullptr;
}

void UnitComponentManager::Release(std::shared_ptr<UnitComponent> co) {
  if (walking_ > 0 && co) released_.push_back(std::move(co));
}

void UnitComponentManager::Insert(uint32_t slot, const std::string& key, std::shared_ptr<UnitComponent> co,
                                  void* typed, const std::type_info& type, bool updates) {
  if (slot < places_.size() && places_[slot] != kAbsent) {
    const uint32_t at = places_[slot];
    Entry& e = entries_[at];
    updaters_[at] = updates ? co.get() : nullptr;
    Reindex();
    Release(std::exchange(e.instance, std::move(co)));
    e.typed = typed;
    e.type = &type;
    return;
  }
  if (slot >= places_.size()) places_.resize(slot + 1, kAbsent);
  places_[slot] = static_cast<uint32_t>(entries_.size());
  updaters_.push_back(updates ? co.get() : nullptr);
  entries_.push_back({std::move(co), typed, &type, slot});
  _component_keys.push_back(key);
  Reindex();
}

void UnitComponentManager::Reindex() {
  ++changes_;
  updating_.clear();
  for (size_t i = 0; i < updaters_.size(); ++i)
    if (updaters_[i]) updating_.push_back(static_cast<uint32_t>(i));
}

void UnitComponentManager::Remove(uint32_t slot) {
  const Entry* e = EntryAt(slot);
  if (!e) return;
  auto co = e->instance;  // kept alive through its hook
  if (co) co->OnExit();
  // The hook may have changed the registry: look the slot up again.
  if (!EntryAt(slot)) return;
  const uint32_t at = places_[slot];
  Release(std::move(entries_[at].instance));
  entries_.erase(entries_.begin() + at);
  updaters_.erase(updaters_.begin() + at);
  _component_keys.erase(_component_keys.begin() + at);
  places_[slot] = kAbsent;
  for (size_t i = at; i < entries_.size(); ++i) places_[entries_[i].slot] = static_cast<uint32_t>(i);
  Reindex();
}

// Instances that hooks drop from the registry meanwhile wait in released_
// until the outermost walk is over (also when a hook throws).
struct UnitComponentManager::Walking {
  UnitComponentManager& registry;
  explicit Walking(UnitComponentManager& r) : registry(r) { ++registry.walking_; }
  ~Walking() {
    if (--registry.walking_ == 0 && !registry.released_.empty()) {
      auto gone = std::move(registry.released_);
      registry.released_.clear();
    }
  }
};

template <class F>
void UnitComponentManager::Walk(F&& visit) {
  Walking walking(*this);
  // The count is taken once; a hook that removed entries shortens the walk
  // instead of letting it run past the end of the list.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count && i < entries_.size(); ++i) visit(i);
}

template <class F>
void UnitComponentManager::Broadcast(F&& hook) {
  Walk([&](size_t i) {
    if (UnitComponent* co = entries_[i].instance.get()) hook(*co);
  });
}

void UnitComponentManager::OnInit() { Broadcast([](UnitComponent& c) { c.OnInit(); }); }
void UnitComponentManager::OnStart() { Broadcast([](UnitComponent& c) { c.OnStart(); }); }
void UnitComponentManager::OnStop() { Broadcast([](UnitComponent& c) { c.OnStop(); }); }
void UnitComponentManager::OnUpdate(float deltaTime) {
  // The walk of Walk over the entries with an update hook. While no hook
  // changes the registry those are the listed places; after a change the
  // walk goes on over the entries from the next place, as Walk would.
  Walking walking(*this);
  const size_t count = entries_.size();
  const uint64_t before = changes_;
  for (size_t k = 0; k < updating_.size(); ++k) {
    const size_t i = updating_[k];
    updaters_[i]->OnUpdate(deltaTime);
    if (changes_ == before) continue;
    for (size_t j = i + 1; j < count && j < entries_.size(); ++j)
      if (UnitComponent* co = updaters_[j]) co->OnUpdate(deltaTime);
    return;
  }
}

void UnitComponentManager::OnExit() {
  Broadcast([](UnitComponent& c) { c.OnExit(); });
  Drop();
}

void UnitComponentManager::Drop() {
  // Taken out first: a destructor that reaches the registry finds it empty.
  std::vector<Entry> gone = std::move(entries_);
  entries_.clear();
  _component_keys.clear();
  updaters_.clear();
  Reindex();
  places_.assign(places_.size(), kAbsent);
  for (auto& e : gone) Release(std::move(e.instance));
}

}  // namespace OmbrelClient::Character
