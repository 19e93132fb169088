/*
 * Builds a perform in one pass: doAction creates the animation, the effect and, if allowed, the
 * damage, and passes them to AddAction. The effect is made before the damage because the damage
 * node copies its position and rotation and may become its child.
 */
#include "actions/SimpleAction.h"

#include "actions/ActionManager.h"
#include "actions/DamageAction.h"
#include "actions/PlayEffectAction.h"
#include "config_data/PerformData.h"
#include "config_data/SkillData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "scene_control/EffectSpeedWrapper.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

void SimpleAction::OnPlay() {
  BasePerformAction::OnPlay();
  doAction();
}

void SimpleAction::doAction() {
  // Without its record (logged by the base) the perform makes nothing and
  // waits for its owner: its animation and effect would have no record either.
  if (!data) return;
  using AM = ActionManager;
  AddAction(AM::PlayAnim(performId, action_unit, true));

  std::optional<engine::Vector3> rotation;
  // Without a caster the rotation stays empty, and PlayEffect gets no angles rather than zero
  // ones.
  if (action_unit) rotation = action_unit->mTransform()->rotation().eulerAngles();
  auto effectAction = AM::PlayEffect(performId, action_unit, targetPosition, rotation, true);
  auto effect = std::dynamic_pointer_cast<PlayEffectAction>(effectAction);
  if (effect && skillData && skillData->IsAttack() && action_unit) {
    if (auto trans = effect->GetEffectTrans())
      if (auto wrapper = trans->gameObject()->GetComponent<OmbrelTools::EffectSpeedWrapper>())
        wrapper->SetSpeed(action_unit->attack_speed_factor());
  }
  AddAction(effectAction);

  if (!useCollider()) return;
  auto damage = std::dynamic_pointer_cast<DamageAction>(AM::AddDamage(skillKey, performId, action_unit, targetEntity));
  // The cast gives null when AddDamage returns nothing or another kind of action; the perform then
  // goes on with its animation and effect alone.
  if (!damage) return;
  // Subscribed before the damage action is added, so that hits raised from then on reach the
  // relay.
  damage->OnDamageCallback.Add(DamageRelay());
  if (effect) {
    engine::Transform* node = damage->transform();
    engine::Transform* effectNode = effect->transform();
    if (node && effectNode) {
      node->set_position(effectNode->position());
      node->set_rotation(effectNode->rotation());
      if (data && IsDamageColliderFollow(*data)) node->SetParent(effectNode, true);
    }
    effect->AttachDamageAction(damage);
  }
  AddAction(damage);
}

}  // namespace OmbrelClient::Character
