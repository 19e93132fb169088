#pragma once
// Wait instructions that a step routine yields. They are plain values: a
// wrapper routine can take one from an inner routine and yield it unchanged.
// Wait lengths are given as float and kept widened to double (ClockMath.h).
#include <cstddef>
#include <memory>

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

  Kind kind() const { return kind_; }
  double seconds() const { return seconds_; }
  const std::shared_ptr<AsyncOperation>& operation() const { return op_; }
  const std::shared_ptr<RoutineBody>& nested() const { return nested_; }
  const std::shared_ptr<CoroutineState>& handle() const { return handle_; }

 private:
  Kind kind_ = Kind::NextFrame;
  double seconds_ = 0.0;
  std::shared_ptr<AsyncOperation> op_;
  std::shared_ptr<RoutineBody> nested_;
  std::shared_ptr<CoroutineState> handle_;
};

}  // namespace engine
