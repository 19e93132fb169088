#pragma once
// TriggerManager: the battle's trigger registry, one per client: every live
// trigger by id, the registered timer triggers in registration order, and the
// game and unit triggers by event code. The game state machine empties it at
// exit, restart and immediate exit, after stopping the trigger clock. Main
// thread only; nothing fails.
//
// Timer triggers (elapsed and period) fire in the pass the trigger clock runs
// once per tick (TriggerManagerTimers.cpp); the spawner's timed waves are
// one. Nothing fills the game and unit event maps or the context slots.
// The singleton hooks are not implemented and throw; nothing calls them:
// the registry needs no creation step, and RemoveAllTriggers empties it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/VTrigger.h"
#include "core/context/Singleton.h"
#include "engine/base/Ref.h"

namespace OmbrelClient::Character {
class Entity;
}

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

  // Empties the four tables at once, without taking the triggers down one by
  // one. Destroy does the same.
  static void RemoveAllTriggers();
  static void Destroy() { RemoveAllTriggers(); }
  // Take down every live trigger (of the kind), over the set as it was when
  // the call began.
  static void DestroyTriggers(TriggerType type);
  static void DestroyAllTriggers();

  // The context of the event being handled; nothing sets it, so all are empty.
  static std::shared_ptr<VTrigger> GetTrigger(TriggerType type);
  static engine::Ref<Character::Entity> GetTriggerUnit();
  static engine::Ref<Character::Entity> GetTargetUnit();
  // Walks both event maps; writes nothing.
  void DumpTriggers() const;

  // ---- timer triggers (the spawner's timed waves; TriggerManagerTimers.cpp)
  // A new trigger of kind 1, 2 or 3 with a fresh id, in `triggers`; null for
  // another kind. A timer trigger is not yet registered.
  static std::shared_ptr<VTrigger> CreateTrigger(int32_t type);
  static std::string assign_trigger_id();
  // Event 20: due at the clock + time, once (with duration_time left at 0).
  static void TriggerRegisterElapsedTimer(const std::shared_ptr<TimerTrigger>& trigger, float time);
  // Event 21: first due at the clock + start_time, then every interval, up
  // to the clock time `duration` (-1: never ends); registered.
  static void TriggerRegisterPeriodTimer(const std::shared_ptr<TimerTrigger>& trigger, float start_time,
                                         float interval, float duration);
  static void AddTimerTrigger(const std::shared_ptr<TimerTrigger>& trigger);
  // Append a function not yet held (same target and method).
  static void TriggerAddCondition(const std::shared_ptr<VTrigger>& trigger, const TriggerCondition& tc);
  static void TriggerAddAction(const std::shared_ptr<VTrigger>& trigger, const TriggerAction& ta);
  // CreateTrigger(TimerTrigger), TriggerRegisterElapsedTimer, the condition
  // and the action (each when given).
  static std::shared_ptr<VTrigger> CreateElapsedTimerTrigger(float time, const TriggerCondition& condition,
                                                             const TriggerAction& action);
  // CreateTrigger(TimerTrigger), TriggerRegisterPeriodTimer, the condition
  // and the action (each when given).
  static std::shared_ptr<VTrigger> CreatePeriodTimerTrigger(float time, float interval, float duration,
                                                            const TriggerCondition& condition,
                                                            const TriggerAction& action);
  // One pass over the registered timer triggers at clock time elapsed_time;
  // every trigger registered when its turn comes is examined once, one
  // registered during the pass after the others.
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
