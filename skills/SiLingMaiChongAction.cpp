/*
 * Splits one cast into a separate sub-cast for each target and gathers their hit and end reports
 * back here. The sub-casts are held as child actions, and their reports arrive through handlers
 * bound to the two overrides below.
 */
#include "skills/SiLingMaiChongAction.h"

#include "actions/ActionManager.h"
#include "config_data/SkillData.h"
#include "skills/HeroSkillReactions.h"
#include "skills/Skill.h"
#include "units/Entity.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Skills {

using Character::ActionManager;
using Character::BaseSkillAction;

void SiLingMaiChongAction::OnPlay() {
  BaseSkillAction::OnPlay();
  doAction();
}

void SiLingMaiChongAction::doAction() {
  const auto caster = action_unit;
  const std::vector<std::shared_ptr<Skill>>* slot =
      caster && skillData ? caster->getSkillsByIndex(skillData->skill_index) : nullptr;
  // Indexes 1 and 2 are read below, so a slot of two skills is refused and three is the smallest
  // size accepted.
  if (!slot || slot->size() <= 2 || !targetEntity) {
    Destroy();
    return;
  }
  // Copies keep the loop valid if starting a sub-skill changes the slot or the target list.
  const std::vector<std::shared_ptr<Skill>> skills = *slot;
  const Character::EntityList targets = *targetEntity;
  auto me = std::static_pointer_cast<BaseSkillAction>(self());
  for (const auto& target : targets) {
    // A sub-skill started in an earlier pass may have brought this action down; nothing more is
    // started then.
    if (isDestroyed()) return;
    auto one = std::make_shared<Character::EntityList>(Character::EntityList{target});
    const auto& chosen = Character::TeamManager::CanAttack(caster, target) ? skills[1] : skills[2];
    if (!chosen) continue;
    auto sub = std::dynamic_pointer_cast<BaseSkillAction>(
        ActionManager::StartSkill(chosen->skillKey(), caster, one, targetPosition, true));
    // A start that yields no skill action skips this target only.
    if (!sub) continue;
    sub->OnSkillDamageCallback.Add(SkillDamageCallback::Handler::bind<&BaseSkillAction::OnSkillDamage>(me));
    sub->OnSkillEndCallback.Add(
        Character::ActionCallback<const std::shared_ptr<BaseSkillAction>&>::Handler::bind<
            &BaseSkillAction::OnSkillEnd>(me));
    AddAction(sub);
  }
}

void SiLingMaiChongAction::OnSkillDamage(const std::shared_ptr<BaseSkillAction>& action,
                                         const Character::EntityListRef& targets) {
  BaseSkillAction::OnSkillDamage(action, targets);
  HitReaction(*this, ReportingKey(*this, action), targets);
}

void SiLingMaiChongAction::OnSkillEnd(const std::shared_ptr<BaseSkillAction>& action) {
  EndReaction(*this, ReportingKey(*this, action));
  BaseSkillAction::OnSkillEnd(action);
}

}  // namespace OmbrelClient::Skills
