/*
 * Turns attack and cast requests into started actions on the owning unit. Combo requests walk the
 * attack slots through combo_index, which moves on only after a successful start, while cast
 * requests look a skill up by id. Two flags keep a request from being handled inside another of
 * its kind.
 */
#include "skills/HeroAttackController.h"

#include "core/log/ClientLogger.h"
#include "skills/Skill.h"
#include "units/Entity.h"

namespace OmbrelClient::Skills {

void HeroAttackController::OnInit() {
  if (auto owner = self()) max_combo_index = static_cast<int32_t>(owner->attacks.size());
}

void HeroAttackController::ComboAttack(const Unit& target) {
  auto owner = self();
  if (!owner || !owner->CanAttack() || isComboAttack) return;
  isComboAttack = true;
  ComboStep(target);
  isComboAttack = false;
}

void HeroAttackController::ComboStep(const Unit& target) {
  auto owner = self();
  auto attack = owner->getAttackByIndex(combo_index);
  // A slot without an attack (an empty entry of the attack array) is passed
  // over to the next filled one, so the combo never sticks on it.
  for (int32_t step = 1; !attack && step < max_combo_index; ++step) {
    // Wraps around: from slot 2 of 3 the search tries 0, then 1.
    const int32_t next = (combo_index + step) % max_combo_index;
    if ((attack = owner->getAttackByIndex(next))) combo_index = next;
  }
  if (!attack) {
    ClientLogger::Error("attack is not exist ! index = " + std::to_string(combo_index));
    return;
  }
  attack->set_attackTarget(target ? target : owner->GetAttackTarget());
  // A failed start leaves combo_index alone, so the next request tries the same slot.
  if (!attack->StartAction()) return;
  mCurAttack = attack;
  ++combo_index;
  if (combo_index >= max_combo_index) combo_index = 0;
}

void HeroAttackController::Conjure(const std::string& skillId, const Unit& target,
                                   std::optional<engine::Vector3> targetPos) {
  if (isConjure) return;
  isConjure = true;
  if (auto owner = self(); owner && owner->CanSkill()) CastStep(skillId, target, targetPos);
  isConjure = false;
}

void HeroAttackController::ConjureForce(const std::string& skillId, const Unit& target,
                                        std::optional<engine::Vector3> targetPos) {
  CastStep(skillId, target, targetPos);
}

void HeroAttackController::CastStep(const std::string& skillId, const Unit& target,
                                    std::optional<engine::Vector3> targetPos) {
  auto owner = self();
  if (!owner) return;
  // Runs before the lookup, so a request with an unknown id also interrupts.
  owner->InterruptAction(SkillInterruptType::Initiative);
  auto skill = owner->getSkillById(skillId);
  if (!skill) {
    ClientLogger::Error("skill is not exist ! skillId = " + skillId);
    return;
  }
  // The attack target is used only when both target and point are missing; a point alone leaves
  // the target null.
  skill->set_attackTarget(!target && !targetPos ? owner->GetAttackTarget() : target);
  skill->attackPosition = targetPos;
  if (skill->StartAction()) mCurSkill = skill;
}

}  // namespace OmbrelClient::Skills
