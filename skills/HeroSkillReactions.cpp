/*
 * Plays the follow-up of a hit or a skill end on a skill action, and keeps the record of what a
 * motion has taken from its caster. Hide, Relayer, Disable and Invincible act once and then set a
 * flag; the restore methods act only on a set flag and clear it before they call the unit. The
 * flags belong to the hold, not to a unit, so takes and restores must be given the same unit.
 */
#include "skills/HeroSkillReactions.h"

#include "actions/ActionManager.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"
#include "units/StateType.h"

namespace OmbrelClient::Skills {

using Character::ActionManager;
using Character::StateType;
using Core::Model::SkillPhrase;

void HitReaction(Character::BaseSkillAction& self, const SkillDataKey& key, const Character::EntityListRef& targets) {
  // The destroyed check runs after HitSkill, so it also sees an end caused by that call. Effects
  // and buffs below do not depend on it.
  if (auto hit = ActionManager::HitSkill(key, self.action_unit, targets, true); hit && !self.isDestroyed())
    self.AddAction(hit);
  self.AddHighEff(key, SkillPhrase::Hit, targets, self.targetPosition);
  self.AddBuff(key, SkillPhrase::Hit, targets);
}

void EndReaction(Character::BaseSkillAction& self, const SkillDataKey& key) {
  if (!self.isDestroyed()) self.AddAction(ActionManager::EndSkill(key, self.action_unit, true));
}

// Returns a reference into one of the two actions, so use it only while that action lives.
const SkillDataKey& ReportingKey(const Character::BaseSkillAction& self,
                                 const std::shared_ptr<Character::BaseSkillAction>& action) {
  return action ? action->skillKey : self.skillKey;
}

void EnableAllRenders(const engine::Ref<Character::Entity>& unit, bool on) {
  if (!unit) return;
  engine::GameObject* go = unit->gameObject();
  if (!go) return;
  for (auto& r : go->GetComponentsInChildren<engine::Renderer>(true))
    if (r) r->enabled = on;
}

void CasterHold::Hide(const engine::Ref<Character::Entity>& unit) {
  if (!unit || hidden_) return;
  EnableAllRenders(unit, false);
  hidden_ = true;
}

void CasterHold::Relayer(const engine::Ref<Character::Entity>& unit) {
  if (!unit || relayered_) return;
  unit->ChangeLayer("ChongZhuang");
  relayered_ = true;
}

void CasterHold::Disable(const engine::Ref<Character::Entity>& unit) {
  if (!unit || disabled_) return;
  unit->EnableAction(false);
  disabled_ = true;
}

void CasterHold::Invincible(const engine::Ref<Character::Entity>& unit) {
  if (!unit || invincible_) return;
  // The state is counted: one is added here and one removed in Restore, which leaves other
  // sources' counts alone.
  unit->State(StateType::WuDi).Add();
  invincible_ = true;
}

// Has no guard: a second call overwrites the remembered place, so call it before the motion
// starts.
void CasterHold::Place(const engine::Ref<Character::Entity>& unit) {
  if (!unit || !unit->transform()) return;
  place_ = Placement{unit->transform()->position(), unit->transform()->rotation()};
}

void CasterHold::RestoreLayer(const engine::Ref<Character::Entity>& unit) {
  if (!relayered_) return;
  relayered_ = false;
  if (unit) unit->RevertLayer();
}

void CasterHold::RestoreActing(const engine::Ref<Character::Entity>& unit) {
  if (!disabled_) return;
  disabled_ = false;
  if (unit) unit->EnableAction(true);
}

void CasterHold::Restore(const engine::Ref<Character::Entity>& unit) {
  if (place_) {
    if (unit && unit->transform()) {
      unit->transform()->set_position(place_->position);
      unit->transform()->set_rotation(place_->rotation);
    }
    place_.reset();
  }
  if (hidden_) {
    hidden_ = false;
    EnableAllRenders(unit, true);
  }
  RestoreActing(unit);
  RestoreLayer(unit);
  if (invincible_) {
    invincible_ = false;
    if (unit) unit->State(StateType::WuDi).Remove();
  }
}

}  // namespace OmbrelClient::Skills
