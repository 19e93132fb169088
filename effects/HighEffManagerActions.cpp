/*
 * Leads played add and remove actions back into the managers of the units they name, without
 * starting an effect.
 */
#include "effects/HighEffManagerActions.h"

#include "effects/HighEffManager.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

void AddHighEffectAction::StartHighEff() {
  if (!targetList) return;
  // A copy, so changes to the shared list during the calls cannot disturb the loop.
  const auto targets = *targetList;
  for (const auto& target : targets)
    if (target)
      if (auto m = HighEffManager::Of(target))
        m->AddHighEffect_Action(higheffId, skill_level, action_unit, skillPosition);
}

void RemoveHighEffectAction::OnPlay() {
  if (auto m = HighEffManager::Of(action_unit)) m->RemoveHighEffect_Action(higheffId);
  RecordStart();
  SendStart();
  Destroy();
}

}  // namespace OmbrelClient::Character
