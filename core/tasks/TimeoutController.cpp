#include "core/tasks/TimeoutController.h"

#include <utility>

#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/TimedCalls.h"

namespace OmbrelClient::Utils {

void TimeoutController::StartTimeOut(float timeout, Callback timeout_callback) {
  if (timeout <= 0.0f) return;
  OnTimeoutCallback = std::move(timeout_callback);
  // The engine's delayed call by name; the owner's destruction drops it.
  engine::FrameLoop::Require().timedCalls().Add(engine::Ref<engine::Object>(this), "OnTimeout", timeout, -1.0f,
                                                [this] { OnTimeout(); });
}

void TimeoutController::StopTimeOut() {
  CancelInvoke();
  OnTimeoutCallback = nullptr;
}

void TimeoutController::OnTimeout() {
  CancelInvoke();
  if (OnTimeoutCallback) {
    OnTimeoutCallback();
    OnTimeoutCallback = nullptr;
  }
}

void TimeoutController::OnDestroy() {
  CancelInvoke();
  OnTimeoutCallback = nullptr;
}

}  // namespace OmbrelClient::Utils
