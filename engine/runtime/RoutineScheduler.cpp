#include "engine/runtime/RoutineScheduler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/runtime/AsyncOperation.h"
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
    for (auto& w : list)
      if (auto s = w.lock()) {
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
    return Coroutine(s);
  }
  Track(s);
  Step(s);
  return Coroutine(s);
}

void RoutineScheduler::Track(const std::shared_ptr<CoroutineState>& s) {
  auto& list = byHost_[s->host.raw()];
  // Drop entries of ended routines so that long-lived hosts do not accumulate them.
  if (list.size() >= 16)
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](auto& w) {
                                auto p = w.lock();
                                return !p || p->ended();
                              }),
               list.end());
  list.push_back(s);
}

void RoutineScheduler::Untrack(const CoroutineState& s) {
  auto it = byHost_.find(s.host.raw());
  if (it == byHost_.end()) return;
  auto& list = it->second;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](auto& w) {
                              auto p = w.lock();
                              return !p || p.get() == &s;
                            }),
             list.end());
  if (list.empty()) byHost_.erase(it);
}

void RoutineScheduler::Step(const std::shared_ptr<CoroutineState>& s) {
  if (s->ended() || !s->body) return;
  SteppingFlag guard(s->stepping);
  for (;;) {
    bool more = false;
    try {
      more = s->body->MoveNext();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Exception in routine: ") + e.what());
      more = false;
    } catch (...) {
      Debug::LogError("Exception in routine: unknown error");
      more = false;
    }
    if (s->stopped) {  // stopped from inside its own step
      s->body.reset();
      return;
    }
    if (!more) {
      Finish(s);
      return;
    }
    const WaitInstruction& w = s->body->Current();
    s->wait = w;
    switch (w.kind()) {
      case WaitInstruction::Kind::NextFrame:
        s->resumeFrame = loop_.frameCount() + 1;
        updateWaits_.push_back(s);
        return;
      case WaitInstruction::Kind::Seconds:
        s->resumeFrame = loop_.frameCount() + 1;
        s->resumeAt = loop_.time() + w.seconds();
        updateWaits_.push_back(s);
        return;
      case WaitInstruction::Kind::Realtime:
        s->resumeFrame = loop_.frameCount() + 1;
        s->resumeAt = loop_.realtimeSinceStartup() + w.seconds();
        updateWaits_.push_back(s);
        return;
      case WaitInstruction::Kind::EndOfFrame:
        endOfFrameWaits_.push_back(s);
        return;
      case WaitInstruction::Kind::FixedUpdate:
        fixedWaits_.push_back(s);
        return;
      case WaitInstruction::Kind::Async:
        s->resumeFrame = loop_.frameCount() + 1;
        if (!w.operation()) {
          updateWaits_.push_back(s);
        } else {
          asyncWaits_.push_back(s);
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
  auto waiters = std::move(s->waiters);
  s->waiters.clear();
  for (auto& w : waiters) {
    auto p = w.lock();
    if (!p || p->ended() || p->waitingOn != s) continue;
    p->waitingOn.reset();
    blocked_.erase(p);
    // A waiter that is in the middle of scheduling this wait continues by itself.
    if (!p->stepping) Step(p);
  }
}

void RoutineScheduler::StopState(const std::shared_ptr<CoroutineState>& s) {
  if (s->ended()) return;
  s->stopped = true;
  blocked_.erase(s);
  // A nested routine belongs to the routine that started it and ends with it.
  if (auto child = s->waitingOn; child && child->nestedIn.lock() == s) StopState(child);
  if (s->body && !s->body->running) s->body.reset();
  Untrack(*s);
  auto waiters = std::move(s->waiters);
  for (auto& w : waiters) {
    auto p = w.lock();
    if (!p || p->ended() || p->waitingOn != s) continue;
    p->waitingOn.reset();
    blocked_.erase(p);
    if (!p->stepping) Step(p);
  }
}

void RoutineScheduler::Stop(const Coroutine& c) {
  if (c.state()) StopState(c.state());
}

void RoutineScheduler::StopAll(const Object* host) {
  auto it = byHost_.find(host);
  if (it == byHost_.end()) return;
  auto list = std::move(it->second);
  byHost_.erase(it);
  // Mark first so that no routine of this host resumes while the others stop.
  std::vector<std::shared_ptr<CoroutineState>> states;
  for (auto& w : list)
    if (auto p = w.lock(); p && !p->ended()) {
      p->stopped = true;
      states.push_back(p);
    }
  for (auto& p : states) {
    if (p->body && !p->body->running) p->body.reset();
    blocked_.erase(p);
    auto waiters = std::move(p->waiters);
    for (auto& w : waiters) {
      auto q = w.lock();
      if (!q || q->ended() || q->waitingOn != p) continue;
      q->waitingOn.reset();
      blocked_.erase(q);
      if (!q->stepping) Step(q);
    }
  }
}

size_t RoutineScheduler::RunningCount(const Object* host) const {
  auto it = byHost_.find(host);
  if (it == byHost_.end()) return 0;
  size_t n = 0;
  for (auto& w : it->second)
    if (auto p = w.lock(); p && !p->ended()) ++n;
  return n;
}

size_t RoutineScheduler::TotalRunning() const {
  size_t n = 0;
  for (auto& [h, list] : byHost_)
    for (auto& w : list)
      if (auto p = w.lock(); p && !p->ended()) ++n;
  return n;
}

void RoutineScheduler::RunUpdateWaits() {
  auto list = std::move(updateWaits_);
  updateWaits_.clear();
  const int64_t frame = loop_.frameCount();
  const double time = loop_.time();
  const double real = loop_.realtimeSinceStartup();
  std::vector<std::shared_ptr<CoroutineState>> keep;
  for (size_t i = 0; i < list.size(); ++i) {
    auto& s = list[i];
    if (s->ended()) continue;
    bool ready = frame >= s->resumeFrame;
    if (ready && s->wait.kind() == WaitInstruction::Kind::Seconds) ready = time >= s->resumeAt;
    if (ready && s->wait.kind() == WaitInstruction::Kind::Realtime) ready = real >= s->resumeAt;
    if (!ready) {
      keep.push_back(s);
      continue;
    }
    if (!HostAlive(*s)) {
      StopState(s);
      continue;
    }
    Step(s);
  }
  // Waits scheduled while this pass ran were appended to updateWaits_; keep order.
  keep.insert(keep.end(), updateWaits_.begin(), updateWaits_.end());
  updateWaits_ = std::move(keep);
}

void RoutineScheduler::RunAsyncWaits() {
  auto list = std::move(asyncWaits_);
  asyncWaits_.clear();
  const int64_t frame = loop_.frameCount();
  std::vector<std::shared_ptr<CoroutineState>> keep;
  for (auto& s : list) {
    if (s->ended()) continue;
    if (frame < s->resumeFrame || !s->wait.operation()->isDone()) {
      keep.push_back(s);
      continue;
    }
    if (!HostAlive(*s)) {
      StopState(s);
      continue;
    }
    Step(s);
  }
  keep.insert(keep.end(), asyncWaits_.begin(), asyncWaits_.end());
  asyncWaits_ = std::move(keep);
}

void RoutineScheduler::RunFixedWaits() {
  auto list = std::move(fixedWaits_);
  fixedWaits_.clear();
  for (auto& s : list) {
    if (s->ended()) continue;
    if (!HostAlive(*s)) {
      StopState(s);
      continue;
    }
    Step(s);
  }
}

void RoutineScheduler::RunEndOfFrameWaits() {
  // Waits made during this pass resume at the next frame's end.
  auto list = std::move(endOfFrameWaits_);
  endOfFrameWaits_.clear();
  for (auto& s : list) {
    if (s->ended()) continue;
    if (!HostAlive(*s)) {
      StopState(s);
      continue;
    }
    Step(s);
  }
}

}  // namespace engine
