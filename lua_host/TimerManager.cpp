/*
 * Keeps the timer list and the repeating engine call that walks it. The engine finds Run by the
 * text given to InvokeRepeating, so that text, the one in StopTimer and the method name must
 * agree. The entry operations only set flags; Run alone erases entries.
 */
#include "lua_host/TimerManager.h"

#include <algorithm>

namespace OmbrelScript {

void TimerManager::StartTimer(float value) {
  interval = value;
  InvokeRepeating("Run", 0.0f, value);
}

void TimerManager::StopTimer() { CancelInvoke("Run"); }

bool TimerManager::Holds(const std::shared_ptr<TimerInfo>& info) const {
  return info && std::find(objects.begin(), objects.end(), info) != objects.end();
}

void TimerManager::AddTimerEvent(const std::shared_ptr<TimerInfo>& info) {
  if (!Holds(info)) objects.push_back(info);
}

// Marking instead of erasing lets a target remove entries during a pass without shifting the
// indexes Run is using.
void TimerManager::RemoveTimerEvent(const std::shared_ptr<TimerInfo>& info) {
  if (Holds(info)) info->delete_ = true;
}

void TimerManager::StopTimerEvent(const std::shared_ptr<TimerInfo>& info) {
  if (Holds(info)) info->stop = true;
}

void TimerManager::ResumeTimerEvent(const std::shared_ptr<TimerInfo>& info) {
  if (Holds(info)) info->stop = false;
}

void TimerManager::Run() {
  if (objects.empty()) return;
  // By index with the count read each step: a target may add entries.
  for (size_t i = 0; i < objects.size(); ++i) {
    // A copy, not a reference: an entry added by the target may reallocate the vector.
    std::shared_ptr<TimerInfo> info = objects[i];
    if (info->delete_ || info->stop) continue;
    auto* target = dynamic_cast<ITimerBehaviour*>(info->target.raw());
    if (!info->target || !target) continue;
    target->TimerUpdate();
    ++info->tick;
  }
  // Backwards, so an erase moves only entries already checked.
  for (size_t i = objects.size(); i-- > 0;)
    if (objects[i]->delete_) objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace OmbrelScript

namespace OmbrelClient::Framework {

// The bases' accessor of this manager.
engine::Ref<OmbrelScript::TimerManager> Base::TimerManager() { return CachedManager(m_TimerMgr); }

}  // namespace OmbrelClient::Framework
