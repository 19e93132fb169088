/*
 * Feeds game time to the timer-trigger pass, either from the coroutine that StartTimer launches or
 * from a polled Update. Both write mcurTime and call SendTimerEvent. StopTimer ends the coroutine
 * and resets the clock, but leaves the triggers registered.
 */
#include "battle/VTimer.h"

#include "battle/TriggerManager.h"
#include "engine/base/Exceptions.h"
#include "engine/runtime/Time.h"

namespace OmbrelClient::Message {

void VTimer::SingletonCreate() { throw engine::InvalidOperationException("VTimer.SingletonCreate is not implemented"); }
void VTimer::SingletonDestroy() { throw engine::InvalidOperationException("VTimer.SingletonDestroy is not implemented"); }

void VTimer::StartTimer(float cur_time) {
  start_time = cur_time;
  // A second routine would run an extra pass per interval.
  if (isStartTimer) return;
  isStartTimer = true;
  mCoroutineMamager.StartCoroutine(StartElapsedTimer(), true);
}

void VTimer::StartTimer() { StartTimer(engine::Time::time()); }

void VTimer::StopTimer() {
  mCoroutineMamager.StopAllCoroutine();
  isStopTimer = false;
  isStartTimer = false;
  mcurTime = 0;
}

void VTimer::Update() {
  if (engine::Time::timeScale() == 0 || !isStartTimer) return;
  mcurTime = engine::Time::time();
  if (mcurTime - tempTime >= time_interval) {
    tempTime = mcurTime;
    TriggerManager::Instance()->SendTimerEvent(mcurTime);
  }
}

engine::Routine VTimer::StartElapsedTimer() {
  for (;;) {
    if (isStopTimer) {
      co_yield engine::WaitForNextFrame{};
      co_return;
    }
    // Set before the pass, so triggers registered by its actions count their delay from this tick.
    mcurTime = engine::Time::time();
    TriggerManager::Instance()->SendTimerEvent(mcurTime);
    co_yield engine::WaitForSeconds(time_interval);
  }
}

}  // namespace OmbrelClient::Message
