/*
 * Runs the composite's play step, then hands itself to its unit's buff manager when there is one.
 */
#include "effects/StartBuffAction.h"

#include <memory>

#include "effects/BuffManager.h"

namespace OmbrelClient::Character {

void StartBuffAction::OnPlay() {
  CompositeAction::OnPlay();
  if (auto buffs = BuffManager::Of(action_unit))
    buffs->DoBuff(buffId, std::static_pointer_cast<StartBuffAction>(shared_from_this()));
}

}  // namespace OmbrelClient::Character
