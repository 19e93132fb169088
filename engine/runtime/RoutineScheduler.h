#pragma once
// Runs step routines: the first step inside Start, later steps in the phase
// their wait names. Routines are hosted by an engine object; stopping the host's
// routines ends them without completion. Main thread only. A step that throws
// (anything) is logged and ends its routine; the other routines go on.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/runtime/Coroutine.h"

namespace engine {

class FrameLoop;

// A host's routines in the order they started. A routine that leaves empties
// its slot (constant time, no search); emptied slots are squeezed out when the
// list has doubled since the last squeeze, so a start costs O(1) amortised.
struct RoutineHostList {
  const Object* host = nullptr;
  std::vector<std::weak_ptr<CoroutineState>> routines;
  size_t live = 0;      // slots not emptied
  size_t pruneAt = 16;  // size at which emptied slots are squeezed out
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(FrameLoop& loop) : loop_(loop) {}
  ~RoutineScheduler();

  Coroutine Start(Ref<Object> host, Routine routine);
  void Stop(const Coroutine& c);
  void StopAll(const Object* host);
  size_t RunningCount(const Object* host) const;
  size_t TotalRunning() const;

  // Phase entry points, called by the frame loop.
  void RunUpdateWaits();
  void RunAsyncWaits();
  void RunFixedWaits();
  void RunEndOfFrameWaits();

 private:
  using WaitList = std::vector<std::shared_ptr<CoroutineState>>;
  // The routines waiting in one phase, in the order they began to wait, and a
  // spare buffer that takes the waits made during a pass (buffers are reused
  // from frame to frame).
  struct WaitQueue {
    WaitList items;
    WaitList spare;
    void push_back(const std::shared_ptr<CoroutineState>& s) { items.push_back(s); }
    void push_back(std::shared_ptr<CoroutineState>&& s) { items.push_back(std::move(s)); }
  };
  // One pass over a wait queue: resumes the routines that `ready` accepts, in
  // order; waits made during the pass are kept for the next one.
  template <class Ready>
  void RunWaits(WaitQueue& waits, Ready ready);
  // Runs the routine to its next wait and queues it there; a handle passed as
  // an rvalue moves into the queue (no count taken and dropped per step).
  template <class State>
  void Step(State&& s);
  void Finish(const std::shared_ptr<CoroutineState>& s);
  void StopState(const std::shared_ptr<CoroutineState>& s);
  void EndState(const std::shared_ptr<CoroutineState>& s);
  void ReleaseWaiters(const std::shared_ptr<CoroutineState>& s);
  void Track(const std::shared_ptr<CoroutineState>& s);
  void Untrack(CoroutineState& s);

  FrameLoop& loop_;
  WaitQueue updateWaits_;  // next frame, scaled and real seconds
  WaitQueue asyncWaits_;
  WaitQueue fixedWaits_;
  WaitQueue endOfFrameWaits_;
  std::unordered_map<const Object*, RoutineHostList> byHost_;
  // Routines waiting for another routine: kept alive here until they resume or stop.
  std::unordered_set<std::shared_ptr<CoroutineState>> blocked_;
};

}  // namespace engine
