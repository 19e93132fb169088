#pragma once
// SimpleAction: the normal perform (effect type 1). It plays the caster's
// animation and the perform's effect at the caster (or at the aimed point)
// and, when the perform may make a damage volume (useCollider), a damage
// action placed where the effect is: parented under the effect node when
// the record's volume follows the effect, and handed to the effect so that
// an effect with its own collider feeds that volume. The damage is relayed
// to the creator; the perform ends when its last sub-action ends. A basic
// attack's effect plays at the unit's attack speed factor. Without its
// perform record (logged by the base) it makes nothing and waits for its
// owner. Made only by ActionManager::Simple; main thread only.
#include <optional>

#include "actions/BasePerformAction.h"
#include "engine/math/Vector3.h"

namespace OmbrelClient::Character {

class SimpleAction : public BasePerformAction {
 public:
  EntityListRef targetEntity;
  std::optional<engine::Vector3> targetPosition;

  void OnPlay() override;
  void doAction() override;
};

}  // namespace OmbrelClient::Character
