/*
 * Starts a perform for each valid start action and adopts them, so that their damage reports come
 * back here. A counter over those reports picks which hit effect and which buff the damaged units
 * get.
 */
#include "skills/RenWuAction.h"

#include "actions/ActionManager.h"
#include "actions/BasePerformAction.h"
#include "config_data/SkillData.h"
#include "config_data/SkillDataPool.h"
#include "core/text/StringUtils.h"
#include "skills/HeroSkillReactions.h"
#include "units/Entity.h"

namespace OmbrelClient::Skills {

using Character::ActionManager;
using Core::Model::SkillPhrase;

void RenWuAction::OnPlay() {
  BaseSkillAction::OnPlay();
  doAction();
}

void RenWuAction::doAction() {
  // Playing again starts the sequence from the first entry.
  hitIndex = 0;
  if (!skillData || !skillData->start_actions) return;
  // A copy, so the loop does not depend on the record's list while performs are being started.
  const std::vector<std::string> ids = *skillData->start_actions;
  for (const auto& id : ids) {
    if (!Utils::StringUtils::CheckValid(id)) continue;
    auto perform = ActionManager::PlayPerform(skillKey, id, action_unit, targetEntity, targetPosition, true);
    AdoptPerform(std::dynamic_pointer_cast<Character::BasePerformAction>(perform));
  }
}

void RenWuAction::OnSkillDamage(const std::shared_ptr<BaseSkillAction>& action,
                                const Character::EntityListRef& targets) {
  // Making the hit may end this action; a hit is then not added to it.
  if (auto hit = ActionManager::HitSkill(ReportingKey(*this, action), action_unit, targets, true);
      hit && !isDestroyed())
    AddAction(hit);
  const auto record = ::SkillDataPool::Instance()->GetData(skillKey);
  // The entry at hitIndex of a phase list, when it is there and valid.
  auto nth = [this](const Core::Model::TextList& list) -> std::string {
    // With two entries, reports 0 and 1 find theirs and report 2 gets none. An invalid entry still
    // uses up its turn, so later ones do not move forward.
    if (!list || hitIndex < 0 || static_cast<size_t>(hitIndex) >= list->size()) return "";
    const std::string& id = (*list)[static_cast<size_t>(hitIndex)];
    return Utils::StringUtils::CheckValid(id) ? id : "";
  };
  if (record && targets) {
    // Copied because effects and buffs act on the units while the loops run; life is tested again
    // for each unit for the same reason.
    const Character::EntityList units = *targets;
    if (const std::string higheff = nth(record->GetHighEffects(SkillPhrase::Hit)); !higheff.empty())
      for (const auto& t : units)
        if (t && t->isLive()) AddUnitHighEffect(t, higheff, record->skill_level, action_unit, targetPosition);
    if (const std::string buff = nth(record->GetBuffs(SkillPhrase::Hit)); !buff.empty())
      for (const auto& t : units)
        if (t && t->isLive()) ActionManager::AddBuff(buff, record->skill_level, t, action_unit, true);
  }
  BaseSkillAction::OnSkillDamage(action, targets);
  // Raised last, so handlers run by the callback still see the index of the current hit.
  ++hitIndex;
}

void RenWuAction::OnSkillEnd(const std::shared_ptr<BaseSkillAction>& action) {
  EndReaction(*this, ReportingKey(*this, action));
  BaseSkillAction::OnSkillEnd(action);
}

}  // namespace OmbrelClient::Skills
