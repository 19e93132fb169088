// The unit's operations over its skills and attack controller (declared with
// the unit in units/Entity.h, defined here beside what they reach): each
// looks its component up and forwards the call, or answers its fallback
// without it.
#include "skills/AttackController.h"
#include "skills/Skill.h"
#include "skills/SkillManager.h"
#include "units/Entity.h"
#include "units/EntityFacadeForUnitComponentManager.h"
#include "units/UnitComponentManager.h"

namespace OmbrelClient::Character {

using Core::Model::SkillInterruptType;
using Unit = engine::Ref<Entity>;

// ---- the skill component

const std::shared_ptr<Skills::SkillManager>& Entity::skillManager() {
  // Without the facade the stored field is returned as it is, possibly null, so the forwarding
  // methods below test the pointer before using it.
  return m_facadeUnitComponentManager ? m_facadeUnitComponentManager->Cache(mSkillManager) : mSkillManager;
}
void Entity::set_skillManager(std::shared_ptr<Skills::SkillManager> value) {
  // Without the facade the value is dropped and the field keeps what it had.
  if (m_facadeUnitComponentManager) m_facadeUnitComponentManager->Assign(mSkillManager, std::move(value));
}

// ---- skills

Entity::SkillPtr Entity::getSkillById(const std::string& skillId) {
  auto* m = skillManager().get();
  return m ? m->getSkillById(skillId) : nullptr;
}
Entity::SkillPtr Entity::getSkillByIndex(int32_t skill_index) {
  auto* m = skillManager().get();
  return m ? m->getSkillByIndex(skill_index) : nullptr;
}
// Null here means that the unit has no skill component, or whatever the manager itself answers for
// the index.
const std::vector<Entity::SkillPtr>* Entity::getSkillsByIndex(int32_t skill_index) {
  auto* m = skillManager().get();
  return m ? m->getSkillsByIndex(skill_index) : nullptr;
}
std::optional<std::string> Entity::getSkillIdByIndex(int32_t skill_index) {
  auto* m = skillManager().get();
  return m ? m->getSkillIdByIndex(skill_index) : std::nullopt;
}
// The fallback is -1 because 0 could be a real index.
int32_t Entity::getSkillIndexById(const std::string& skill_id) {
  auto* m = skillManager().get();
  return m ? m->getSkillIndexById(skill_id) : -1;
}
Entity::SkillPtr Entity::getAttackByIndex(int32_t skill_index) {
  auto* m = skillManager().get();
  return m ? m->getAttackByIndex(skill_index) : nullptr;
}
Entity::SkillPtr Entity::getAttackById(const std::string& attackName) {
  auto* m = skillManager().get();
  return m ? m->getAttackById(attackName) : nullptr;
}
// Skills win over attacks: an id known to both lists gives the skill, and the attack list is asked
// only when the skill lookup finds nothing.
Entity::SkillPtr Entity::getSkillOrAttackById(const std::string& skillName) {
  if (auto s = getSkillById(skillName)) return s;
  return getAttackById(skillName);
}
// Looks among the skills only, so an id that only an attack carries gives 0, as does an unknown
// one.
int32_t Entity::GetSkillLevel(const std::string& skill_id) {
  auto s = getSkillById(skill_id);
  return s ? s->skillLevel : 0;
}
// Returns the address of the manager's own list, not a copy. Callers must test for null and must
// not keep the pointer beyond the manager's life. The three list getters that follow work the same
// way.
const Entity::SkillIds* Entity::GetSkills() {
  auto* m = skillManager().get();
  return m ? &m->ShowSkills() : nullptr;
}
const Entity::SkillIds* Entity::GetUnlockSkills() {
  auto* m = skillManager().get();
  return m ? &m->UnlockSkills() : nullptr;
}
const Entity::SkillIds* Entity::GetInitiativeSkills() {
  auto* m = skillManager().get();
  return m ? &m->InitiativeSkills() : nullptr;
}
const Entity::SkillIds* Entity::GetPassiveSkills() {
  auto* m = skillManager().get();
  return m ? &m->PassiveSkills() : nullptr;
}
int32_t Entity::GetSkillPropority(int32_t skill_index) {
  auto* m = skillManager().get();
  return m ? m->GetSkillPropority(skill_index) : 0;
}
bool Entity::isSkillUnLock(const std::string& skill_id) {
  auto* m = skillManager().get();
  return m && m->isSkillUnLock(skill_id);
}
// The fallback of -1 tells a missing component apart from a cooldown of 0; the public cooldown
// below uses the same value.
float Entity::GetSkillCDTimeInConfig(const std::string& skill_id) {
  auto* m = skillManager().get();
  return m ? m->GetSkillCDTime(skill_id) : -1.0f;
}
float Entity::GetSkillPublicCDTimeInConfig(const std::string& skill_id) {
  auto* m = skillManager().get();
  return m ? m->GetPublicCDTime(skill_id) : -1.0f;
}
// Without the component the replacement is silently skipped, and the caller gets no sign of it.
void Entity::ReplaceSkill(const std::string& sourceId, const std::string& targetId) {
  if (auto* m = skillManager().get()) m->ReplaceSkill(sourceId, targetId);
}
void Entity::ReplaceAttack(const std::string& sourceId, const std::string& targetId) {
  if (auto* m = skillManager().get()) m->ReplaceAttack(sourceId, targetId);
}

// ---- casting

void Entity::ComboAttack(const Unit& target) {
  if (atkController) atkController->ComboAttack(target);
}
// The main cast entry: the other Conjure overloads end here, so the controller sees a skill id, a
// target that may be null and an optional point.
void Entity::Conjure(const std::string& skillId, const Unit& target, std::optional<engine::Vector3> targetPos) {
  if (atkController) atkController->Conjure(skillId, target, targetPos);
}
// Passes an empty target. In HeroAttackController, when the point is missing too, the cast then
// falls back to the unit's attack target.
void Entity::Conjure(const std::string& skillId, std::optional<engine::Vector3> targetPos) {
  Conjure(skillId, Unit(), targetPos);
}
// Turns the index into an id first. An index without an id casts nothing, and neither does a unit
// without the component.
void Entity::Conjure(int32_t index, const Unit& target, std::optional<engine::Vector3> targetPos) {
  if (!skillManager()) return;
  if (auto id = getSkillIdByIndex(index)) Conjure(*id, target, targetPos);
}
void Entity::Conjure(int32_t index, std::optional<engine::Vector3> targetPos) { Conjure(index, Unit(), targetPos); }
// Goes to the controller's forced form, which in HeroAttackController skips the check that the
// unit can cast and the guard against nested requests.
void Entity::Conjure_Force(const std::string& skillId, const Unit& target, std::optional<engine::Vector3> targetPos) {
  if (atkController) atkController->ConjureForce(skillId, target, targetPos);
}
// The point is a plain value here, so the cast has one in every case. With a null target
// HeroAttackController therefore aims at the point and does not fall back to the attack target.
void Entity::Conjure_Force_ForLua(const std::string& skillId, const Unit& target, engine::Vector3 pos) {
  Conjure_Force(skillId, target, pos);
}
void Entity::StopAction(const std::string& skill_id) {
  if (atkController) atkController->Stop(skill_id);
}
// HeroAttackController calls this with Initiative before it starts a new skill, so the call comes
// back to the same controller while a cast request is being handled.
void Entity::InterruptAction(SkillInterruptType type) {
  if (atkController) atkController->Interrupt(type);
}
// A unit without a controller fails the condition, so callers need no separate test for one.
bool Entity::CheckSkillCondition(const std::string& skillId) {
  return atkController && atkController->CheckSkillCondition(skillId);
}
bool Entity::CheckSkillCondition(int32_t skillIndex) {
  return atkController && atkController->CheckSkillCondition(skillIndex);
}
bool Entity::IsAttackCasting() { return atkController && atkController->IsCurAttackCasting(); }
bool Entity::IsSkillCasting() { return atkController && atkController->IsCurSkillCasting(); }
// True while either kind of cast runs, whether a combo attack or a skill.
bool Entity::IsAttacking() { return IsAttackCasting() || IsSkillCasting(); }
// One interruptible cast is enough: the skill is asked only when the attack cannot be interrupted
// by this type.
bool Entity::CanInterrupt(SkillInterruptType type) {
  return atkController && (atkController->CanInterruptAttack(type) || atkController->CanInterruptSkill(type));
}

}  // namespace OmbrelClient::Character
