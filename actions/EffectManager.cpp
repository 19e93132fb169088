/*
 * Starts a unit's effects through ActionManager and holds them until they are removed or destroyed
 * together. The Show methods and StartEffect both end in AddEffect, which puts an action in
 * mEffects or, while DestroyEffects runs, in pass_. The destroying_ flag makes that choice, so it
 * must stay set for the whole walk.
 */
#include "actions/EffectManager.h"

#include <algorithm>

#include "actions/ActionManager.h"
#include "actions/EffectTriggerType.h"
#include "actions/PlayEffectAction.h"
#include "core/text/StringUtils.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

void EffectManager::OnStart() {
  ShowBodyEffect();
  // Read before the increment: the first start sees 0 and shows birth, the second sees 1 and shows
  // rebirth.
  if (startCount == 0) ShowBirthEffect();
  else ShowReBirthEffect();
  ++startCount;
}

void EffectManager::OnDeath(const engine::Ref<Entity>&) { ShowDeathEffect(); }

void EffectManager::ShowCharacterEffect(int32_t triggerType) {
  auto unit = self();
  if (!unit) return;
  AddEffect(ActionManager::PlayCharacterEffect(unit->effect_id, unit, triggerType));
}

void EffectManager::ShowBodyEffect() { ShowCharacterEffect(static_cast<int32_t>(EffectTriggerType::Body)); }
void EffectManager::ShowBirthEffect() { ShowCharacterEffect(static_cast<int32_t>(EffectTriggerType::Birth)); }
void EffectManager::ShowReBirthEffect() { ShowCharacterEffect(static_cast<int32_t>(EffectTriggerType::ReBirth)); }
void EffectManager::ShowDeathEffect() { ShowCharacterEffect(static_cast<int32_t>(EffectTriggerType::Death)); }

EffectManager::ActionPtr EffectManager::StartEffect(const std::string& performid) {
  if (!Utils::StringUtils::CheckValid(performid)) return nullptr;
  auto action = ActionManager::PlayEffect(performid, self(), std::nullopt, std::nullopt, true);
  AddEffect(action);
  return action;
}

void EffectManager::AddEffect(const ActionPtr& action) {
  if (!action) return;
  if (destroying_) {
    if (action->isDestroyed() || std::find(pass_.begin(), pass_.end(), action) != pass_.end()) return;
    // Joins the running pass: destroyed in it, without an end effect of its own.
    if (auto effect = std::dynamic_pointer_cast<PlayEffectAction>(action)) effect->SetShowDestroyEffect(false);
    pass_.push_back(action);
    return;
  }
  // An effect action also adds itself when it plays, so the same pointer can arrive twice; the
  // search keeps one entry.
  if (std::find(mEffects.begin(), mEffects.end(), action) == mEffects.end()) mEffects.push_back(action);
}

void EffectManager::RemoveEffect(const ActionPtr& action) {
  if (!action) return;
  auto it = std::find(mEffects.begin(), mEffects.end(), action);
  if (it != mEffects.end()) mEffects.erase(it);
}

void EffectManager::DestroyEffects() {
  if (destroying_) return;  // a destroy reached from inside the pass: the pass takes care of it
  destroying_ = true;
  // With the list moved out, a RemoveEffect call made during the walk searches the emptied
  // mEffects and cannot shift the indices of pass_.
  pass_ = std::move(mEffects);
  mEffects.clear();
  // By index, reading the length at every step: joiners are destroyed too.
  for (size_t i = 0; i < pass_.size(); ++i) {
    // A copy, not a reference: Destroy can lead back to AddEffect, whose push_back may reallocate
    // pass_.
    auto action = pass_[i];
    if (action) action->Destroy();
  }
  pass_.clear();
  destroying_ = false;
}

}  // namespace OmbrelClient::Character
