#include "engine/base/EngineContext.h"

#include <algorithm>
#include <string>
#include <thread>

namespace engine {

namespace {

// The context current on this thread.
thread_local EngineContext* t_current = nullptr;

struct LiveContext {
  EngineContext* context;
  std::thread::id maker;  // the thread that made it
};

// The contexts alive, oldest first: when a thread's current one goes, the
// newest remaining one made on that thread becomes current there.
std::mutex& LiveMutex() {
  static std::mutex m;
  return m;
}
std::vector<LiveContext>& Live() {
  static std::vector<LiveContext> live;
  return live;
}

bool IsLive(const EngineContext* c) {
  auto& live = Live();
  return std::any_of(live.begin(), live.end(), [c](const LiveContext& l) { return l.context == c; });
}

// This thread's newest live context, or null; with LiveMutex held.
EngineContext* NewestOfThisThread() {
  const auto self = std::this_thread::get_id();
  auto& live = Live();
  for (auto it = live.rbegin(); it != live.rend(); ++it)
    if (it->maker == self) return it->context;
  return nullptr;
}

}  // namespace

EngineContext::EngineContext() {
  std::lock_guard lock(LiveMutex());
  Live().push_back({this, std::this_thread::get_id()});
  t_current = this;
}

EngineContext::~EngineContext() {
  // A part's destructor that reaches a facade reaches this context.
  EngineContext* const saved = t_current;
  t_current = this;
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
  live.erase(std::remove_if(live.begin(), live.end(), [this](const LiveContext& l) { return l.context == this; }),
             live.end());
  t_current = saved == this || !IsLive(saved) ? NewestOfThisThread() : saved;
}

EngineContext* EngineContext::Current() { return t_current; }

bool EngineContext::IsAlive(const EngineContext* context) {
  if (!context) return false;
  std::lock_guard lock(LiveMutex());
  return IsLive(context);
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

void EngineContext::ShutdownParts() {
  Scope current(this);
  std::vector<size_t> made;
  {
    std::lock_guard lock(mutex_);
    made = made_;
  }
  for (auto it = made.rbegin(); it != made.rend(); ++it)
    if (Part* part = parts_[*it].load(std::memory_order_acquire)) part->OnEngineShutdown();
}

EngineContext::Scope::Scope(EngineContext* context) : saved_(t_current), active_(context != nullptr) {
  if (active_) t_current = IsAlive(context) ? context : nullptr;
}

EngineContext::Scope::~Scope() {
  if (!active_) return;
  std::lock_guard lock(LiveMutex());
  t_current = saved_ && IsLive(saved_) ? saved_ : NewestOfThisThread();
}

}  // namespace engine
