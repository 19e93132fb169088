/*
 * Supplies the shared part of an attack controller. Attack and cast requests throw until a
 * subclass overrides them, Stop and Interrupt are sent out as entity messages under the owner's
 * id, and the queries ask the current attack or skill.
 */
#include "skills/AttackController.h"

#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "engine/base/Exceptions.h"
#include "skills/Skill.h"
#include "units/Entity.h"

namespace OmbrelClient::Skills {

using Message::EntityMessageManager;
using Message::EntityMessageType;

namespace {
// The requests belong to a kind of controller.
[[noreturn]] void NotImplemented() { throw engine::NotImplementedException(); }
}  // namespace

void AttackController::ComboAttack(const Unit&) { NotImplemented(); }
void AttackController::Conjure(const std::string&, const Unit&, std::optional<engine::Vector3>) {
  NotImplemented();
}
void AttackController::ConjureForce(const std::string&, const Unit&, std::optional<engine::Vector3>) {
  NotImplemented();
}
// No return value is needed, since the helper is marked noreturn and leaves by exception.
bool AttackController::CheckSkillCondition(const std::string&) { NotImplemented(); }
bool AttackController::CheckSkillCondition(int32_t) { NotImplemented(); }

// Only sends the request and leaves mCurAttack and mCurSkill untouched. Without an owner the
// message goes out under id 0.
void AttackController::Stop(const std::string& skill_id) {
  auto owner = self();
  EntityMessageManager::SendMsg(static_cast<int32_t>(EntityMessageType::Entity_Control_End_Skill),
                                owner ? owner->unique_id : 0, engine::Variant(skill_id));
}

void AttackController::Interrupt(SkillInterruptType type) {
  auto owner = self();
  // The type travels as a plain int32_t, so a receiver has to convert it back to
  // SkillInterruptType.
  EntityMessageManager::SendMsg(static_cast<int32_t>(EntityMessageType::Entity_Control_Interrupt_Skill),
                                owner ? owner->unique_id : 0, engine::Variant(static_cast<int32_t>(type)));
}

// False means either that there is no current attack or that it is not casting; the three queries
// below treat a missing object the same way.
bool AttackController::IsCurAttackCasting() const { return mCurAttack && mCurAttack->IsCastting(); }
bool AttackController::IsCurSkillCasting() const { return mCurSkill && mCurSkill->IsCastting(); }
bool AttackController::CanInterruptAttack(SkillInterruptType type) const {
  return mCurAttack && mCurAttack->CanInterrupt(type);
}
bool AttackController::CanInterruptSkill(SkillInterruptType type) const {
  return mCurSkill && mCurSkill->CanInterrupt(type);
}

}  // namespace OmbrelClient::Skills
