#pragma once
// AIManager: the unit component through which units reach their AI. It keeps
// the stored targets (last hit, hitting, attacking and killed units, held
// weakly) and the strategy switches; the targeting and behaviour systems that
// re-evaluate the AI state come with the AI subsystem, and until a unit has
// them UpdateAI_State has nothing to re-evaluate. Main thread only.
#include <memory>

#include "engine/base/Ref.h"
#include "units/UnitComponent.h"

namespace OmbrelClient::AI {

class AIManager : public Character::UnitComponent {
 public:
  using Unit = engine::Ref<Character::Entity>;

  // Re-evaluates the AI state through the behaviour system, when there is one.
  void UpdateAI_State();
  // Attack 1, Move 2, Advance 3; other types change nothing.
  void EnableAIStrategy(int type, bool enabled);
  bool autoAttack = true, autoMove = true, autoAdvance = true;

  // The attack target the AI has chosen (set by its targeting), while alive.
  Unit GetAttackTarget() const;
  void SetAttackTarget(const Unit& u) { attackTarget_ = u.shared(); }

  Unit SkillHitedTarget() const { return Unit(skillHited_.lock()); }
  void SetSkillHitedTarget(const Unit& u) { skillHited_ = u.shared(); }
  Unit SkillHitedYouTarget() const { return Unit(skillHitedYou_.lock()); }
  void SetSkillHitedYouTarget(const Unit& u) { skillHitedYou_ = u.shared(); }
  Unit AttackedYouTarget() const { return Unit(attackedYou_.lock()); }
  void SetAttackedYouTarget(const Unit& u) { attackedYou_ = u.shared(); }
  Unit LastKilledTarget() const { return Unit(lastKilled_.lock()); }
  void SetLastKilledTarget(const Unit& u) { lastKilled_ = u.shared(); }

 private:
  std::weak_ptr<Character::Entity> attackTarget_, skillHited_, skillHitedYou_, attackedYou_, lastKilled_;
};

}  // namespace OmbrelClient::AI
