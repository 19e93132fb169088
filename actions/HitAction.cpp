/*
 * Shows one hit on action_unit by picking an effect, a link or an absorb missile from the record
 * and adopting the result as a sub-action. Without a record it shows nothing.
 */
#include "actions/HitAction.h"

#include "actions/ActionManager.h"
#include "config_data/PerformData.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

void HitAction::OnPlay() {
  BasePerformAction::OnPlay();
  doAction();
  OnRecordStart();
}

void HitAction::doAction() {
  if (!data) return;
  using AM = ActionManager;
  std::shared_ptr<BaseAction> shown;
  // The cast drops the fraction, so 1.9 picks the link and 2.5 the absorb missile.
  switch (static_cast<int32_t>(data->effectParam1)) {
    case 0:
      shown = AM::PlayEffect(performId, action_unit, std::nullopt, std::nullopt, true);
      break;
    case 1:
      if (casterUnit)
        shown = AM::Link(skillKey, performId, action_unit, std::make_shared<EntityList>(EntityList{casterUnit}),
                         std::nullopt);
      break;
    case 2:
      // The missile's own unit is the one it flies into; it starts at the caster.
      shown = AM::AbsorbMissile(skillKey, performId, action_unit, casterUnit);
      break;
    default:
      break;
  }
  AddAction(shown);
}

}  // namespace OmbrelClient::Character
