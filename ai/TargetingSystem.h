#pragma once
// TargetingSystem: one unit's goal keeper, the base of the targeting kinds
// (HeroTargetingSystem for units not of side BL, MonsterTargetingSystem for
// BL units; DistanceTargetingSystem and OccupationTargetingSystem exist but
// nothing makes them). Every AI tick (Update) it refreshes the sensory memory
// with the radar's units, drops goals that are no longer valid, chooses the
// attack target, hands every goal to the behaviour system and lets it step
// the AI. One goal per kind (GoalTarget), created on the first unit after the
// goal was cleared. The AI manager makes one at the unit's init and starts,
// stops, destroys and updates it. Missing memory or behaviour system: the
// steps that need them are skipped; nothing reports an error. Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "ai/BehaviorSystem.h"
#include "ai/GoalTarget.h"
#include "ai/ITargetingSystem.h"
#include "ai/SensoryMemory.h"
#include "engine/base/Ref.h"
#include "engine/base/WeakRef.h"
#include "engine/math/Vector3.h"

namespace OmbrelClient::AI {

// Special skill effects that reach the targeting system.
enum class SpecialSkillEff : int32_t { None = 0, Skill_Meihuo = 1, Skill_TianBenDiLie = 2 };

class TargetingSystem : public ITargetingSystem, public std::enable_shared_from_this<TargetingSystem> {
 public:
  using Unit = engine::Ref<Character::Entity>;

  // Stores the three and builds the goal table.
  TargetingSystem(const Unit& owner, std::shared_ptr<SensoryMemory> memory, std::shared_ptr<BehaviorSystem> behavior);

  // Once until the next Stop: the behaviour system's StartAI, then onStart.
  void Start() override;
  // Once until the next Start (a never-started system stops once).
  void Stop() override;
  // Stop; the memory is cleared and dropped; ClearTargets; onDestroy.
  void Destroy() override;
  // One AI tick: memory refresh, goal check, buff and attack choice, AI step.
  void Update(const std::vector<Unit>& targets) override;

  virtual void onStart() = 0;
  virtual void onStop() = 0;
  virtual void onDestroy() = 0;
  virtual void UpdateTargetState() {}
  virtual void UpdateBuffTarget() {}
  virtual void UpdateAttackTarget() {}
  virtual bool SelectOutTarget() { return false; }
  virtual bool SelectVisiableTarget() { return false; }
  virtual bool SelectMapTarget() { return false; }
  virtual void InitTargets();
  virtual void ClearTargets();
  virtual void OnSpecialSKillEffBegin(SpecialSkillEff) {}
  virtual void OnSpecialSkillEffEnd(SpecialSkillEff) {}
  virtual void DefendTower(const Unit&, const Unit&) {}

  // Sets (a unit) or clears (none) the goal of the kind and tells the
  // behaviour system; the player's hero's attack and select goals also raise
  // Battle_Action_TheGoal (30056) with the unit, on every such call.
  void SetGoalTarget(InputTargetType kind, const Unit& unit);
  std::shared_ptr<GoalTarget> GetGoalTarget(InputTargetType kind) const;
  std::shared_ptr<GoalTarget> GetInputTarget(InputTargetType kind) const { return GetGoalTarget(kind); }
  bool isTargetPresent(InputTargetType kind) const { return GetGoalTarget(kind) != nullptr; }
  // Valid: set, with a live unit, and by kind (hostile for the attack kinds,
  // also selectable for SelectTarget, always for BuffTarget, never for
  // MoveTarget, ItemTarget and None).
  bool CheckGoalTarget(const std::shared_ptr<GoalTarget>& goal) const;

  // The behaviour system's outputs, as live units or none.
  Unit GetAttackTarget() const;
  Unit GetSelectTarget() const;
  Unit GetTreeAtkTarget() const;
  // The unit of the AttackYouTarget / GuardTarget goal, or none.
  Unit GetAttackYouTarget() const;
  Unit GetGuardTarget() const;

  bool isTargetWithinFOV(const Unit&) const { return false; }
  bool isTargetShootable(const Unit&) const { return false; }
  std::optional<engine::Vector3> GetLastRecordedPosition(const Unit&) const { return std::nullopt; }
  double GetTimeTargetHasBeenVisible(const Unit&) const { return 0; }
  double GetTimeTargetHasBeenOutOfView(const Unit&) const { return 0; }

  const std::shared_ptr<SensoryMemory>& GetSensoryMemory() const { return mSensoryMemory; }
  const std::shared_ptr<BehaviorSystem>& GetBehaviorSystem() const { return mBehaviorSystem; }

  engine::WeakRef<Character::Entity> mOwner;
  std::shared_ptr<SensoryMemory> mSensoryMemory;
  std::shared_ptr<BehaviorSystem> mBehaviorSystem;
  std::map<InputTargetType, std::shared_ptr<GoalTarget>> mGoals;
  std::vector<InputTargetType> mGoalTypes;
  bool isInitTargets = false;
  bool isStart = false, isStop = false;

 protected:
  // The registered unit with that unique id; none without a unit registry.
  static Unit UnitById(int32_t id);
  // Whether the battle plays on automatic play now.
  static bool AutoBattleNow();
  // The first recently sensed hostile unit in the sort's order as the attack
  // goal; false without a memory or such a unit.
  bool SelectFirstSensedOpponent(SortType sort);
  // The live map opponent by the sort as the attack goal; false without one.
  bool SelectMapOpponent(SortType sort);
  // Goal check of the kinds: each set goal that fails CheckGoalTarget is cleared.
  void CheckGoals();
  // The live selected target becomes the attack goal.
  bool SelectAliveSelectedTarget();
  Unit OutputUnit(OutputTargetType kind) const;
};

}  // namespace OmbrelClient::AI
