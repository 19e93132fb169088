#include "engine/runtime/Routine.h"

#include "engine/base/Exceptions.h"
#include "engine/runtime/Coroutine.h"

namespace engine {

WaitInstruction::WaitInstruction(std::shared_ptr<AsyncOperation> op) : kind_(Kind::Async), op_(std::move(op)) {}
WaitInstruction::WaitInstruction(Routine&& nested) : kind_(Kind::Nested), nested_(nested.release()) {}
WaitInstruction::WaitInstruction(const Coroutine& running) : kind_(Kind::Handle), handle_(running.state()) {}

RoutineBody::~RoutineBody() { Destroy(); }

void RoutineBody::Destroy() {
  if (handle) {
    auto h = handle;
    handle = nullptr;
    h.destroy();
  }
}

bool RoutineBody::MoveNext() {
  if (!handle || handle.done()) return false;
  if (running) throw InvalidOperationException("routine resumed while it is running");
  running = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{running};
  handle.resume();
  if (auto err = handle.promise().error) {
    handle.promise().error = nullptr;
    std::rethrow_exception(err);
  }
  return !handle.done();
}

const WaitInstruction& RoutineBody::Current() const {
  static const WaitInstruction none;
  return handle ? handle.promise().current : none;
}

const WaitInstruction& Routine::Current() const {
  static const WaitInstruction none;
  return body_ ? body_->Current() : none;
}

}  // namespace engine
