#pragma once
// Timed calls on scaled game time (the runtime's Invoke, InvokeRepeating and
// CancelInvoke): due calls run in the update phase, in due order (calls due at
// the same time in the order they were added). A call added or repeated during
// a frame's pass runs in a later frame. Main thread only. A call that throws
// (anything) is logged; the others run, and a repeating call keeps repeating.
//
// Calls are kept in due order and indexed by owner and name, so a pass costs
// in proportion to the calls due, and adding or cancelling in the logarithm of
// the calls waiting.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/base/Ref.h"

namespace engine {

class FrameLoop;

class TimedCalls {
 public:
  explicit TimedCalls(FrameLoop& loop) : loop_(loop) {}

  // repeatRate < 0: once. Delays are widened like wait lengths (ClockMath.h).
  // A call whose owner is destroyed is dropped when it comes due.
  void Add(Ref<Object> owner, std::string name, float delay, float repeatRate, std::function<void()> fn);
  // Cancels the owner's calls of that name, or all of its calls when name is empty.
  void Cancel(const Object* owner, std::string_view name = {});
  bool IsInvoking(const Object* owner, std::string_view name = {}) const;
  size_t Count() const { return calls_.size(); }

  void RunDue();

 private:
  using Id = uint64_t;  // also the order of adding
  using DueKey = std::pair<double, Id>;
  // Per owner, the ids of its calls by name.
  using OwnerCalls = std::map<std::string, std::set<Id>, std::less<>>;

  struct Call {
    Ref<Object> owner;
    std::string name;
    double due;
    double repeat;  // < 0: once
    std::function<void()> fn;
    int64_t scheduledFrame;  // not run in the frame that added or repeated it
  };

  void Remove(Id id);

  FrameLoop& loop_;
  std::unordered_map<Id, Call> calls_;
  std::set<DueKey> byDue_;
  std::unordered_map<const Object*, OwnerCalls> byOwner_;
  Id nextId_ = 0;
};

}  // namespace engine
