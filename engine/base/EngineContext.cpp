#include "engine/base/EngineContext.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <string>
#include <thread>

namespace engine {

namespace {

struct LiveContext {
  EngineContext* context;
  uint64_t serial;        // tells this context from a later one at the same address
  std::thread::id maker;  // the thread that made it
  int guests = 0;         // scopes open on other threads
  bool closing = false;   // being destroyed: no other thread may enter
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
// Signalled when a guest scope closes.
std::condition_variable& GuestLeft() {
  static std::condition_variable cv;
  return cv;
}
std::atomic<uint64_t>& NextSerial() {
  static std::atomic<uint64_t> next{1};
  return next;
}

// The live entry of the context, or null; with LiveMutex held.
LiveContext* Entry(const EngineContext* c) {
  auto& live = Live();
  auto it = std::find_if(live.begin(), live.end(), [c](const LiveContext& l) { return l.context == c; });
  return it == live.end() ? nullptr : &*it;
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

EngineContext::EngineContext() : serial_(NextSerial().fetch_add(1)) {
  std::lock_guard lock(LiveMutex());
  Live().push_back({this, serial_, std::this_thread::get_id()});
  current_ = this;
}

EngineContext::~EngineContext() {
  {
    // Work that another thread runs for this engine finishes first; from now
    // on no other thread enters it.
    std::unique_lock lock(LiveMutex());
    LiveContext* entry = Entry(this);
    entry->closing = true;
    GuestLeft().wait(lock, [this] { return Entry(this)->guests == 0; });
  }
  // A part's destructor that reaches a facade reaches this context.
  EngineContext* const saved = current_;
  current_ = this;
  parts_.DestroyAll();
  std::lock_guard lock(LiveMutex());
  auto& live = Live();
  live.erase(std::remove_if(live.begin(), live.end(), [this](const LiveContext& l) { return l.context == this; }),
             live.end());
  current_ = saved == this || !Entry(saved) ? NewestOfThisThread() : saved;
}

thread_local constinit EngineContext* EngineContext::current_ = nullptr;

bool EngineContext::IsAlive(const EngineContext* context) {
  if (!context) return false;
  std::lock_guard lock(LiveMutex());
  return Entry(context) != nullptr;
}

void EngineContext::NoEngine(std::string_view facade) {
  throw NoEngineException("no engine: " + std::string(facade) +
                          " needs a running engine (engine::Engine, or engine::test::World in tests)");
}

void EngineContext::ShutdownParts() {
  Scope current(this);
  parts_.ForEachNewestFirst([](Part& part) { part.OnEngineShutdown(); });
}

EngineContext::Scope::Scope(EngineContext* context) : Scope(context, context ? context->serial_ : 0) {}

EngineContext::Scope::Scope(EngineContext* context, uint64_t serial)
    : saved_(current_), active_(context != nullptr) {
  if (!active_) return;
  std::lock_guard lock(LiveMutex());
  LiveContext* entry = Entry(context);
  const bool maker = entry && entry->maker == std::this_thread::get_id();
  if (!entry || entry->serial != serial || (entry->closing && !maker)) {
    current_ = nullptr;  // gone, or going: this thread works without it
    return;
  }
  if (!maker) {
    ++entry->guests;
    guest_ = context;
  }
  current_ = context;
}

EngineContext::Scope::~Scope() {
  if (!active_) return;
  std::lock_guard lock(LiveMutex());
  if (guest_)
    if (LiveContext* entry = Entry(guest_); entry && --entry->guests == 0) GuestLeft().notify_all();
  current_ = saved_ && Entry(saved_) ? saved_ : NewestOfThisThread();
}

}  // namespace engine
