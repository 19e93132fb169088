#pragma once
// Routine: a step routine, a C++20 coroutine that yields wait instructions.
// Driven by the scheduler (StartCoroutine) or by hand as an enumerator:
// MoveNext() runs to the next wait (false once the routine has ended) and
// Current() gives that wait, which a wrapper routine may yield on unchanged;
// Next() does both in one call. A routine may also be written by hand as a
// RoutineSteps object (Routine::FromSteps), without a coroutine frame.
#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/base/Object.h"
#include "engine/runtime/WaitInstruction.h"

namespace engine {

// A routine written by hand: each Step runs to the routine's next wait and
// gives it (it stays valid until the next Step), or gives null once the
// routine has ended. What a step throws ends the routine. Destroying it ends
// the routine without running any more of it.
class RoutineSteps {
 public:
  virtual ~RoutineSteps() = default;
  virtual const WaitInstruction* Step() = 0;
};

struct RoutineBody {
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  explicit RoutineBody(Handle h) : handle(h) {}
  explicit RoutineBody(std::unique_ptr<RoutineSteps> s) : steps(std::move(s)) {}
  RoutineBody(const RoutineBody&) = delete;
  RoutineBody& operator=(const RoutineBody&) = delete;
  ~RoutineBody();

  // Runs the next step; rethrows what the step threw. The wait it ended on
  // (valid until the next step), or null when the routine has ended.
  const WaitInstruction* Next();
  bool MoveNext() { return Next() != nullptr; }
  const WaitInstruction& Current() const;
  bool done() const { return steps ? stepsEnded : (!handle || handle.done()); }
  // Ends the routine without running any more of it.
  void Destroy();

  Handle handle;
  std::unique_ptr<RoutineSteps> steps;  // set for a routine written by hand (no handle)
  const WaitInstruction* stepWait = nullptr;  // the hand-written routine's current wait
  bool stepsEnded = false;
  bool running = false;
};

struct RoutineBody::promise_type {
  WaitInstruction current;
  std::exception_ptr error;
  // A member routine of an engine object keeps that object's memory alive
  // while it runs, whichever component hosts it (`a->StartCoroutine(b->Work())`
  // goes on after b is destroyed, as the runtime's reachability has it; b's
  // engine members then throw MissingReferenceException).
  std::shared_ptr<const Object> owner;

  promise_type() = default;
  template <class Self, class... Args>
  explicit promise_type(Self& self, Args&...) {
    if constexpr (std::is_base_of_v<Object, std::remove_cvref_t<Self>>)  // (g++ deduces Self as a reference here)
      owner = static_cast<const Object&>(self).weak_from_this().lock();
  }

  struct Holder;
  auto get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void unhandled_exception() { error = std::current_exception(); }
  void return_void() {}

  template <class W, class = std::enable_if_t<std::is_constructible_v<WaitInstruction, W&&>>>
  std::suspend_always yield_value(W&& w) {
    current = WaitInstruction(std::forward<W>(w));
    return {};
  }
};

class Routine {
 public:
  using promise_type = RoutineBody::promise_type;

  Routine() = default;
  explicit Routine(std::shared_ptr<RoutineBody> body) : body_(std::move(body)) {}

  // A routine stepped by `steps`.
  static Routine FromSteps(std::unique_ptr<RoutineSteps> steps) {
    return Routine(std::make_shared<RoutineBody>(std::move(steps)));
  }

  bool MoveNext() { return body_ && body_->MoveNext(); }
  const WaitInstruction* Next() { return body_ ? body_->Next() : nullptr; }
  const WaitInstruction& Current() const;
  bool valid() const { return static_cast<bool>(body_); }
  bool done() const { return !body_ || body_->done(); }
  const std::shared_ptr<RoutineBody>& body() const { return body_; }
  std::shared_ptr<RoutineBody> release() { return std::move(body_); }

 private:
  std::shared_ptr<RoutineBody> body_;
};

inline auto RoutineBody::promise_type::get_return_object() {
  return Routine(std::make_shared<RoutineBody>(Handle::from_promise(*this)));
}

}  // namespace engine
