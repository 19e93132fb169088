#pragma once
// Coroutine: the handle of a running step routine, as StartCoroutine returns it.
// Yielding a handle waits until that routine ends.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Routine.h"

namespace engine {

struct RoutineHostList;

struct CoroutineState {
  std::shared_ptr<RoutineBody> body;
  Ref<Object> host;            // the component hosting the routine
  WaitInstruction wait;        // what it waits for now
  int64_t resumeFrame = 0;     // next-frame and end-of-frame waits
  double resumeAt = 0.0;       // scaled or real time target
  bool finished = false;       // ended by itself
  bool stopped = false;        // ended from outside, without completion
  bool stepping = false;       // inside Step: scheduling its next wait
  RoutineHostList* hostList = nullptr;  // the scheduler's list of its host's routines; null: not listed
  size_t hostSlot = 0;                  // its slot in that list
  std::shared_ptr<CoroutineState> waitingOn;             // nested routine or handle
  std::vector<std::weak_ptr<CoroutineState>> waiters;    // routines waiting for this one
  std::weak_ptr<CoroutineState> nestedIn;                // the routine that started this one as nested

  bool ended() const { return finished || stopped; }
};

class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::shared_ptr<CoroutineState> s) : state_(std::move(s)) {}
  const std::shared_ptr<CoroutineState>& state() const { return state_; }
  explicit operator bool() const { return static_cast<bool>(state_); }
  bool running() const { return state_ && !state_->ended(); }
  bool operator==(const Coroutine& o) const { return state_ == o.state_; }

 private:
  std::shared_ptr<CoroutineState> state_;
};

}  // namespace engine
