/*
 * Carries out a unit's death synchronously, clearing the live flag first so that both death steps
 * see a dead unit.
 */
#include "actions/BecomeDeadAction.h"

#include "units/Entity.h"

namespace OmbrelClient::Character {

void BecomeDeadAction::OnPlay() {
  doAction();
  SendStart();
  RecordStart();
}

void BecomeDeadAction::doAction() {
  if (!targetUnit) return;
  targetUnit->set_isLive(false);
  targetUnit->PreDeath(action_unit);
  targetUnit->RealDeath(action_unit);
}

}  // namespace OmbrelClient::Character
