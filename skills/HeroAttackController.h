#pragma once
// HeroAttackController: the attack controller of heroes and monsters. A combo
// request (while the unit can attack) starts the attack of the current combo
// slot at the given target, else the unit's attack target, and moves the
// combo on over the unit's attack count on success; a slot without an
// attack is passed over to the next filled one. A cast request (while
// the unit can cast, and not while another cast request is handled; the
// forced form skips both) first interrupts the current cast with Initiative,
// then starts the unit's skill of that id at the target and point (neither:
// the unit's attack target). Successes become CurAttack / CurSkill; a missing
// attack or skill is logged and the request dropped. Main thread only.
#include <cstdint>

#include "skills/AttackController.h"

namespace OmbrelClient::Skills {

class HeroAttackController : public AttackController {
 public:
  int32_t combo_index = 0;
  bool isComboAttack = false;
  int32_t max_combo_index = 3;
  bool isConjure = false;

  // The combo runs over every entry of the unit's attack array.
  void OnInit() override;
  void ComboAttack(const Unit& target) override;
  void Conjure(const std::string& skillId, const Unit& target, std::optional<engine::Vector3> targetPos) override;
  void ConjureForce(const std::string& skillId, const Unit& target, std::optional<engine::Vector3> targetPos) override;

 private:
  void ComboStep(const Unit& target);
  void CastStep(const std::string& skillId, const Unit& target, std::optional<engine::Vector3> targetPos);
};

}  // namespace OmbrelClient::Skills
