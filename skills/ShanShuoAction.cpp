/*
 * Moves the caster quickly to a walkable point near the target point, in short timed steps. The
 * routine plays the start presentation, takes the caster's states through hold_, and gives them
 * back on arrival or when its steps run out; a stop gives them back as well.
 */
#include "skills/ShanShuoAction.h"

#include "actions/ActionManager.h"
#include "config_data/SkillData.h"
#include "engine/runtime/Time.h"
#include "engine/base/WeakRef.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::Skills {

using Character::ActionManager;

void ShanShuoAction::OnPlay() {
  BaseSkillAction::OnPlay();
  doAction();
}

void ShanShuoAction::doAction() { mCoroutineManager()->StartCoroutine(Blink(weak_from_this()), true); }

void ShanShuoAction::OnStop() {
  BaseSkillAction::OnStop();
  // The routine restores only at its own end, so a stop halfway has to do it here.
  hold_.Restore(action_unit);
}

engine::Routine ShanShuoAction::Blink(std::weak_ptr<Character::BaseAction> weak) {
  auto a = std::static_pointer_cast<ShanShuoAction>(Character::LiveAction(weak));
  if (!a || !a->targetPosition || !a->action_unit) co_return;
  // Held weakly across the waits: the unit may own this action.
  const engine::WeakRef<Character::Entity> caster(a->action_unit);
  const std::vector<std::string> starts =
      a->skillData ? a->skillData->start_actions.value_or(std::vector<std::string>{}) : std::vector<std::string>{};
  // A record with fewer than three entries gives an empty id instead of reading past the list.
  auto start = [&starts](size_t k) { return k < starts.size() ? starts[k] : std::string(); };
  const engine::Vector3 P = *a->targetPosition;
  const engine::Vector3 E = caster->GetNearestWalkableNode({P.x, caster->transform()->position().y, P.z});
  a->AddAction(ActionManager::PlayAnim(start(0), caster, false));
  a->AddAction(ActionManager::PlayEffect(start(0), caster, std::nullopt, std::nullopt, false));
  a->AddAction(ActionManager::PlayEffect(start(1), caster, std::nullopt, std::nullopt, false));
  // The presentation may have ended the action; leaving before the states are taken means there is
  // nothing to give back.
  if (a->isDestroyed()) co_return;
  float counted = 0;
  a->hold_.Relayer(caster);
  a->hold_.Disable(caster);
  // The strong reference is dropped before the wait, so a sleeping routine does not keep the
  // action alive.
  a.reset();
  co_yield engine::WaitForSeconds(0.02f);
  while (true) {
    a = std::static_pointer_cast<ShanShuoAction>(Character::LiveAction(weak));
    if (!a || !caster) co_return;
    engine::Vector3 d = E - caster->transform()->position();
    d.y = 0;
    // A share of the remaining way, so the caster slows as it nears: a frame time of 0.02 gives a
    // fifth, or 1 of 5 units.
    caster->Move(d * (engine::Time::deltaTime() * 10.0f));
    counted += 0.02f;
    engine::Vector3 left = E - caster->transform()->position();
    left.y = 0;
    // The count limits the blink to about ten steps, so an obstructed caster is released too.
    if (left.magnitude() <= 0.2f || counted > 0.2f) {
      a->hold_.RestoreActing(caster);
      a->hold_.RestoreLayer(caster);
      a->AddAction(ActionManager::PlayEffect(start(2), caster, std::nullopt, std::nullopt, false));
      co_return;
    }
    a.reset();
    co_yield engine::WaitForSeconds(0.02f);
  }
}

}  // namespace OmbrelClient::Skills
