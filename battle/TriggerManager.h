#pragma once
// TriggerManager: the battle's trigger registry, one per client: every live
// trigger by id, the registered timer triggers in registration order, and the
// game and unit triggers by event code. The game state machine empties it at
// exit, restart and immediate exit, after stopping the trigger clock. Main
// thread only; nothing fails.
//
// A least form: the registry's tables, RemoveAllTriggers and the period
// timer triggers that the spawner's timed waves use (creation, registration,
// destruction and the timer pass, TriggerManagerTimers.cpp). Still missing:
// elapsed-timer registration, DestroyTriggers/DestroyAllTriggers, the game and
// unit trigger events and the context slots. The singleton hooks are not
// implemented and throw, as specified; nothing calls them.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/VTrigger.h"
#include "core/context/Singleton.h"

namespace OmbrelClient::Message {

class VTrigger;
class GameTrigger;
class UnitTrigger;
class TimerTrigger;

class TriggerManager : public Singleton<TriggerManager> {
 public:
  void SingletonCreate() override;
  void SingletonDestroy() override;

  // The registry's type-wide tables, one set per client.
  static std::map<std::string, std::shared_ptr<VTrigger>>& triggers();
  static std::map<int32_t, std::vector<std::shared_ptr<GameTrigger>>>& game_callbacks();
  static std::map<int32_t, std::vector<std::shared_ptr<UnitTrigger>>>& character_callbacks();
  static std::vector<std::shared_ptr<TimerTrigger>>& timer_callbacks();

  // Empties the four tables at once, without taking the triggers down one by one.
  static void RemoveAllTriggers();

  // ---- timer triggers (the spawner's timed waves; TriggerManagerTimers.cpp)
  // A new trigger of kind 1, 2 or 3 with a fresh id, in `triggers`; null for
  // another kind. A timer trigger is not yet registered.
  static std::shared_ptr<VTrigger> CreateTrigger(int32_t type);
  static std::string assign_trigger_id();
  // Event 21: first due at the clock + start_time, then every interval, up
  // to the clock time `duration` (-1: never ends); registered.
  static void TriggerRegisterPeriodTimer(const std::shared_ptr<TimerTrigger>& trigger, float start_time,
                                         float interval, float duration);
  static void AddTimerTrigger(const std::shared_ptr<TimerTrigger>& trigger);
  // Append a function not yet held (same target and method).
  static void TriggerAddCondition(const std::shared_ptr<VTrigger>& trigger, const TriggerCondition& tc);
  static void TriggerAddAction(const std::shared_ptr<VTrigger>& trigger, const TriggerAction& ta);
  // CreateTrigger(TimerTrigger), TriggerRegisterPeriodTimer, the condition
  // and the action (each when given).
  static std::shared_ptr<VTrigger> CreatePeriodTimerTrigger(float time, float interval, float duration,
                                                            const TriggerCondition& condition,
                                                            const TriggerAction& action);
  // One pass over the registered timer triggers at clock time elapsed_time;
  // every trigger registered when its turn comes is examined once.
  void SendTimerEvent(float elapsed_time);
  static void doTriggerAction(const std::shared_ptr<VTrigger>& t);
  // Takes a live trigger down: actions and conditions emptied, unregistered,
  // out of `triggers`. Nothing for null or an unknown id.
  static void DestroyTrigger(const std::string& trigger_id);
  static void DestroyTrigger(const std::shared_ptr<VTrigger>& trigger);
  static void TriggerRemoveEvent(const std::shared_ptr<VTrigger>& trigger);
  static bool HasTrigger(const std::string& trigger_id);
};

}  // namespace OmbrelClient::Message
