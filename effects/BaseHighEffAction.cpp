/*
 * Runs a high effect from acceptance to reversal. OnPlay loads the record, and an accepted play
 * sets the state, runs the start steps and sends the start notice; OnStop undoes this only when
 * accepted_ says there is something to undo. The start steps read targetList and the loaded record
 * and do nothing when what they need is absent. The perform and effect helpers hand what they play
 * to AddAction, which ties it to this action's life.
 */
#include "effects/BaseHighEffAction.h"

#include "actions/ActionManager.h"
#include "config_data/HighEffectData.h"
#include "config_data/HighEffectDataMgr.h"
#include "config_data/SkillTypes.h"
#include "core/text/StringUtils.h"
#include "effects/HighEffManager.h"
#include "units/DataChangeManager.h"
#include "units/Entity.h"
#include "units/StateType.h"

namespace OmbrelClient::Character {

namespace {
constexpr int32_t kJumpFontWuDi = 118;  // the immune text
bool Valid(const std::string& id) { return Utils::StringUtils::CheckValid(id); }
}  // namespace

// ---- lifecycle

void BaseHighEffAction::OnPlay() {
  CompositeAction::OnPlay();
  data = Core::Model::HighEffectDataMgr::Instance()->GetVo(higheffId, skill_level);
  // Without a record the action has no performs and no auto-destroy, yet it may still be accepted
  // and set its state.
  performIds = data && data->performIds ? *data->performIds : std::vector<std::string>{};
  set_IsAutoDestroy(data && data->isAutoDestroy);
  accepted_ = false;
  if (!IsInState() && CheckCondition()) {
    // Set before the steps run, so a stop caused by one of them still reverts the state.
    accepted_ = true;
    SetState();
    StartHighEff();
    SendStart();
  }
}

void BaseHighEffAction::OnStop() {
  CompositeAction::OnStop();
  // A refused action took nothing, so its stop gives nothing back.
  if (!accepted_) return;
  // Cleared before the reverting, so a second or nested stop finds nothing to undo and a counted
  // state is lowered once.
  accepted_ = false;
  StopHighEff();
  RevertState();
  SendEnd();
}

void BaseHighEffAction::LetGo() {
  targetList.reset();
  CompositeAction::LetGo();
}

// ---- start steps

void BaseHighEffAction::StartHighEff() {
  doStartHighEffect_Damage();
  doStartHighEffect_Perform();
  doStartHighEffect_AttachHighEffect();
  doStartHighEffect_AttachBuff();
  doStartHighEffect_Special();
}

void BaseHighEffAction::doStartHighEffect_Damage() {
  if (!targetList || !data || !data->damage_ids) return;
  const auto targets = *targetList;  // a data change may change the caller's list
  for (const auto& target : targets) {
    if (!target) continue;
    auto change = target->dataChange();
    // The data change is tested first because isWudi shows the immune text: a target that cannot
    // take changes shows none.
    if (!change || isWudi(target)) continue;
    change->doBuffWoundAction(data->damage_ids, data->skill_level, action_unit, false);
  }
}

void BaseHighEffAction::doStartHighEffect_Perform() {
  if (!targetList) return;
  const auto targets = *targetList;
  for (const auto& target : targets)
    if (target) PlayPerform(target);
}

void BaseHighEffAction::doStartHighEffect_AttachHighEffect() {
  if (!targetList || !data || !data->attachHighEffs) return;
  const auto ids = *data->attachHighEffs;
  // Both lists are copied, so attaching an effect may change the originals. With ids A, B and
  // targets 1, 2 the order is A1, A2, B1, B2.
  const auto targets = *targetList;
  for (const auto& id : ids) {
    if (!Valid(id)) continue;
    for (const auto& target : targets)
      if (target)
        if (auto m = HighEffManager::Of(target)) m->AddHighEffect_PreHandler(id, skill_level, action_unit);
  }
}

void BaseHighEffAction::doStartHighEffect_AttachBuff() {
  if (!targetList || !data || !data->attachBuffs) return;
  const auto ids = *data->attachBuffs;
  const auto targets = *targetList;
  for (const auto& id : ids) {
    if (!Valid(id)) continue;
    for (const auto& target : targets)
      if (target && target->isLive()) ActionManager::AddBuff(id, skill_level, target, action_unit, true);
  }
}

// ---- helpers

void BaseHighEffAction::PlayPerform(const Unit& target) {
  const auto ids = performIds;
  for (const auto& id : ids) AddAction(ActionManager::PlayPerform(SkillDataKey(""), id, target, nullptr,
                                                                   std::nullopt, true));
}

void BaseHighEffAction::PlayPerform(const std::string& performid, const Unit& actionUnit,
                                    const EntityListRef& targets) {
  AddAction(ActionManager::PlayPerform(SkillDataKey(""), performid, actionUnit, targets, std::nullopt, true));
}

void BaseHighEffAction::PlayEffects(const Unit& target) {
  const auto ids = performIds;
  for (const auto& id : ids) AddAction(ActionManager::PlayEffect(id, target, std::nullopt, std::nullopt, true));
}

void BaseHighEffAction::PlayEffects(const std::string& performid, const Unit& target) {
  AddAction(ActionManager::PlayEffect(performid, target, std::nullopt, std::nullopt, true));
}

void BaseHighEffAction::EnableAction(const Unit& target, bool enable, float cool) {
  if (!target) return;
  // Only a lock sets cooldowns and interrupts. An unlock ignores cool and leaves running cooldowns
  // as they are.
  if (!enable) {
    target->SetWaitCool(cool, false);
    target->SetSkillCool(cool, false);
    target->SetActionCool(cool, false);
    target->SetAICool(cool, false);
    target->InterruptAction(Core::Model::SkillInterruptType::Passive);
  }
  target->StopMove();
  target->SetCanAIControl(enable);
  target->SetCanMove(enable);
  target->SetCanEnableActionHighEff(enable);
}

bool BaseHighEffAction::IsTargetUnitValid(const Unit& target) { return ActionManager::IsTargetUnitValid(target); }

// Each call that returns true shows the text again, so ask once per target and change.
bool BaseHighEffAction::isWudi(const Unit& target) {
  if (!target || !target->In(StateType::WuDi)) return false;
  target->jumpFont(kJumpFontWuDi, 0, Unit(), false);
  return true;
}

}  // namespace OmbrelClient::Character
