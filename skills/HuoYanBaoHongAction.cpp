/*
 * Stretches one damage report into a short random series of reports.
 */
#include "skills/HuoYanBaoHongAction.h"

#include "core/tasks/CoroutineManager.h"
#include "engine/base/Random.h"
#include "engine/runtime/WaitInstruction.h"

namespace OmbrelClient::Skills {

void HuoYanBaoHongAction::OnSkillDamage(const std::shared_ptr<BaseSkillAction>& action,
                                        const Character::EntityListRef& targets) {
  if (isDestroyed()) return;
  mCoroutineManager()->StartCoroutine(Bombard(weak_from_this(), action, targets), true);
}

engine::Routine HuoYanBaoHongAction::Bombard(std::weak_ptr<Character::BaseAction> weak,
                                             std::weak_ptr<Character::BaseSkillAction> reporter,
                                             Character::EntityListRef targets) {
  // The upper bound is excluded: n is at most 4.
  const int32_t n = engine::Random::Range(1, 5);
  for (int32_t k = 0; k < n; ++k) {
    {
      // The strong pointer ends with this block, so the wait does not keep the action alive.
      auto a = std::static_pointer_cast<HuoYanBaoHongAction>(Character::LiveAction(weak));
      if (!a) co_return;
      auto by = reporter.lock();
      // The qualified call skips the override above, which would start another series for each
      // repeat.
      a->SimpleSkillAction::OnSkillDamage(by ? by : a, targets);
    }
    co_yield engine::WaitForSeconds(0.5f);
  }
}

}  // namespace OmbrelClient::Skills
