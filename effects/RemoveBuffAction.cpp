/*
 * Hands a buff removal to the target's buff manager on play; a target without a manager is left
 * alone.
 */
#include "effects/RemoveBuffAction.h"

#include "effects/BuffManager.h"

namespace OmbrelClient::Character {

void RemoveBuffAction::OnPlay() {
  if (auto buffs = BuffManager::Of(targetUnit)) buffs->RemoveBuff_Action(buffId, reduce_layers);
}

void RemoveBuffAction::LetGo() {
  targetUnit.reset();
  BaseAction::LetGo();
}

}  // namespace OmbrelClient::Character
