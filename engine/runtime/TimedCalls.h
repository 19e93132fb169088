#pragma once
// Timed calls on scaled game time (the runtime's Invoke, InvokeRepeating and
// CancelInvoke): due calls run in the update phase, in due order.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class FrameLoop;

class TimedCalls {
 public:
  explicit TimedCalls(FrameLoop& loop) : loop_(loop) {}

  // repeatRate < 0: once. A call whose owner is destroyed is dropped.
  void Add(Ref<Object> owner, std::string name, float delay, float repeatRate, std::function<void()> fn);
  // Cancels the owner's calls of that name, or all of its calls when name is empty.
  void Cancel(const Object* owner, std::string_view name = {});
  bool IsInvoking(const Object* owner, std::string_view name = {}) const;
  size_t Count() const { return calls_.size(); }

  void RunDue();

 private:
  struct Call {
    Ref<Object> owner;
    std::string name;
    double due;
    float repeat;
    std::function<void()> fn;
    int64_t addedFrame;
    uint64_t seq;
  };
  FrameLoop& loop_;
  std::vector<Call> calls_;
  uint64_t nextSeq_ = 0;
};

}  // namespace engine
