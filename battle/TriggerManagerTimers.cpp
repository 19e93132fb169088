// The timer triggers of the trigger registry: creation, the elapsed and
// period registrations, destruction and the pass that the trigger clock runs.
#include <algorithm>
#include <cmath>
#include <set>

#include "battle/TriggerManager.h"
#include "battle/VTimer.h"
#include "engine/base/Guid.h"

namespace OmbrelClient::Message {

bool VTrigger::CheckConditions() const {
  bool all = true;
  // Iterates over a copy, so a condition that adds to or clears this trigger's list does not
  // invalidate the loop.
  const auto conditions = func_conditions;
  for (const auto& condition : conditions)
    if (condition && !condition()) all = false;
  return all;
}

void VTrigger::DoActions() const {
  // The copy lets an action destroy its own trigger: DestroyTrigger clears func_actions, yet the
  // remaining actions of this call still run.
  const auto actions = func_actions;
  for (const auto& action : actions)
    if (action) action();
}

std::string TriggerManager::assign_trigger_id() { return engine::Guid::NewGuid().ToString(); }

std::shared_ptr<VTrigger> TriggerManager::CreateTrigger(int32_t type) {
  std::shared_ptr<VTrigger> trigger;
  switch (static_cast<TriggerType>(type)) {
    case TriggerType::GameTrigger:
      trigger = std::make_shared<GameTrigger>(assign_trigger_id());
      break;
    case TriggerType::UnitTrigger:
      trigger = std::make_shared<UnitTrigger>(assign_trigger_id());
      break;
    case TriggerType::TimerTrigger:
      trigger = std::make_shared<TimerTrigger>(assign_trigger_id());
      break;
    default:
      // Leaves before the table is touched, so a kind that cannot be made adds no entry.
      return nullptr;
  }
  // The table shares ownership under the id. A timer trigger is not yet in timer_callbacks here,
  // so no pass sees it until one of the register calls adds it.
  triggers()[trigger->trigger_id] = trigger;
  return trigger;
}

void TriggerManager::TriggerRegisterElapsedTimer(const std::shared_ptr<TimerTrigger>& trigger, float time) {
  if (!trigger) return;
  trigger->trigger_type = static_cast<int32_t>(TriggerType::TimerTrigger);
  trigger->trigger_event = 20;
  // Turns the delay into an absolute clock time: 3 registered at clock 100 is due at 103. mcurTime
  // is the clock's last reading, so the delay counts from that tick, not from the current frame.
  // duration_time is left as it is; its default 0 makes the trigger end at its first due pass.
  trigger->start_time = VTimer::Instance()->mcurTime + time;
  AddTimerTrigger(trigger);
}

void TriggerManager::TriggerRegisterPeriodTimer(const std::shared_ptr<TimerTrigger>& trigger, float start_time,
                                                float interval, float duration) {
  if (!trigger) return;
  trigger->trigger_type = static_cast<int32_t>(TriggerType::TimerTrigger);
  trigger->trigger_event = 21;
  trigger->start_time = VTimer::Instance()->mcurTime + start_time;
  trigger->interval_time = interval;
  trigger->duration_time = duration;
  AddTimerTrigger(trigger);
}

void TriggerManager::AddTimerTrigger(const std::shared_ptr<TimerTrigger>& trigger) {
  // Duplicates are not checked. A trigger registered twice is listed twice, but a pass examines it
  // once, and TriggerRemoveEvent erases both entries.
  if (trigger) timer_callbacks().push_back(trigger);
}

void TriggerManager::TriggerAddCondition(const std::shared_ptr<VTrigger>& trigger, const TriggerCondition& tc) {
  if (!trigger || !tc) return;
  auto& list = trigger->func_conditions;
  if (std::find(list.begin(), list.end(), tc) == list.end()) list.push_back(tc);
}

void TriggerManager::TriggerAddAction(const std::shared_ptr<VTrigger>& trigger, const TriggerAction& ta) {
  if (!trigger || !ta) return;
  auto& list = trigger->func_actions;
  if (std::find(list.begin(), list.end(), ta) == list.end()) list.push_back(ta);
}

std::shared_ptr<VTrigger> TriggerManager::CreateElapsedTimerTrigger(float time, const TriggerCondition& condition,
                                                                    const TriggerAction& action) {
  auto trigger = CreateTrigger(static_cast<int32_t>(TriggerType::TimerTrigger));
  // The cast holds because CreateTrigger builds a TimerTrigger for this kind.
  TriggerRegisterElapsedTimer(std::static_pointer_cast<TimerTrigger>(trigger), time);
  TriggerAddCondition(trigger, condition);
  TriggerAddAction(trigger, action);
  return trigger;
}

std::shared_ptr<VTrigger> TriggerManager::CreatePeriodTimerTrigger(float time, float interval, float duration,
                                                                   const TriggerCondition& condition,
                                                                   const TriggerAction& action) {
  auto trigger = CreateTrigger(static_cast<int32_t>(TriggerType::TimerTrigger));
  TriggerRegisterPeriodTimer(std::static_pointer_cast<TimerTrigger>(trigger), time, interval, duration);
  TriggerAddCondition(trigger, condition);
  TriggerAddAction(trigger, action);
  return trigger;
}

void TriggerManager::doTriggerAction(const std::shared_ptr<VTrigger>& t) {
  if (t && t->CheckConditions()) t->DoActions();
}

bool TriggerManager::HasTrigger(const std::string& trigger_id) { return triggers().count(trigger_id) > 0; }

void TriggerManager::DestroyTrigger(const std::string& trigger_id) {
  auto it = triggers().find(trigger_id);
  if (it == triggers().end()) return;
  // Passes its own shared pointer instead of the table's, because the other overload erases the
  // table entry while still using its argument.
  DestroyTrigger(std::shared_ptr<VTrigger>(it->second));
}

void TriggerManager::DestroyTrigger(const std::shared_ptr<VTrigger>& trigger) {
  if (!trigger) return;
  auto it = triggers().find(trigger->trigger_id);
  // The table decides whether a trigger is still alive, so a second destroy does nothing.
  // SendTimerEvent relies on this when an action has already destroyed the trigger that the pass
  // is about to end.
  if (it == triggers().end()) return;
  // Others may still hold the trigger, so its functions are dropped here instead of waiting for
  // its destructor.
  trigger->func_actions.clear();
  trigger->func_conditions.clear();
  TriggerRemoveEvent(trigger);
  triggers().erase(trigger->trigger_id);
}

void TriggerManager::TriggerRemoveEvent(const std::shared_ptr<VTrigger>& trigger) {
  if (!trigger) return;
  // The list is chosen by the stored trigger_type, and for unit and game triggers also by
  // trigger_event, so both must still have the values they were registered under.
  switch (static_cast<TriggerType>(trigger->trigger_type)) {
    case TriggerType::TimerTrigger:
      std::erase_if(timer_callbacks(), [&](const auto& t) { return t.get() == trigger.get(); });
      break;
    case TriggerType::UnitTrigger: {
      auto it = character_callbacks().find(trigger->trigger_event);
      if (it != character_callbacks().end())
        std::erase_if(it->second, [&](const auto& t) { return t.get() == trigger.get(); });
      break;
    }
    case TriggerType::GameTrigger: {
      auto it = game_callbacks().find(trigger->trigger_event);
      if (it != game_callbacks().end())
        std::erase_if(it->second, [&](const auto& t) { return t.get() == trigger.get(); });
      break;
    }
    default:
      break;
  }
}

void TriggerManager::SendTimerEvent(float elapsed_time) {
  const float t = elapsed_time;
  const float tick = VTimer::Instance()->time_interval;
  // The list may change under the actions: each turn takes the first
  // registered trigger not examined in this pass. The examined ones are held
  // until the pass ends, so a trigger made during the pass never shares the
  // address of one destroyed earlier in it.
  std::vector<std::shared_ptr<TimerTrigger>> held;
  std::set<const TimerTrigger*> examined;
  for (;;) {
    std::shared_ptr<TimerTrigger> trigger;
    for (const auto& candidate : timer_callbacks())
      if (candidate && !examined.count(candidate.get())) {
        trigger = candidate;
        break;
      }
    // A null here means that every listed trigger has been examined, including those registered by
    // actions during this pass.
    if (!trigger) break;
    examined.insert(trigger.get());
    held.push_back(trigger);
    // A trigger that is not yet due counts as examined and stays listed for later passes.
    if (t < trigger->start_time) continue;
    if (trigger->trigger_event == 21) {
      bool fire = false;
      // The first due pass fires whatever the remainder is, so a start time that falls between
      // ticks is not missed. is_start is set even if the conditions then fail.
      if (!trigger->is_start) {
        trigger->is_start = true;
        fire = true;
      } else if (trigger->interval_time == 0) {
        // Handled apart because fmod by 0 gives NaN, which would compare false and never fire.
        fire = true;
      } else {
        // Fires when at most one tick has passed since the last multiple of the interval. With
        // start 5, interval 10 and tick 1, clock 15 leaves 0 and 16 leaves 1, so both fire; 17
        // leaves 2 and does not.
        fire = std::fmod(t - trigger->start_time, trigger->interval_time) <= tick;
      }
      if (fire) doTriggerAction(trigger);
      if (trigger->duration_time == -1) continue;
      // Tested after firing, so the pass that reaches the end still acts: start 0, interval 2 and
      // end 4 fire at 4 and then go. Without a positive interval the trigger ends after its first
      // due pass, even with an end ahead.
      const bool ends = t >= trigger->duration_time || trigger->duration_time == 0 || !(trigger->interval_time > 0);
      if (ends) DestroyTrigger(std::static_pointer_cast<VTrigger>(trigger));
    } else {
      doTriggerAction(trigger);
      // Ends the trigger even when its conditions failed. An end of 3 with start 1 acts at 1, 2
      // and 3. Here -1 does not mean endless, since the clock is already past it.
      if (t >= trigger->duration_time) DestroyTrigger(std::static_pointer_cast<VTrigger>(trigger));
    }
  }
}

}  // namespace OmbrelClient::Message
