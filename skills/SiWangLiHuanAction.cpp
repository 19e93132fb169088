/*
 * Limits a damage report to its leading targets before the hit handling sees it.
 */
#include "skills/SiWangLiHuanAction.h"

#include <algorithm>

#include "skills/HeroSkillReactions.h"

namespace OmbrelClient::Skills {

void SiWangLiHuanAction::OnSkillDamage(const std::shared_ptr<BaseSkillAction>& action,
                                       const Character::EntityListRef& targets) {
  if (!targets) return;
  const size_t n = std::min<size_t>(3, targets->size());
  // The reporter's list stays whole; with two targets n is 2, and an empty list gives an empty
  // one.
  auto first = std::make_shared<Character::EntityList>(targets->begin(), targets->begin() + static_cast<long>(n));
  SimpleSkillAction::OnSkillDamage(action, first);
  HitReaction(*this, ReportingKey(*this, action), first);
}

}  // namespace OmbrelClient::Skills
