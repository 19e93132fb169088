/*
 * Plays the performs as the plain behaviour does, then watches the first target from a coroutine.
 * The coroutine holds the action weakly, so the watch does not keep it alive, and ends when the
 * action is gone or the check fails.
 */
#include "skills/FaLisheQuAction.h"

#include "actions/ActionManager.h"
#include "config_data/SkillData.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"
#include "units/EntityFacadeForAnimController.h"

namespace OmbrelClient::Skills {

void FaLisheQuAction::doAction() {
  SimpleSkillAction::doAction();
  target = targetEntity && !targetEntity->empty() ? targetEntity->front() : engine::Ref<Character::Entity>();
  mCoroutineManager()->StartCoroutine(Coroutine(weak_from_this()), true);
}

bool FaLisheQuAction::CheckTargetsExist() {
  if (!target || !target->isLive() || !action_unit || !skillData) return false;
  engine::Vector3 diff = target->transform()->position() - action_unit->transform()->position();
  // Height is ignored: with a distance of 5, a target 5.5 away on the ground still passes.
  diff.y = 0;
  return diff.magnitude() <= skillData->distance + 0.5f;
}

engine::Routine FaLisheQuAction::Coroutine(std::weak_ptr<Character::BaseAction> weak) {
  while (true) {
    auto a = std::static_pointer_cast<FaLisheQuAction>(weak.lock());
    if (!a || a->isDestroyed()) co_return;
    if (!a->CheckTargetsExist()) {
      Character::ActionManager::StopSkill(a->skillKey, a->action_unit, true);
      if (a->action_unit)
        if (const auto& anim = a->action_unit->FacadeAnimController()) anim->ForceIdle();
      co_return;
    }
    // Released before the wait, otherwise the suspended coroutine would own the action meanwhile.
    a.reset();
    co_yield engine::WaitForSeconds(0.02f);
  }
}

}  // namespace OmbrelClient::Skills
