/*
 * Forwards a played request to the target's buff manager, and does nothing more when the target
 * has none.
 */
#include "effects/AddBuffAction.h"

#include "effects/BuffManager.h"

namespace OmbrelClient::Character {

void AddBuffAction::OnPlay() {
  CompositeAction::OnPlay();
  if (auto buffs = BuffManager::Of(targetUnit)) buffs->AddBuff_Action(buffId, skill_level, action_unit);
}

void AddBuffAction::LetGo() {
  targetUnit.reset();
  CompositeAction::LetGo();
}

}  // namespace OmbrelClient::Character
