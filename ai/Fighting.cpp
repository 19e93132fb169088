/*
 * Paces a unit's attacks and decides when the fight ends. Action either strikes or hands a skill
 * to UseSkill, which may raise isWarningOpen instead of casting. The machine calls CheckTransition
 * after Action in the same step, so the flag leads straight to the Warning state.
 */
#include "ai/Fighting.h"

#include "ai/AI.h"
#include "ai/Warning.h"
#include "config_data/ConfigRow.h"
#include "config_data/SkillData.h"
#include "config_data/SkillTypes.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "skills/Skill.h"
#include "units/Entity.h"

namespace OmbrelClient::AI {

using Core::Model::SkillTargetCamp;

Fighting::Fighting(AI& owner) : State(owner, AIStateType::Fighting) {
  moving_time = MAX_MOVING_TIME;
  moving_interval_time = MOVING_INTERVAL_TIME;
  ai->thinkTime = 0;
  waitTime = ai->thinkTime;
  skill_wait_time = SKILL_WAIT_TIME;
}

void Fighting::Action() {
  auto u = ai_character();
  // The order matters: a navigation target is assigned only once an attack target is known to
  // exist.
  if (!u || !u->CanAction() || !ai->CheckAttackTargetExisted() || !ai->AssignNavTarget()) return;
  waitTime += engine::Time::deltaTime();
  // Counts steps, not seconds. From 1, the first step gives 0 and strikes; the second gives -1 and
  // may cast, which sets it back to 1.
  skill_wait_time -= 1;
  if (waitTime < ai->thinkTime) return;
  auto c = ai->GetRandomSkill();
  if (skill_wait_time < 0 && c) {
    UseSkill(*c);
  } else {
    waitTime = 0;
    u->ComboAttack(Unit());
  }
}

void Fighting::UseSkill(const SkillContainer& c) {
  auto u = ai_character();
  waitTime = 0;
  skill_wait_time = SKILL_WAIT_TIME;
  if (u->isBLBosses() && CheckSkillWarning(c.skillId)) {
    SetWarning(c.skillId);
    isWarningOpen = true;
    return;
  }
  auto skill = u->getSkillById(c.skillId);
  auto data = skill ? skill->data() : nullptr;
  // A skill without data counts as None and so is aimed at the attack target.
  const auto camp = data ? static_cast<SkillTargetCamp>(data->targetCamp) : SkillTargetCamp::None;
  if (camp == SkillTargetCamp::Self || camp == SkillTargetCamp::Partener) {
    // The target is the one chosen with the skill, but the cast point is the caster's own
    // position.
    u->Conjure(c.skillId, c.skillTarget, u->transform()->position());
    return;
  }
  auto target = ai->AttackTarget();
  if (target) u->Conjure(c.skillId, target, target->transform()->position());
}

AIStateType Fighting::CheckTransition() {
  if (isWarningOpen) {
    // Cleared as it is read, so one warning causes one transition. It is tested first, so losing
    // the target does not cancel the warning.
    isWarningOpen = false;
    return AIStateType::Warning;
  }
  if (ai->AutoAttack && ai->CheckAttackTargetExisted()) {
    if (ai->CheckAttackTargetReached()) {
      if (auto u = ai_character())
        Message::EntityMessageManager::SendMsg(Message::EntityMessageType::Entity_Combating, u->unique_id, {});
      return AIStateType::Fighting;
    }
    isMoving = false;
    if (ai->CheckAttackTargetFlee()) return AIStateType::Pursue;
    NortifyCombatEnd(type);
    return AIStateType::Wait;
  }
  isMoving = false;
  NortifyCombatEnd(type);
  return ai->CheckHosterReached() ? AIStateType::Wait : AIStateType::Follow;
}

void Fighting::SetWarning(const std::string& skillId) {
  if (!ai->fsm) return;
  if (auto* w = dynamic_cast<Warning*>(ai->fsm->getStateObj(AIStateType::Warning))) w->SetSkillId(skillId);
}

bool Fighting::CheckSkillWarning(const std::string& skillId) {
  auto row = Core::Model::ConfigRow::Find("SysSkillMainVo", skillId);
  // A missing row or a value that is not a number means no warning.
  return row && row.Get("warning_type").isNumber() && row.Int("warning_type") > 0;
}

}  // namespace OmbrelClient::AI
