/*
 * Draws lines through a list of units for a limited time. OnPlay runs doAction, which makes the
 * node, the animation, the effect that carries the lines and possibly a damage volume, then starts
 * Redraw as a coroutine. Redraw shares the target list with whoever passed it in, so a change to
 * that list shows at the next step. Between steps the routine holds the link only weakly, and
 * isActive is the switch it tests before drawing.
 */
#include "actions/LinkAction.h"

#include "actions/ActionManager.h"
#include "actions/DamageAction.h"
#include "actions/EffectPlayer.h"
#include "actions/PlayEffectAction.h"
#include "config_data/PerformData.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

const LinkAction::Lines* LinkAction::mLineRenders() const {
  // Null means there is no effect or player yet. Otherwise this points at the player's own list,
  // not a copy, so don't keep it across steps.
  if (!effectAction || !effectAction->mEffectPlayer) return nullptr;
  return &effectAction->mEffectPlayer->mLineRender();
}

void LinkAction::OnPlay() {
  BasePerformAction::OnPlay();
  doAction();
}

void LinkAction::OnStop() {
  set_isActive(false);
  BasePerformAction::OnStop();
}

void LinkAction::OnDestroy() {
  effect_time = 0;
  cur_time = 0;
  BasePerformAction::OnDestroy();
}

void LinkAction::LetGo() {
  effectAction.reset();
  BasePerformAction::LetGo();
}

void LinkAction::doAction() {
  if (!data) {  // logged by the base: nothing to draw
    Destroy();
    return;
  }
  CreateNode(NodeType::SkillNode, performId);
  mLinkType = static_cast<LinkType>(static_cast<int32_t>(data->effectParam1));
  mBoneType = boneAnchorType;
  // The delay lengthens the drawing time and is not waited for: 1 + 0.5 draws for 1.5 s. Only a
  // sum of 0 means no limit, so time 0 with delay 0.5 still ends.
  effect_time = data->effect_time + data->effect_delay;
  AddAction(ActionManager::PlayAnim(performId, action_unit, true));
  effectAction = std::dynamic_pointer_cast<PlayEffectAction>(
      ActionManager::PlayEffect(performId, action_unit, targetPosition, std::nullopt, true));
  AddAction(effectAction);
  if (useCollider()) {
    auto damage =
        std::dynamic_pointer_cast<DamageAction>(ActionManager::AddDamage(skillKey, performId, action_unit,
                                                                         targetEntity));
    if (damage) {
      engine::Transform* node = damage->transform();
      engine::Transform* effectNode = effectAction ? effectAction->transform() : nullptr;
      if (node && effectNode) {
        // The pose is copied whether or not the volume then becomes a child of the effect; without
        // the follow setting it is not tied to the effect's later moves.
        node->set_position(effectNode->position());
        node->set_rotation(effectNode->rotation());
        if (data && IsDamageColliderFollow(*data)) node->SetParent(effectNode, true);
      }
      damage->OnDamageCallback.Add(DamageRelay());
      AddAction(damage);
    }
  }
  set_isActive(true);
  mCoroutineManager()->StartCoroutine(Link_Coroutine(targetEntity));
}

engine::Routine LinkAction::Link_Coroutine(const EntityListRef& linkTargets) {
  // Redraw takes both arguments by value because a coroutine outlives this call; a reference
  // parameter could dangle after the first wait.
  return Redraw(std::static_pointer_cast<LinkAction>(shared_from_this()), linkTargets);
}

void LinkAction::SetLinkTargets(const engine::Ref<engine::LineRenderer>& lineRenderer, const EntityList& targets) {
  if (!lineRenderer) return;
  // One point more than targets: for a and b the points are caster, a, b, or else a, a, b.
  lineRenderer->set_positionCount(static_cast<int>(targets.size()) + 1);
  if (mLinkType == LinkType::LinkWithTargetAndSelf) {
    if (action_unit) lineRenderer->SetPosition(0, action_unit->GetCenter());
  } else if (!targets.empty() && targets.front()) {
    lineRenderer->SetPosition(0, targets.front()->GetCenter());
  }
  for (size_t i = 0; i < targets.size(); ++i)
    if (targets[i]) lineRenderer->SetPosition(static_cast<int>(i) + 1, targets[i]->GetCenter());
}

engine::Routine LinkAction::Redraw(std::weak_ptr<LinkAction> weak, EntityListRef linkTargets) {
  while (true) {
    {
      // The strong reference ends with this block, before the wait, so a sleeping routine never
      // keeps the link alive.
      auto self = LiveAction(weak);
      if (!self) co_return;
      const Lines* lines = self->mLineRenders();
      if (!self->isActive() || !lines || lines->empty() || !linkTargets) break;
      self->cur_time += kStepTime;
      // Time is counted before the test: with 1.5 s, step 45 reaches 1.485 and draws, step 46
      // reaches 1.518 and ends.
      if (!((self->effect_time == 0 || self->effect_time >= self->cur_time) && !linkTargets->empty())) break;
      // A copy: drawing reads units, whose hooks might change the effect's list.
      const Lines drawn = *lines;
      for (auto& line : drawn) self->SetLinkTargets(line, *linkTargets);
    }
    co_yield engine::WaitForSeconds(kStepTime);
  }
  if (auto self = LiveAction(weak)) self->Destroy();
}

}  // namespace OmbrelClient::Character
