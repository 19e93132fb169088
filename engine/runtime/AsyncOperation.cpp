#include "engine/runtime/AsyncOperation.h"

#include "engine/base/Log.h"
#include "engine/runtime/FrameLoop.h"

namespace engine {

void AsyncOperation::Begin() {
  if (auto* loop = FrameLoop::Current()) loop->Track(shared_from_this());
}

void AsyncOperation::Complete() {
  if (done_) return;
  done_ = true;
  progress_ = 1.0f;
  try {
    completed.Invoke(*this);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Exception in completion handler: ") + e.what());
  }
}

}  // namespace engine
