#pragma once
// AIManager: the unit component that owns a unit's thinking and answers the
// unit's AI operations. Its init makes the unit's targeting system (the AI
// goals, TargetingSystem.h) and readies the unit's steering vehicle and radar;
// start and stop run and stop the targeting and the unit's AI behaviour. It
// keeps the stored units of the last hits and kills (held weakly), the recent
// attackers, and on a wound within the unit's warning range makes the
// attacker the attacks-you goal for 2 s. Every forwarding operation does
// nothing, or answers none or 0, without a targeting system (before init and
// after exit). The behaviour system that re-evaluates the AI state and the
// sensory memory come with the AI's decision, which units do not have yet:
// UpdateAI_State has nothing to re-evaluate, the memory values are 0.
// Main thread only.
#include <memory>
#include <vector>

#include "ai/TargetingSystem.h"
#include "engine/base/Ref.h"
#include "units/UnitComponent.h"

namespace OmbrelClient::Tasks {
class Task;
}

namespace OmbrelClient::AI {

class AIManager : public Character::UnitComponent {
 public:
  using Unit = engine::Ref<Character::Entity>;

  void OnInit() override;
  void OnStart() override;
  void OnStop() override;
  void OnWound(const Unit& attacker, float damage) override;
  void OnDeath(const Unit& attacker) override;
  void OnExit() override;

  // Re-evaluates the AI state through the behaviour system, when there is one.
  void UpdateAI_State();
  // The radar's units, while active and the unit can be AI-controlled.
  void UpdateAI_Targets(const std::vector<Unit>& targets);
  // Attack 1, Move 2, Advance 3; other types change nothing.
  void EnableAIStrategy(int type, bool enabled);
  bool autoAttack = true, autoMove = true, autoAdvance = true;
  bool isActive = false;

  const std::shared_ptr<TargetingSystem>& GetTargetingSystem() const { return mTargetingSystem; }
  // The player's hero not taunted: a live selected target first; else the
  // targeting system's attack target.
  Unit GetAttackTarget() const;
  Unit GetAttackYouTarget() const;
  Unit GetTreeAtkTarget() const;
  Unit GuardTarget() const;
  void SetAttackTarget(const Unit& u) { SetGoal(InputTargetType::AttackTarget, u); }
  void SetSelectTarget(const Unit& u) { SetGoal(InputTargetType::SelectTarget, u); }
  void SetGuardTarget(const Unit& u) { SetGoal(InputTargetType::GuardTarget, u); }
  void SetAttackYouTarget(const Unit& u) { SetGoal(InputTargetType::AttackYouTarget, u); }
  // Stops the unit's movement, then sets (none: clears) the taunt goal.
  void SetTauntTarget(const Unit& target);
  void SpecialEffectBegin(SpecialSkillEff eff);
  void SpecialEffectEnd(SpecialSkillEff eff);
  void DefendTower(const Unit& attacker, const Unit& tower);
  std::vector<Unit> GetNeighbors() const;
  int32_t GetTargetHatredValue(const Unit&) const { return 0; }
  int32_t GetTargetPorityValue(const Unit&) const { return 0; }
  // Attackers seen within the last `seconds`, oldest first.
  std::vector<Unit> GetRecentAttacker(float seconds) const;

  Unit SkillHitedTarget() const { return Unit(skillHited_.lock()); }
  void SetSkillHitedTarget(const Unit& u) { skillHited_ = u.shared(); }
  Unit SkillHitedYouTarget() const { return Unit(skillHitedYou_.lock()); }
  void SetSkillHitedYouTarget(const Unit& u) { skillHitedYou_ = u.shared(); }
  Unit AttackedYouTarget() const { return Unit(attackedYou_.lock()); }
  void SetAttackedYouTarget(const Unit& u) { attackedYou_ = u.shared(); }
  Unit LastKilledTarget() const { return Unit(lastKilled_.lock()); }
  void SetLastKilledTarget(const Unit& u) { lastKilled_ = u.shared(); }

  static constexpr float mfMaxAttackerKeepTime = 4;

 private:
  struct AttackTime {
    std::weak_ptr<Character::Entity> attacker;
    float time;
  };
  void SetGoal(InputTargetType kind, const Unit& u) {
    if (mTargetingSystem) mTargetingSystem->SetGoalTarget(kind, u);
  }
  void AddTask(const Unit& attacker);

  std::shared_ptr<TargetingSystem> mTargetingSystem;
  std::vector<AttackTime> mattackerTimeMap;
  std::shared_ptr<Tasks::Task> preTask;
  std::weak_ptr<Character::Entity> skillHited_, skillHitedYou_, attackedYou_, lastKilled_;
};

}  // namespace OmbrelClient::AI
