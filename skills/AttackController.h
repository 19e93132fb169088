#pragma once
// AttackController: the unit component that carries a unit's attack and cast
// requests to its skills. Stop sends Entity_Control_End_Skill (the skill id,
// "" for every skill) and Interrupt sends Entity_Control_Interrupt_Skill (the
// SkillInterruptType) for the unit on the unit bus; the unit's casting skills
// act on them one bus pass later. It remembers the last attack and skill it
// started and answers whether they are casting or may be interrupted (false
// when there is none). The attack and cast requests and the condition checks
// belong to a kind of controller (HeroAttackController); this base throws
// engine::NotImplementedException for them. Main thread only; nothing else
// is thrown.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "config_data/SkillTypes.h"
#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"
#include "units/UnitComponent.h"

namespace OmbrelClient::Skills {

class Skill;

class AttackController : public Character::UnitComponent {
 public:
  using Unit = engine::Ref<Character::Entity>;
  using SkillInterruptType = Core::Model::SkillInterruptType;
  using UnitComponent::UnitComponent;

  const std::shared_ptr<Skill>& CurAttack() const { return mCurAttack; }
  const std::shared_ptr<Skill>& CurSkill() const { return mCurSkill; }

  virtual void ComboAttack(const Unit& target);
  virtual void Conjure(const std::string& skillId, const Unit& target, std::optional<engine::Vector3> targetPos);
  virtual void ConjureForce(const std::string& skillId, const Unit& target, std::optional<engine::Vector3> targetPos);
  virtual bool CheckSkillCondition(const std::string& skillId);
  virtual bool CheckSkillCondition(int32_t skillIndex);

  void Stop(const std::string& skill_id);
  void Interrupt(SkillInterruptType type);
  bool IsCurAttackCasting() const;
  bool IsCurSkillCasting() const;
  bool CanInterruptAttack(SkillInterruptType type) const;
  bool CanInterruptSkill(SkillInterruptType type) const;

  // Stopping the unit ends every skill it casts.
  void OnStop() override { Stop(""); }

 protected:
  std::shared_ptr<Skill> mCurAttack, mCurSkill;
};

}  // namespace OmbrelClient::Skills
