#pragma once
// Wait instructions that a step routine yields. They are plain values: a
// wrapper routine can take one from an inner routine and yield it unchanged.
// Wait lengths are given as float and kept widened to double (ClockMath.h).
#include <cstddef>
#include <memory>
#include <utility>

#include "engine/runtime/ClockMath.h"

namespace engine {

class AsyncOperation;
class Routine;
struct RoutineBody;
struct CoroutineState;
class Coroutine;

// Resume in the next frame's update phase (the runtime's "yield null").
struct WaitForNextFrame {};
// Resume once this much scaled game time has passed.
struct WaitForSeconds {
  float seconds = 0.0f;
  explicit WaitForSeconds(float s) : seconds(s) {}
};
// Resume once this much real time has passed.
struct WaitForSecondsRealtime {
  float seconds = 0.0f;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
};
// Resume at the end of the current frame (after rendering).
struct WaitForEndOfFrame {};
// Resume after the next fixed step.
struct WaitForFixedUpdate {};

class WaitInstruction {
 public:
  enum class Kind { NextFrame, Seconds, Realtime, EndOfFrame, FixedUpdate, Async, Nested, Handle };

  WaitInstruction() = default;
  WaitInstruction(std::nullptr_t) {}
  WaitInstruction(WaitForNextFrame) {}
  WaitInstruction(WaitForSeconds w) : kind_(Kind::Seconds), seconds_(WidenSeconds(w.seconds)) {}
  WaitInstruction(WaitForSecondsRealtime w) : kind_(Kind::Realtime), seconds_(WidenSeconds(w.seconds)) {}
  WaitInstruction(WaitForEndOfFrame) : kind_(Kind::EndOfFrame) {}
  WaitInstruction(WaitForFixedUpdate) : kind_(Kind::FixedUpdate) {}
  WaitInstruction(std::shared_ptr<AsyncOperation> op);
  WaitInstruction(Routine&& nested);
  WaitInstruction(const Coroutine& running);

  // Most waits hold no object: copying one then touches no reference count.
  WaitInstruction(const WaitInstruction&) = default;
  WaitInstruction(WaitInstruction&&) noexcept = default;
  WaitInstruction& operator=(const WaitInstruction& o) {
    kind_ = o.kind_;
    seconds_ = o.seconds_;
    if (ref_ || o.ref_) ref_ = o.ref_;
    return *this;
  }
  WaitInstruction& operator=(WaitInstruction&& o) noexcept {
    kind_ = o.kind_;
    seconds_ = o.seconds_;
    if (ref_ || o.ref_) ref_ = std::move(o.ref_);
    return *this;
  }

  Kind kind() const { return kind_; }
  double seconds() const { return seconds_; }
  // The object waited for, by kind; null for the other kinds.
  AsyncOperation* operation() const {
    return kind_ == Kind::Async ? static_cast<AsyncOperation*>(ref_.get()) : nullptr;
  }
  std::shared_ptr<RoutineBody> nested() const {
    return kind_ == Kind::Nested ? std::static_pointer_cast<RoutineBody>(ref_) : nullptr;
  }
  std::shared_ptr<CoroutineState> handle() const {
    return kind_ == Kind::Handle ? std::static_pointer_cast<CoroutineState>(ref_) : nullptr;
  }

 private:
  Kind kind_ = Kind::NextFrame;
  double seconds_ = 0.0;
  // The operation, nested routine's body or running routine's state (one
  // slot: a wait names at most one of them).
  std::shared_ptr<void> ref_;
};

}  // namespace engine
