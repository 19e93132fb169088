/*
 * Plays a chain of dashes as a coroutine started from OnPlay through doAction. Each arrival goes
 * through OnSkillDamage, and the end of the chain calls OnActionEnd and then restores the caster.
 * The coroutine gives up its strong reference to the action before each wait and takes it again
 * afterwards, so it stops quietly once the action is gone. The hold on the caster is shared state:
 * Dash takes it, and either Dash or OnStop gives it back.
 */
#include "skills/TuxiAction.h"

#include <algorithm>
#include <array>

#include "actions/ActionManager.h"
#include "actions/PlayAnimAction.h"
#include "config_data/PerformData.h"
#include "config_data/SkillData.h"
#include "engine/base/WeakRef.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::Skills {

using Character::ActionManager;

namespace {
struct Offset {
  float x, z;
};
// The dash offsets from the target, in order of the dashes.
constexpr std::array<Offset, 4> kOffsets{{{1, -1}, {-1, 1}, {-1, -1}, {1, 1}}};
}  // namespace

void TuxiAction::OnPlay() {
  BaseSkillAction::OnPlay();
  doAction();
}

void TuxiAction::doAction() { mCoroutineManager()->StartCoroutine(Dash(weak_from_this()), true); }

void TuxiAction::OnSkillDamage(const std::shared_ptr<BaseSkillAction>& action,
                               const Character::EntityListRef& targets) {
  BaseSkillAction::OnSkillDamage(action, targets);
  HitReaction(*this, ReportingKey(*this, action), targets);
}

// The reverse of the hit order: the end reaction runs before the base class step.
void TuxiAction::OnSkillEnd(const std::shared_ptr<BaseSkillAction>& action) {
  EndReaction(*this, ReportingKey(*this, action));
  BaseSkillAction::OnSkillEnd(action);
}

void TuxiAction::OnStop() {
  BaseSkillAction::OnStop();
  hold_.Restore(action_unit);
}

engine::Routine TuxiAction::Dash(std::weak_ptr<Character::BaseAction> weak) {
  auto a = std::static_pointer_cast<TuxiAction>(Character::LiveAction(weak));
  // Leaves before any hold is taken, so there is nothing to restore on this path.
  if (!a || !a->skillData || !a->skillData->start_actions || !a->action_unit) co_return;
  // Copied into the coroutine, because the action that leads to the skill data is released during
  // the waits.
  const std::vector<std::string> starts = *a->skillData->start_actions;
  const std::vector<std::string> hits = a->skillData->hit_actions.value_or(std::vector<std::string>{});
  const int32_t L = static_cast<int32_t>(starts.size());
  // Held weakly across the waits: the unit may own this action.
  const engine::WeakRef<Character::Entity> caster(a->action_unit);
  a->hold_.Place(caster);
  a->hold_.Hide(caster);
  a->hold_.Relayer(caster);
  a->hold_.Disable(caster);
  a->hold_.Invincible(caster);
  // i counts the rounds and index picks the target. They are separate because index stays on the
  // last target while i goes on.
  int32_t i = 0, index = 0;
  while (true) {
    const auto targets = a->targetEntity;
    // Rounds beyond the dashes pass without a wait: with L = 3, i = 0 and 1 dash, 2 and 3 only
    // count, and 4 leaves the loop.
    if (!targets || targets->empty() || i > L) break;
    index = std::min(index, static_cast<int32_t>(targets->size()) - 1);
    const engine::Ref<Character::Entity> target = (*targets)[static_cast<size_t>(index)];
    // A dash needs its offset and a target that is still there.
    if (i < L - 1 && i < static_cast<int32_t>(kOffsets.size()) && target && caster) {
      auto one = std::make_shared<Character::EntityList>(Character::EntityList{target});
      const engine::Vector3 tp = target->transform()->position();
      // Fixed once per dash, so a target that moves on is not followed. For a target at x 10, z 4
      // the first dash aims at x 11, z 3, at the caster's own height.
      const engine::Vector3 point{tp.x + kOffsets[static_cast<size_t>(i)].x, caster->transform()->position().y,
                                  tp.z + kOffsets[static_cast<size_t>(i)].z};
      auto anim = std::dynamic_pointer_cast<Character::PlayAnimAction>(
          ActionManager::PlayAnim(starts[static_cast<size_t>(i)], caster, false));
      ActionManager::PlayEffect(starts[static_cast<size_t>(i)], target, std::nullopt, std::nullopt, false);
      // Each step is 1 unit and is taken only from more than 1 away, so it cannot pass the point:
      // from 4.5 away, four steps end at 0.5.
      while (engine::Vector3::Distance(caster->transform()->position(), point) > 1.0f) {
        caster->transform()->LookAt(point);
        caster->transform()->Translate(engine::Vector3{0, 0, 1});
        a.reset();
        co_yield engine::WaitForSeconds(0.02f);
        a = std::static_pointer_cast<TuxiAction>(Character::LiveAction(weak));
        if (!a || !caster) co_return;
      }
      if (target) caster->transform()->LookAt(target->transform()->position());
      a->OnSkillDamage(a, one);
      // Reporting the hit may destroy the action; the reference held here keeps the object
      // readable for this check.
      if (a->isDestroyed()) co_return;
      if (i < static_cast<int32_t>(hits.size()) && target)
        ActionManager::PlayEffect(hits[static_cast<size_t>(i)], target, std::nullopt, std::nullopt, false);
      const float pause = anim && anim->data ? anim->data->action_time : 0.0f;
      a.reset();
      anim.reset();
      co_yield engine::WaitForSeconds(pause);
      a = std::static_pointer_cast<TuxiAction>(Character::LiveAction(weak));
      if (!a) co_return;
    }
    ++i;
    const int32_t count = a->targetEntity ? static_cast<int32_t>(a->targetEntity->size()) : 0;
    // With two targets index runs 0, 1, 1. The inner max keeps the upper bound at 0 for an empty
    // list, as std::clamp needs bounds in order.
    index = std::clamp(index + 1, 0, std::max(0, count - 1));
  }
  a->OnActionEnd();
  a->hold_.Restore(caster);
}

}  // namespace OmbrelClient::Skills
