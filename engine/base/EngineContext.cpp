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
  parts_.DestroyAll();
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

void EngineContext::ShutdownParts() {
  Scope current(this);
  parts_.ForEachNewestFirst([](Part& part) { part.OnEngineShutdown(); });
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
