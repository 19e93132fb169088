/*
 * Advances a routine one wait at a time, whether it is a coroutine frame or a hand-written step
 * object. Next runs the body to its next wait and returns it, or null at the end; Current rereads
 * that wait. Destroy ends either kind without resuming it.
 */
#include "engine/runtime/Routine.h"

#include "engine/base/Exceptions.h"
#include "engine/runtime/Coroutine.h"

namespace engine {

WaitInstruction::WaitInstruction(std::shared_ptr<AsyncOperation> op) : kind_(Kind::Async), ref_(std::move(op)) {}
WaitInstruction::WaitInstruction(Routine&& nested) : kind_(Kind::Nested), ref_(nested.release()) {}
WaitInstruction::WaitInstruction(const Coroutine& running) : kind_(Kind::Handle), ref_(running.state()) {}

RoutineBody::~RoutineBody() { Destroy(); }

void RoutineBody::Destroy() {
  if (steps) {
    stepsEnded = true;
    stepWait = nullptr;
    steps.reset();
  }
  if (handle) {
    auto h = handle;
    // Cleared first, so a local's destructor that reaches this body during destroy sees an ended
    // routine.
    handle = nullptr;
    h.destroy();
  }
}

namespace {
struct RunningFlag {
  bool& flag;
  explicit RunningFlag(bool& f) : flag(f) {
    // A throwing constructor runs no destructor, so the outer step's flag stays true.
    if (flag) throw InvalidOperationException("routine resumed while it is running");
    flag = true;
  }
  ~RunningFlag() { flag = false; }
};
}  // namespace

const WaitInstruction* RoutineBody::Next() {
  if (steps) {
    if (stepsEnded) return nullptr;
    RunningFlag running_now(running);
    stepWait = nullptr;
    stepsEnded = true;  // until the step gives a wait: a step that throws ends the routine
    stepWait = steps->Step();
    stepsEnded = !stepWait;
    return stepWait;
  }
  if (!handle || handle.done()) return nullptr;
  RunningFlag running_now(running);
  handle.resume();
  promise_type& p = handle.promise();
  // Moved out, so the error surfaces once; the frame is then done and later calls return null.
  if (p.error) std::rethrow_exception(std::exchange(p.error, nullptr));
  return handle.done() ? nullptr : &p.current;
}

const WaitInstruction& RoutineBody::Current() const {
  static const WaitInstruction none;
  if (steps) return stepWait ? *stepWait : none;
  return handle ? handle.promise().current : none;
}

const WaitInstruction& Routine::Current() const {
  static const WaitInstruction none;
  return body_ ? body_->Current() : none;
}

}  // namespace engine
