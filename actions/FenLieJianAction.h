#pragma once
// FenLieJianAction: the split arrow (effect type 12). On play it fires one
// parabola missile at each unit of its list that exists and is alive, in
// list order, from the caster, each with the distance from that target to
// the caster as its start distance and the split arrow's point; the damage
// of every arrow is relayed through the split arrow to its owner. It ends
// when its last arrow has ended (none fired: it stays until its owner ends
// it). Made only by ActionManager::FenLieJian; main thread only.
#include <optional>

#include "actions/BasePerformAction.h"
#include "actions/BombAction.h"
#include "actions/MissileAction.h"
#include "engine/math/Vector3.h"
#include "units/BoneAnchorType.h"
#include "units/EntityList.h"

namespace OmbrelClient::Character {

class FenLieJianAction : public BasePerformAction {
 public:
  EntityListRef targetEntity;
  std::optional<engine::Vector3> targetPosition;
  // Kept for the record's sake; they take no part in the behaviour.
  BombType bombType = BombType::None;
  ColliderType colliderType = ColliderType::None;
  BoneAnchorType anchorType = BoneAnchorType::None;

  void OnPlay() override;
  void doAction() override;
  void LetGo() override;
};

}  // namespace OmbrelClient::Character
