#pragma once
// AbsorbAction: the absorb missile (effect type 7, and the one a hit perform
// sends). It flies from a source unit (targetUnit: the caster's last killed
// unit, or the caster of a hit) into the receiving unit (the action's unit):
// the animation and the effect are played on the source, so the projectile
// leaves from the source's effect anchor, and it homes on the receiving
// unit's centre; a receiving unit that dies in flight is flown at where it
// was found dead. The damage volume, when the perform has one, targets the
// source with the receiving unit as its actor. Made only by
// ActionManager::AbsorbMissile; main thread only; nothing is reported.
#include <optional>

#include "actions/MissileAction.h"

namespace OmbrelClient::Character {

class AbsorbAction : public MissileAction {
 public:
  void doAction() override;
  // Without an effect: at the source's centre, facing the receiving unit's forward.
  void SetPosition() override;
  // The receiving unit's centre; none when it is gone.
  std::optional<engine::Vector3> GetTargetPosition() override;
  // The receiving unit exists and is alive.
  bool CheckTargetExist() override;
};

}  // namespace OmbrelClient::Character
