/*
 * Turns the notices of adopted performs into skill notices and hands out the effects and buffs a
 * skill record lists. A perform's damage runs through OnDamage to OnSkillDamage, and its end
 * through OnDamageEnd to OnSkillEnd; these virtual steps can be replaced ahead of the callbacks.
 * The phase's own end takes the same route as a perform's. skillKey must be set before Play, which
 * looks up the record.
 */
#include "actions/BaseSkillAction.h"

#include "actions/ActionManager.h"
#include "actions/BasePerformAction.h"
#include "config_data/SkillData.h"
#include "config_data/SkillDataPool.h"
#include "core/startup/Main.h"
#include "core/text/StringUtils.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

using ::SkillDataPool;
using Core::Model::SkillPhrase;

bool BaseSkillAction::useCollider() const { return UsesDamageCollider(*this, skillData.get(), data.get()); }

void BaseSkillAction::OnDamage(const std::shared_ptr<BaseAction>&, const EntityListRef& targets) {
  OnSkillDamage(skillSelf(), targets);
}

void BaseSkillAction::OnDamageEnd(const std::shared_ptr<BaseAction>&) { OnSkillEnd(skillSelf()); }

void BaseSkillAction::OnSkillDamage(const std::shared_ptr<BaseSkillAction>& action, const EntityListRef& targets) {
  OnSkillDamageCallback.Invoke(action, targets);
}

// The argument is ignored: handlers are given this phase, while OnSkillDamage passes on the action
// it received.
void BaseSkillAction::OnSkillEnd(const std::shared_ptr<BaseSkillAction>&) { OnSkillEndCallback.Invoke(skillSelf()); }

void BaseSkillAction::AdoptPerform(const std::shared_ptr<BasePerformAction>& perform) {
  if (!perform) return;
  auto me = skillSelf();
  perform->OnDamageCallback.Add(BasePerformAction::DamageCallback::Handler::bind<&BaseSkillAction::OnDamage>(me));
  perform->OnDamageEndCallback.Add(
      ActionCallback<const std::shared_ptr<BaseAction>&>::Handler::bind<&BaseSkillAction::OnDamageEnd>(me));
  AddAction(perform);
}

void BaseSkillAction::AddHighEff(const SkillDataKey& skill_key, SkillPhrase trigger, const EntityListRef& targets,
                                 const std::optional<engine::Vector3>& skillPosition) {
  if (!Utils::StringUtils::CheckValid(skill_key.mSkillID)) return;
  auto record = SkillDataPool::Instance()->GetData(skill_key);
  if (!record) return;
  std::optional<std::vector<std::string>> ids = record->GetHighEffects(trigger);
  if (trigger == SkillPhrase::Hit && Framework::Main::useTestMode() && action_unit &&
      action_unit->isPlayer() && record->IsInitiativeSkill()) {
    // A test list replaces the record's ids instead of adding to them, even where the record has
    // none.
    if (auto test = Framework::Main::GetHighEffByHit()) ids = test;
  }
  if (!ids) return;
  for (auto& id : *ids) {
    // A trigger other than Start, Init or Hit adds nothing, and neither does Hit without a target
    // list.
    if (trigger == SkillPhrase::Start || trigger == SkillPhrase::Init) {
      AddUnitHighEffect(action_unit, id, record->skill_level, action_unit, skillPosition);
    } else if (trigger == SkillPhrase::Hit && targets) {
      for (auto& target : *targets)
        if (target && target->isLive()) AddUnitHighEffect(target, id, record->skill_level, action_unit, skillPosition);
    }
  }
}

void BaseSkillAction::AddBuff(const SkillDataKey& skill_key, SkillPhrase trigger, const EntityListRef& targets) {
  if (!Utils::StringUtils::CheckValid(skill_key.mSkillID)) return;
  auto record = SkillDataPool::Instance()->GetData(skill_key);
  if (!record) return;
  std::optional<std::vector<std::string>> ids = record->GetBuffs(trigger);
  if (trigger == SkillPhrase::Hit && Framework::Main::useTestMode() && action_unit &&
      action_unit->isPlayer() && record->IsInitiativeSkill()) {
    // Taken only when present; otherwise the record's ids stay, and a record without a list for
    // the phase ends the call below.
    if (auto test = Framework::Main::GetBuffByHit()) ids = test;
  }
  if (!ids) return;
  for (auto& id : *ids) {
    if (trigger == SkillPhrase::Start || trigger == SkillPhrase::Init) {
      ActionManager::AddBuff(id, skill_key.mLevel, action_unit, action_unit, true);
    } else if (trigger == SkillPhrase::Hit && targets) {
      // Targets are checked again for each id, so a unit no longer live after one buff is skipped
      // for the next.
      for (auto& target : *targets)
        if (target && target->isLive()) ActionManager::AddBuff(id, skill_key.mLevel, target, action_unit, true);
    }
  }
}

void BaseSkillAction::OnPlay() {
  CompositeAction::OnPlay();
  skillData = SkillDataPool::Instance()->GetData(skillKey);
}

// Unlike a perform's destroy step this clears the end callback too, so the end raised later by
// OnActionEnd finds no handlers: a phase that outlives its two performs notifies its handlers
// twice, not three times.
void BaseSkillAction::OnDestroy() {
  CompositeAction::OnDestroy();
  OnSkillDamageCallback.Clear();
  OnSkillEndCallback.Clear();
}

void BaseSkillAction::OnActionEnd() {
  OnDamageEnd(self());
  CompositeAction::OnActionEnd();
}

void BaseSkillAction::LetGo() {
  OnSkillDamageCallback.Clear();
  OnSkillEndCallback.Clear();
  CompositeAction::LetGo();
}

}  // namespace OmbrelClient::Character
