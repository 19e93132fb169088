#pragma once
// Calls one callback once after a delay of scaled game time; windows use it
// to destroy themselves some time after they close.
#include "engine/base/Delegate.h"
#include "engine/scene/Behaviour.h"

namespace OmbrelClient::Utils {

class TimeoutController : public engine::Behaviour {
 public:
  using Callback = engine::Delegate<void()>;

  // The pending callback; empty when nothing is pending.
  Callback OnTimeoutCallback;

  // timeout > 0: keeps the callback and schedules the time-out; otherwise
  // nothing. A second start before the first fires replaces the callback but
  // keeps the earlier schedule, whose firing cancels the later one.
  void StartTimeOut(float timeout, Callback timeout_callback);
  // Cancels every pending time-out and drops the callback.
  void StopTimeOut();
  // The time-out: cancels the other pending ones, then calls the callback
  // once and drops it.
  void OnTimeout();

  void OnDestroy() override;
};

}  // namespace OmbrelClient::Utils
