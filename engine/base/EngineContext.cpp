#include "engine/base/EngineContext.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

std::atomic<EngineContext*> g_current{nullptr};

// The contexts alive, oldest first: when the current one goes, the newest
// remaining one becomes current.
std::mutex& LiveMutex() {
  static std::mutex m;
  return m;
}
std::vector<EngineContext*>& Live() {
  static std::vector<EngineContext*> live;
  return live;
}

bool IsLive(EngineContext* c) {
  auto& live = Live();
  return std::find(live.begin(), live.end(), c) != live.end();
}

}  // namespace

EngineContext::EngineContext() {
  std::lock_guard lock(LiveMutex());
  Live().push_back(this);
  g_current.store(this, std::memory_order_release);
}

EngineContext::~EngineContext() {
  // Newest part first. A part's destructor may reach a facade that makes a
  // part again; that one is destroyed in a later round.
  for (;;) {
    Part* part = nullptr;
    {
      std::lock_guard lock(mutex_);
      if (made_.empty()) break;
      const size_t slot = made_.back();
      made_.pop_back();
      part = parts_[slot].exchange(nullptr, std::memory_order_acq_rel);
    }
    delete part;
  }
  std::lock_guard lock(LiveMutex());
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  if (g_current.load(std::memory_order_acquire) == this)
    g_current.store(live.empty() ? nullptr : live.back(), std::memory_order_release);
}

EngineContext* EngineContext::Current() { return g_current.load(std::memory_order_acquire); }

bool EngineContext::IsAlive(const EngineContext* context) {
  if (!context) return false;
  std::lock_guard lock(LiveMutex());
  return IsLive(const_cast<EngineContext*>(context));
}

EngineContext& EngineContext::Require(std::string_view facade) {
  if (EngineContext* c = Current()) return *c;
  throw NoEngineException("no engine: " + std::string(facade) +
                          " needs a running engine (engine::Engine, or engine::test::World in tests)");
}

size_t EngineContext::NewSlot() {
  static std::atomic<size_t> next{0};
  const size_t slot = next.fetch_add(1);
  if (slot >= kMaxParts) throw InvalidOperationException("EngineContext: more part types than slots");
  return slot;
}

EngineContext::Part& EngineContext::Make(size_t slot, Factory make) {
  std::lock_guard lock(mutex_);
  if (Part* p = parts_[slot].load(std::memory_order_acquire)) return *p;
  std::unique_ptr<Part> part = make();
  Part* raw = part.release();
  parts_[slot].store(raw, std::memory_order_release);
  made_.push_back(slot);
  return *raw;
}

EngineContext::Scope::Scope(EngineContext* context) : saved_(Current()), active_(context != nullptr) {
  if (active_) g_current.store(context, std::memory_order_release);
}

EngineContext::Scope::~Scope() {
  if (!active_) return;
  std::lock_guard lock(LiveMutex());
  g_current.store(saved_ && IsLive(saved_) ? saved_ : (Live().empty() ? nullptr : Live().back()),
                  std::memory_order_release);
}

}  // namespace engine
