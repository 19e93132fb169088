/*
 * Holds a state on one target for a time and shows effects meanwhile. The set step raises the
 * state, the start step launches a routine that runs the kind's first step, waits and destroys the
 * action, and the revert step undoes what the set step did. Kinds differ by overriding these hooks
 * and the duration. Set and revert must stay paired, because states are counted and several
 * holders may overlap.
 */
#include "effects/VisualHighEffActions.h"

#include <vector>

#include "actions/ActionManager.h"
#include "config_data/FormulaDataTool.h"
#include "config_data/HighEffectData.h"
#include "config_data/SkillTypes.h"
#include "core/tasks/CoroutineManager.h"
#include "core/text/StringUtils.h"
#include "engine/runtime/WaitInstruction.h"
#include "units/Entity.h"
#include "units/StateType.h"

namespace OmbrelClient::Character {

namespace {
using Core::Model::SkillInterruptType;

// Any one of the three states is enough to refuse; passing the kind's own state as well stops it
// from stacking on itself.
bool Protected(const BaseHighEffAction::Unit& target, StateType own) {
  return target->In(StateType::WuDi) || target->In(own) || target->In(StateType::MoFaMianYi);
}
}  // namespace

// ---- the shared per-target part

VisualSubAction::VisualSubAction() : tasks_(std::make_shared<Tasks::CoroutineManager>()) {}

float VisualSubAction::Duration() const { return data ? data->param1 : 0.0f; }

void VisualSubAction::StartHighEff() {
  tasks_->StartCoroutine(Steps(std::static_pointer_cast<VisualSubAction>(self())), true);
}

// Cancels the pending wait, so a stopped action is not destroyed later by its own routine.
void VisualSubAction::StopHighEff() { tasks_->StopAllCoroutine(); }

void VisualSubAction::LetGo() {
  tasks_->StopAllCoroutine();
  targetUnit = Unit();
  BaseHighEffAction::LetGo();
}

// Weak: the group owns the sub-action, and a stop may end it meanwhile.
engine::Routine VisualSubAction::Steps(std::weak_ptr<VisualSubAction> weak) {
  float wait = 0;
  // The strong pointer lives only inside this block, so the suspended routine does not keep the
  // action alive. If the target is already gone, the wait stays 0 and the action still ends.
  if (auto me = LiveAction(weak); me && me->targetUnit) {
    me->FirstStep();
    wait = me->Duration();
  }
  co_yield engine::WaitForSeconds(wait);
  if (auto me = LiveAction(weak)) me->Destroy();
}

// ---- blinding

bool OccoecatioSubAction::IsInState() const { return !targetUnit || Protected(targetUnit, StateType::ZhiMang); }

void OccoecatioSubAction::SetState() {
  const std::string text = data ? data->strParam1 : std::string();
  const std::vector<engine::Variant> params{engine::Variant(skill_level)};
  // Must be worked out here, since Duration() returns it when the routine starts its wait. The
  // level is the formula's only extra parameter; a formula of "2" gives two seconds.
  exist_time = Core::Model::FormulaDataTool::GetFormulaParam(text, targetUnit, action_unit, &params);
  targetUnit->State(StateType::ZhiMang).Add();
  BaseHighEffAction::SetState();
}

void OccoecatioSubAction::RevertState() {
  // The target may have gone since the set step, which needs no such check because IsInState
  // refuses a missing target.
  if (targetUnit) targetUnit->State(StateType::ZhiMang).Remove();
  BaseHighEffAction::RevertState();
}

// ---- scripted perform

void PlayEffectPerformSubAction::SetState() {
  EnableAction(targetUnit, false, Duration());
  BaseHighEffAction::SetState();
}

void PlayEffectPerformSubAction::RevertState() {
  EnableAction(targetUnit, true, Duration());
  BaseHighEffAction::RevertState();
}

void PlayEffectPerformSubAction::FirstStep() {
  // Iterates over a copy, so starting the actions cannot disturb the loop by changing performIds.
  const auto ids = performIds;
  for (const auto& id : ids) {
    AddAction(ActionManager::PlayAnim(id, targetUnit));
    AddAction(ActionManager::PlayEffect(id, targetUnit, std::nullopt, std::nullopt, true));
  }
}

// ---- last stand

bool HuiGuangFanZhaoSubAction::IsInState() const {
  return !targetUnit || targetUnit->In(StateType::HuiGuangFanZhao);
}

void HuiGuangFanZhaoSubAction::SetState() {
  targetUnit->State(StateType::HuiGuangFanZhao).Add();
  BaseHighEffAction::SetState();
}

void HuiGuangFanZhaoSubAction::RevertState() {
  if (targetUnit) targetUnit->State(StateType::HuiGuangFanZhao).Remove();
  BaseHighEffAction::RevertState();
}

// ---- morph

bool MorphSubAction::IsInState() const { return !targetUnit || Protected(targetUnit, StateType::BianShen); }

void MorphSubAction::SetState() {
  targetUnit->State(StateType::BianShen).Add();
  targetUnit->EnableAllRenders(false);
  BaseHighEffAction::SetState();
}

void MorphSubAction::RevertState() {
  if (targetUnit) {
    targetUnit->EnableAllRenders(true);
    targetUnit->State(StateType::BianShen).Remove();
  }
  BaseHighEffAction::RevertState();
}

void MorphSubAction::FirstStep() {
  targetUnit->InterruptAction(SkillInterruptType::Passive);
  PlayEffects(targetUnit);
  const std::string shape = data ? data->strParam1 : std::string();
  // The shape is optional: an invalid id leaves just the record's own effects.
  if (Utils::StringUtils::CheckValid(shape)) PlayEffects(shape, targetUnit);
}

// ---- invisibility

void InvisibleSubAction::SetState() {
  targetUnit->SetLockCharaEffect(true);
  targetUnit->State(StateType::Invisible).Add();
  targetUnit->ChangeLayer("Invisible");
  BaseHighEffAction::SetState();
}

void InvisibleSubAction::RevertState() {
  // Sub-actions stop first, while the layer and the lock are still in place; then the set step's
  // three changes are undone.
  StopActions();
  if (targetUnit) {
    targetUnit->RevertLayer();
    targetUnit->SetLockCharaEffect(false);
    targetUnit->State(StateType::Invisible).Remove();
  }
  BaseHighEffAction::RevertState();
}

void InvisibleSubAction::StartHighEff() {
  // Without a positive time it lasts until it is destroyed from outside.
  if (Duration() > 0) VisualSubAction::StartHighEff();
}

// ---- screen effect

void ScreenEffectAction::OnPlay() {
  BaseHighEffAction::OnPlay();
  Destroy();
}

}  // namespace OmbrelClient::Character
