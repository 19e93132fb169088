/*
 * Fills in the steps in which these kinds differ from the template. The record's strParam1 serves
 * as a buff id, a high effect id or a skill id, depending on the kind.
 */
#include "effects/SimpleHighEffActions.h"

#include "config_data/HighEffectData.h"
#include "core/text/StringUtils.h"
#include "effects/BuffManager.h"
#include "effects/HighEffManager.h"
#include "engine/runtime/WaitInstruction.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

void AttachBuffAction::doStartHighEffect_Special() {
  if (!data || !targetList || !Utils::StringUtils::CheckValid(data->strParam1)) return;
  // The id and the list are copied first, so the loop does not depend on members that change while
  // buffs are added.
  const std::string buff_id = data->strParam1;
  const auto targets = *targetList;
  for (const auto& target : targets)
    if (target)
      if (auto buffs = BuffManager::Of(target)) buffs->AddBuff_Action(buff_id, skill_level, action_unit);
}

void DestroyHighEffAction::doStartHighEffect_Special() {
  if (!data || !targetList) return;
  const std::string id = data->strParam1;
  // A copy again, as removing an effect could alter the list being walked.
  const auto targets = *targetList;
  for (const auto& target : targets)
    if (target)
      if (auto m = HighEffManager::Of(target)) m->RemoveHighEffect_Action(id);
}

void AddStateEffectAction::StartHighEff() { Destroy(); }

void DoSkillEffAgainAction::StartHighEff() {
  mCoroutineManager()->StartCoroutine([]() -> engine::Routine { co_return; }(), true);
}

void DoSkillEffAgainAction::StopHighEff() { mCoroutineManager()->StopAllCoroutine(); }

void DoSkillEffAgainAction::LetGo() {
  targetUnit = Unit();
  BaseHighEffAction::LetGo();
}

void ConjureSkillAction::doStartHighEffect_Special() {
  // The empty check guards front(). With targets 2 and 3, only 2 is cast at.
  if (!IsMasterAction() || !action_unit || !data || !targetList || targetList->empty()) return;
  action_unit->Conjure(data->strParam1, targetList->front(), std::nullopt);
}

}  // namespace OmbrelClient::Character
