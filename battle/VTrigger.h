#pragma once
// VTrigger and its kinds: a battle trigger is an id (a fresh GUID), a kind,
// an event code (20 elapsed timer, 21 period timer), conditions that must all
// hold and actions that then run. Timer triggers fire in the trigger
// manager's pass on the trigger clock (TriggerManager::SendTimerEvent). Made
// and owned by TriggerManager's tables; main thread only; nothing fails.
//
// Game and unit triggers can be made and taken down, but nothing registers
// them for an event or fires them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"

namespace OmbrelClient::Message {

// BattleRefreshTriger names a kind that cannot be made.
enum class TriggerType : int32_t { GameTrigger = 1, UnitTrigger = 2, TimerTrigger = 3, BattleRefreshTriger = 4 };
// The causes of unit triggers; nothing reads them.
enum class UnitTriggerType : int32_t { None = 0, TimeExpire = 1, Collider = 2, Adsorbent = 3 };

// Bound to the caller's object; equal when target and method are equal.
using TriggerCondition = engine::Delegate<bool()>;
using TriggerAction = engine::Delegate<void()>;

class VTrigger {
 public:
  VTrigger(std::string id, TriggerType type) : trigger_id(std::move(id)), trigger_type(static_cast<int32_t>(type)) {}
  virtual ~VTrigger() = default;

  std::string trigger_id;
  int32_t trigger_type = 0;
  int32_t trigger_event = 0;
  std::vector<TriggerCondition> func_conditions;
  std::vector<TriggerAction> func_actions;

  // Every non-null condition is asked, in order, also after one said no; an
  // empty list holds.
  bool CheckConditions() const;
  // Every non-null action, in order (over the list as it was when the call began).
  void DoActions() const;
  void Clear() {}
};

class GameTrigger : public VTrigger {
 public:
  explicit GameTrigger(std::string id) : VTrigger(std::move(id), TriggerType::GameTrigger) {}
};

class UnitTrigger : public VTrigger {
 public:
  explicit UnitTrigger(std::string id) : VTrigger(std::move(id), TriggerType::UnitTrigger) {}
  std::string unit_tag;
  int32_t unit_id = 0;
  int32_t teamtype = 0;
};

class TimerTrigger : public VTrigger {
 public:
  explicit TimerTrigger(std::string id) : VTrigger(std::move(id), TriggerType::TimerTrigger) {}
  float start_time = -1;    // first due time on the trigger clock; -1 until registered
  float interval_time = 0;  // period (period triggers)
  float duration_time = 0;  // end time on the trigger clock (not added to the start); -1: never ends
  bool is_period = false;   // nothing reads it
  bool is_start = false;  // a period trigger has fired once
};

}  // namespace OmbrelClient::Message
