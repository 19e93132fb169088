#pragma once
// BehaviorSystem: sits between a unit's targeting system and its AI component.
// It keeps the unit's goals as named behaviour variables (text keys, see
// GoalTargetKey; a key once set is never removed, clearing stores null),
// answers the output targets from them, and starts, stops and steps the AI
// component, reporting each change of start / stop once on the unit bus
// (Entity_AI_Start 31062, Entity_AI_Stop 31063, with the unit's id).
// Made by the AI manager at the unit's init; without an AI component every
// AI operation does nothing. Main thread only; no operation fails.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "ai/AI.h"
#include "ai/AIBehaviorType.h"
#include "ai/GoalTarget.h"
#include "engine/base/Ref.h"
#include "engine/base/WeakRef.h"
#include "engine/base/Variant.h"

namespace OmbrelClient::AI {

class BehaviorSystem {
 public:
  using Unit = engine::Ref<Character::Entity>;

  // Takes the unit's AI component and initialises it (AI::Init) when there is one.
  BehaviorSystem(const Unit& unit, AIBehaviorType type);
  // The outputs point into the object's own variables.
  BehaviorSystem(const BehaviorSystem&) = delete;
  BehaviorSystem& operator=(const BehaviorSystem&) = delete;

  void StartAI();
  void StopAI();
  // StartAI while the AI's active test holds, else StopAI.
  void NotifyAIState();
  // NotifyAIState, then one AI step. Once per radar tick, from the targeting system.
  void UpdateAI();

  // Stores the goal's unit (a MoveTarget: its transform) under the kind's
  // key, or null without a goal; None and unknown kinds are ignored.
  void SetInputTarget(InputTargetType kind, GoalTarget* goal);
  // The variable that the output kind reads (a unit or transform), or null.
  engine::Variant GetOutputTarget(OutputTargetType kind) const;
  // The output target as a unit; none when it is not a live unit.
  Unit GetOutputUnit(OutputTargetType kind) const;

  // The stored value, or null for a key never set.
  engine::Variant GetVariable(std::string_view key) const;
  void SetVariable(const std::string& key, const engine::Variant& value);
  bool HasVariable(std::string_view key) const { return mBehaviorTargets.find(key) != mBehaviorTargets.end(); }
  // Every variable by key.
  const std::map<std::string, engine::Variant, std::less<>>& Variables() const { return mBehaviorTargets; }

  void EnableAutoAttack(bool) {}
  void EnableAutoMove(bool) {}
  void EnableAdvance(bool) {}

  engine::WeakRef<Character::Entity> self;
  engine::WeakRef<AI> mAI;
  AI_State mState = AI_State::None;

 private:
  // An output's variable, found once (no key is ever removed, so the value
  // stays where it is), and the unit that its object was last read as.
  struct Output {
    const engine::Variant* value = nullptr;
    const engine::Object* readOf = nullptr;  // null: not read since the last write
    Character::Entity* unit = nullptr;       // the object as a unit; null when it is none
  };
  Output* OutputOf(OutputTargetType kind) const;
  // Every write forgets what the outputs read: a value may now hold another object.
  void Written() { attack_.readOf = select_.readOf = nullptr; }

  // Looked up by text view: the AI's per-tick reads make no key strings.
  std::map<std::string, engine::Variant, std::less<>> mBehaviorTargets;
  mutable Output attack_, select_;
};

}  // namespace OmbrelClient::AI
