#pragma once
// AIManager: the unit component that builds and owns one unit's thinking and
// answers the unit's AI operations. Its init picks the unit's behaviour type
// from its tag and side (GetAiType), readies the unit's steering vehicle and
// radar, and makes the sensory memory, the behaviour system (which
// initialises the unit's AI component and its state machine; a unit whose
// model carries no AI component gets the one of its kind: AI_Hero for
// heroes, AI_Boss for bosses, AI_Monster for monsters) and the targeting
// system (MonsterTargetingSystem for BL units, else HeroTargetingSystem).
// From then on the unit thinks at radar rate: each radar tick reaches
// UpdateAI_Targets, which runs one update of the targeting system (memory,
// goals, one state-machine step) while active and AI-controllable.
// It keeps the recent attackers, the records of the last hits and kills
// (held weakly), gives a wounded unit its attacks-you goal for 2 s, calls
// nearby allied monsters of a wounded hero to guard it for 2 s, and takes the
// player's target selection (Battle_Action_SetTarget). Every forwarding
// operation does nothing, or answers none or 0, without a targeting system
// (before init and after exit). Main thread only; nothing is reported.
#include <memory>
#include <string>
#include <vector>

#include "ai/AIBehaviorType.h"
#include "ai/TargetingSystem.h"
#include "core/bus/MobaMessage.h"
#include "engine/base/Ref.h"
#include "units/UnitComponent.h"

namespace OmbrelClient::Tasks {
class Task;
}

namespace OmbrelClient::AI {

class MobaVehicle;

enum class AIStrategyType : int32_t { Attack = 1, Move = 2, Advance = 3 };

class AIManager : public Character::UnitComponent {
 public:
  using Unit = engine::Ref<Character::Entity>;
  using Msg = std::shared_ptr<Message::MobaMessage>;

  void OnInit() override;
  void OnStart() override;
  void OnStop() override;
  void OnWound(const Unit& attacker, float damage) override;
  void OnDeath(const Unit& attacker) override;
  void OnExit() override;

  // The owner's behaviour type: heroes Hero_Pve, "Home" and "Building"
  // Tower, monsters and bosses Monster (Creep on the neutral side); None for
  // any other tag.
  AIBehaviorType GetAiType() const;

  // Starts or stops the AI by its active test, through the behaviour system.
  void UpdateAI_State();
  // The radar's units, while active and the unit can be AI-controlled.
  void UpdateAI_Targets(const std::vector<Unit>& targets);
  // Attack 1, Move 2, Advance 3 are kept as switches and reach the behaviour
  // system (whose switches change nothing); other kinds are ignored.
  void EnableAIStrategy(int type, bool enabled);
  bool autoAttack = true, autoMove = true, autoAdvance = true;
  bool isActive = false;

  const std::shared_ptr<TargetingSystem>& GetTargetingSystem() const { return mTargetingSystem; }
  std::shared_ptr<SensoryMemory> GetSensoryMemory() const;
  std::shared_ptr<BehaviorSystem> GetBehaviorSystem() const;
  // The player's hero not taunted: a live selected target first; else the
  // targeting system's attack target while it lives.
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
  // The units of the radar's last tick.
  std::vector<Unit> GetNeighbors() const;
  int32_t GetTargetHatredValue(const Unit& target) const;
  int32_t GetTargetPorityValue(const Unit& target) const;
  // Attackers still present whose wound is younger than `seconds`, in list order.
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
  void AddHandlers();
  void RemoveHandlers();
  void OnSpawnMsg(const Msg& msg);
  void OnSetTargetMsg(const Msg& msg);
  void AddTask(const Unit& attacker);
  void UpdateGuardTarget(const Unit& attacker);
  // The unit's AI component, added by its kind when the model carries none.
  void EnsureAI(Character::Entity& owner);

  std::shared_ptr<TargetingSystem> mTargetingSystem;
  std::vector<AttackTime> mattackerTimeMap;
  std::shared_ptr<MobaVehicle> mVechile;
  std::shared_ptr<Tasks::Task> preTask;
  // The attacker of the attacks-you routine that has not run its first step
  // yet: a wound by the same attacker before that step changes nothing.
  std::weak_ptr<Character::Entity> preTaskPendingAttacker;
  std::weak_ptr<Character::Entity> skillHited_, skillHitedYou_, attackedYou_, lastKilled_;
};

}  // namespace OmbrelClient::AI
