#include "skills/JianRengFengBaoAction.h"

#include "actions/ActionManager.h"
#include "actions/BasePerformAction.h"
#include "config_data/SkillData.h"
#include "core/tasks/CoroutineManager.h"
#include "engine/runtime/WaitInstruction.h"
#include "skills/HeroSkillReactions.h"
#include "units/Entity.h"
#include "units/EntityFacadeForAnimController.h"
#include "units/StateType.h"

namespace OmbrelClient::Skills {

using Character::ActionManager;
using Character::StateType;

namespace {
engine::Routine UnlockMovement(std::weak_ptr<Character::BaseAction> weak) {
  co_yield engine::WaitForSeconds(0.5f);
  auto a = std::static_pointer_cast<JianRengFengBaoAction>(Character::LiveAction(weak));
  if (!a || !a->action_unit) co_return;
  a->action_unit->SetLockAnimState(true);
  a->action_unit->SetCanMove(true);
}
}  // namespace

void JianRengFengBaoAction::OnPlay() {
  BaseSkillAction::OnPlay();
  doAction();
}

void JianRengFengBaoAction::doAction() {
  const auto caster = action_unit;
  if (isActive && caster) {
    caster->SetCanMove(false);
    caster->SetCanAttack(false);
    caster->SetCanAIControl(false);
    caster->SetForceClickGroundState(true);
    caster->ChangeLayer("ChongZhuang");
    if (!held_) caster->State(StateType::MoFaMianYi).Add();
    held_ = true;
    if (skillData && skillData->start_actions && !skillData->start_actions->empty()) {
      auto perform = ActionManager::PlayPerform(skillKey, skillData->start_actions->front(), caster, nullptr,
                                                std::nullopt, true);
      mStartPerform = perform;
      AdoptPerform(std::dynamic_pointer_cast<Character::BasePerformAction>(perform));
    }
  }
  if (isDestroyed()) return;
  if (actionTask) actionTask->Stop();
  actionTask = mCoroutineManager()->StartCoroutine(UnlockMovement(weak_from_this()), true);
}

void JianRengFengBaoAction::OnSkillDamage(const std::shared_ptr<BaseSkillAction>& action,
                                          const Character::EntityListRef& targets) {
  HitReaction(*this, ReportingKey(*this, action), targets);
  BaseSkillAction::OnSkillDamage(action, targets);
}

void JianRengFengBaoAction::OnSkillEnd(const std::shared_ptr<BaseSkillAction>& action) {
  // Destroying the start perform in the storm end reports its damage end
  // again: that is not a second skill end.
  if (ending_) return;
  EndReaction(*this, ReportingKey(*this, action));
  BaseSkillAction::OnSkillEnd(action);
  // During the teardown the destroy hook has already ended the storm; a last
  // perform would belong to nothing.
  if (!isDestroyed()) doLastPerform(true);
}

void JianRengFengBaoAction::doLastPerform(bool isAction) {
  // The subs leave the list before they are destroyed, so that their ends do
  // not end this action before the last perform is held.
  const auto subs = mActions;
  for (const auto& sub : subs) RemoveAction(sub);
  ending_ = true;
  for (const auto& sub : subs)
    if (sub && !sub->IsAutoDestroy()) sub->Destroy();
  ending_ = false;
  mStartPerform.reset();
  const auto caster = action_unit;
  if (isAction && skillData && skillData->start_actions && skillData->start_actions->size() >= 2)
    AddAction(ActionManager::PlayPerformMustntLive(skillKey, (*skillData->start_actions)[1], caster, nullptr,
                                                   std::nullopt, true, nullptr));
  if (!caster) return;
  caster->SetLockAnimState(false);
  caster->SetCanMove(true);
  caster->RevertLayer();
  caster->SetCanAttack(true);
  caster->SetCanAIControl(true);
  caster->SetForceClickGroundState(false);
  if (const auto& anim = caster->FacadeAnimController()) anim->ResetAnimState();
  // Counted once per storm: a second storm end must not take another
  // source's count.
  if (held_) caster->State(StateType::MoFaMianYi).Remove();
  held_ = false;
  caster->StopMove();
}

void JianRengFengBaoAction::OnDestroy() {
  BaseSkillAction::OnDestroy();
  doLastPerform(false);
  isActive = false;
  if (action_unit && !action_unit->isLive())
    if (const auto& anim = action_unit->FacadeAnimController()) anim->ForceDeath();
}

void JianRengFengBaoAction::LetGo() {
  mStartPerform.reset();
  actionTask.reset();
  BaseSkillAction::LetGo();
}

}  // namespace OmbrelClient::Skills
