#include "engine/runtime/AsyncOperation.h"

#include "engine/base/CallGuarded.h"
#include "engine/runtime/FrameLoop.h"

namespace engine {

void AsyncOperation::Begin() {
  if (auto* loop = FrameLoop::Current()) loop->Track(shared_from_this());
}

void AsyncOperation::Complete() {
  if (done_) return;
  done_ = true;
  progress_ = 1.0f;
  // One failing handler ends the invocation, as with any multicast call; the
  // operation stays completed.
  CallGuarded("Exception in completion handler: ", [&] { completed.Invoke(*this); });
}

}  // namespace engine
