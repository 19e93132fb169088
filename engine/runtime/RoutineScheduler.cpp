#include "engine/runtime/RoutineScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/base/CallGuarded.h"
#include "engine/runtime/AsyncOperation.h"
#include "engine/runtime/ClockMath.h"
#include "engine/runtime/FrameLoop.h"

namespace engine {

namespace {
struct SteppingFlag {
  bool& flag;
  bool old;
  explicit SteppingFlag(bool& f) : flag(f), old(f) { flag = true; }
  ~SteppingFlag() { flag = old; }
};
// A routine without a host runs until it ends; one with a host stops with it.
bool HostAlive(const CoroutineState& s) { return !s.host.raw() || s.host.alive(); }
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  // End every routine without completion; their frames are destroyed here.
  for (auto& [host, list] : byHost_)
    for (auto& w : list.routines)
      if (auto s = w.lock()) {
        s->hostList = nullptr;
        s->stopped = true;
        if (s->body && !s->body->running) s->body.reset();
      }
  for (auto& s : blocked_) s->waitingOn.reset();
  blocked_.clear();
}

Coroutine RoutineScheduler::Start(Ref<Object> host, Routine routine) {
  auto s = std::make_shared<CoroutineState>();
  s->body = routine.release();
  s->host = std::move(host);
  if (!s->body) {
    s->finished = true;
    s->host = Ref<Object>();
    return Coroutine(s);
  }
  Track(s);
  Step(s);
  return Coroutine(s);
}

void RoutineScheduler::Track(const std::shared_ptr<CoroutineState>& s) {
  auto [it, made] = byHost_.try_emplace(s->host.raw());
  RoutineHostList& list = it->second;
  if (made) list.host = s->host.raw();
  if (list.routines.size() >= list.pruneAt) {
    // Squeeze out the emptied slots, keeping the order of the others.
    size_t out = 0;
    for (size_t i = 0; i < list.routines.size(); ++i) {
      auto p = list.routines[i].lock();
      if (!p || p->hostList != &list) continue;
      p->hostSlot = out;
      if (out != i) list.routines[out] = std::move(list.routines[i]);
      ++out;
    }
    list.routines.resize(out);
    list.live = out;
    list.pruneAt = std::max<size_t>(16, 2 * out);
  }
  s->hostList = &list;
  s->hostSlot = list.routines.size();
  list.routines.emplace_back(s);
  ++list.live;
}

void RoutineScheduler::Untrack(CoroutineState& s) {
  RoutineHostList* list = std::exchange(s.hostList, nullptr);
  if (!list) return;
  list->routines[s.hostSlot].reset();
  if (--list->live == 0) byHost_.erase(list->host);
}

template <class State>
void RoutineScheduler::Step(State&& s) {
  if (s->ended() || !s->body) return;
  SteppingFlag guard(s->stepping);
  for (;;) {
    const WaitInstruction* next = nullptr;
    CallGuarded("Exception in routine: ", [&] { next = s->body->Next(); });
    if (s->stopped) {  // stopped from inside its own step
      s->body.reset();
      s->host = Ref<Object>();
      return;
    }
    if (!next) {
      Finish(s);
      return;
    }
    const WaitInstruction& w = *next;
    s->wait = w;
    switch (w.kind()) {
      case WaitInstruction::Kind::NextFrame:
        s->resumeFrame = loop_.frameCount() + 1;
        updateWaits_.push_back(std::forward<State>(s));
        return;
      case WaitInstruction::Kind::Seconds:
        s->resumeFrame = loop_.frameCount() + 1;
        s->resumeAt = loop_.time() + w.seconds();
        updateWaits_.push_back(std::forward<State>(s));
        return;
      case WaitInstruction::Kind::Realtime:
        s->resumeFrame = loop_.frameCount() + 1;
        s->resumeAt = loop_.realtimeSinceStartup() + w.seconds();
        updateWaits_.push_back(std::forward<State>(s));
        return;
      case WaitInstruction::Kind::EndOfFrame:
        endOfFrameWaits_.push_back(std::forward<State>(s));
        return;
      case WaitInstruction::Kind::FixedUpdate:
        fixedWaits_.push_back(std::forward<State>(s));
        return;
      case WaitInstruction::Kind::Async:
        s->resumeFrame = loop_.frameCount() + 1;
        if (!w.operation()) {
          updateWaits_.push_back(std::forward<State>(s));
        } else {
          asyncWaits_.push_back(std::forward<State>(s));
        }
        return;
      case WaitInstruction::Kind::Nested: {
        auto child = std::make_shared<CoroutineState>();
        child->body = w.nested();
        child->host = s->host;
        child->nestedIn = s;
        if (!child->body) continue;
        s->waitingOn = child;
        child->waiters.push_back(s);
        Track(child);
        Step(child);
        if (s->stopped) return;
        if (child->ended()) {
          s->waitingOn.reset();
          continue;
        }
        blocked_.insert(s);
        return;
      }
      case WaitInstruction::Kind::Handle: {
        auto target = w.handle();
        if (!target || target->ended() || target == s) continue;
        s->waitingOn = target;
        target->waiters.push_back(s);
        blocked_.insert(s);
        return;
      }
    }
  }
}

void RoutineScheduler::Finish(const std::shared_ptr<CoroutineState>& s) {
  s->finished = true;
  s->body.reset();
  Untrack(*s);
  // An ended routine's handle no longer keeps its host alive, so a component
  // may keep the handle of its own routine.
  s->host = Ref<Object>();
  ReleaseWaiters(s);
}

void RoutineScheduler::StopState(const std::shared_ptr<CoroutineState>& s) {
  if (s->ended()) return;
  s->stopped = true;
  // A nested routine belongs to the routine that started it and ends with it.
  if (auto child = s->waitingOn; child && child->nestedIn.lock() == s) StopState(child);
  Untrack(*s);
  EndState(s);
}

void RoutineScheduler::EndState(const std::shared_ptr<CoroutineState>& s) {
  blocked_.erase(s);
  // A routine stopped from inside its own step loses its frame when the step returns.
  if (s->body && !s->body->running) s->body.reset();
  if (!s->body) s->host = Ref<Object>();
  ReleaseWaiters(s);
}

void RoutineScheduler::ReleaseWaiters(const std::shared_ptr<CoroutineState>& s) {
  auto waiters = std::move(s->waiters);
  s->waiters.clear();
  for (auto& w : waiters) {
    auto p = w.lock();
    if (!p || p->ended() || p->waitingOn != s) continue;
    p->waitingOn.reset();
    blocked_.erase(p);
    // A waiter that is in the middle of scheduling this wait continues by itself.
    if (!p->stepping) Step(std::move(p));
  }
}

void RoutineScheduler::Stop(const Coroutine& c) {
  if (c.state()) StopState(c.state());
}

void RoutineScheduler::StopAll(const Object* host) {
  auto it = byHost_.find(host);
  if (it == byHost_.end()) return;
  auto list = std::move(it->second.routines);
  byHost_.erase(it);
  // Mark first so that no routine of this host resumes while the others stop.
  std::vector<std::shared_ptr<CoroutineState>> states;
  for (auto& w : list)
    if (auto p = w.lock()) {
      p->hostList = nullptr;
      if (p->ended()) continue;
      p->stopped = true;
      states.push_back(p);
    }
  for (auto& p : states) EndState(p);
}

size_t RoutineScheduler::RunningCount(const Object* host) const {
  auto it = byHost_.find(host);
  if (it == byHost_.end()) return 0;
  size_t n = 0;
  for (auto& w : it->second.routines)
    if (auto p = w.lock(); p && !p->ended()) ++n;
  return n;
}

size_t RoutineScheduler::TotalRunning() const {
  size_t n = 0;
  for (auto& [h, list] : byHost_)
    for (auto& w : list.routines)
      if (auto p = w.lock(); p && !p->ended()) ++n;
  return n;
}

template <class Ready>
void RoutineScheduler::RunWaits(WaitQueue& waits, Ready ready) {
  // The pass walks `list` and keeps the routines still waiting in place at
  // its front; waits made during the pass go to the queue's spare buffer.
  WaitList list = std::move(waits.items);
  waits.items = std::move(waits.spare);
  waits.items.clear();
  size_t next = 0, kept = 0;
  // Routines not yet resumed keep their place ahead of the waits made during
  // the pass, also when something leaves the pass by an exception.
  struct Merge {
    WaitQueue& waits;
    WaitList& list;
    size_t& next;
    size_t& kept;
    ~Merge() {
      if (kept < next)
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.begin() + static_cast<std::ptrdiff_t>(next));
      list.insert(list.end(), std::make_move_iterator(waits.items.begin()), std::make_move_iterator(waits.items.end()));
      waits.items.clear();
      waits.spare = std::move(waits.items);
      waits.items = std::move(list);
    }
  } merge{waits, list, next, kept};
  while (next < list.size()) {
    auto s = std::move(list[next++]);
    if (s->ended()) continue;
    if (!ready(*s)) {
      list[kept++] = std::move(s);
    } else if (!HostAlive(*s)) {
      StopState(s);
    } else {
      Step(std::move(s));
    }
  }
}

void RoutineScheduler::RunUpdateWaits() {
  const int64_t frame = loop_.frameCount();
  const double time = loop_.time();
  const double real = loop_.realtimeSinceStartup();
  RunWaits(updateWaits_, [&](const CoroutineState& s) {
    if (frame < s.resumeFrame) return false;
    switch (s.wait.kind()) {
      case WaitInstruction::Kind::Seconds: return ClockReached(time, s.resumeAt);
      case WaitInstruction::Kind::Realtime: return ClockReached(real, s.resumeAt);
      default: return true;
    }
  });
}

void RoutineScheduler::RunAsyncWaits() {
  const int64_t frame = loop_.frameCount();
  RunWaits(asyncWaits_,
           [&](const CoroutineState& s) { return frame >= s.resumeFrame && s.wait.operation()->isDone(); });
}

void RoutineScheduler::RunFixedWaits() {
  RunWaits(fixedWaits_, [](const CoroutineState&) { return true; });
}

void RoutineScheduler::RunEndOfFrameWaits() {
  // A routine that waits for the end of the frame again during this pass
  // resumes at the next frame's end.
  RunWaits(endOfFrameWaits_, [](const CoroutineState&) { return true; });
}

}  // namespace engine
