#pragma once
// BombAction: the bomb perform (effect type 10). An explosion placed at once:
// by the record's first parameter it rides on the target unit (its node a
// child of the unit's node), sits at the target point, or stays where its
// node was made. It plays the perform's animation on the caster, its effect
// under the bomb node and, when the perform may make a damage volume, a
// damage action on the bomb node whose hits it relays to its creator. It has
// no motion of its own and ends when its sub-actions have ended. Made only by
// ActionManager::Bomb; main thread only. A missing target or point for the
// chosen placement leaves the node where it was made; without its perform
// record (logged by the base) the bomb destroys itself.
//
// Also the base of the missile bomb (MissileBombAction), which sets bombType.
#include <cstdint>
#include <optional>

#include "actions/BasePerformAction.h"
#include "actions/MissileAction.h"
#include "engine/math/Vector3.h"
#include "units/BoneAnchorType.h"

namespace OmbrelClient::Character {

enum class BombType : int32_t { None = 0, PenetratingBomb = 1, ColliderBomb = 2 };
enum class BombFollowType : int32_t { None = 0, FollowTarget = 1, FixPosition = 2 };

class BombAction : public BasePerformAction {
 public:
  engine::Ref<Entity> targetUnit;
  std::optional<engine::Vector3> targetPosition;
  BombType bombType = BombType::None;
  BombFollowType bombFollowType = BombFollowType::None;
  ColliderType colliderType = ColliderType::None;  // stored, not used further
  BoneAnchorType anchorType = BoneAnchorType::None;

  void OnPlay() override;
  void doAction() override;
  // Places the node by bombFollowType.
  void SetPostion();
  // The target's centre when the unit object exists, else the point.
  std::optional<engine::Vector3> GetTargetPosition();
  // The target is alive, else the point is set.
  bool CheckTargetExist();

 protected:
  // The perform's animation on the caster, as a sub-action.
  void AddAnimation();
  // The perform's effect on the caster (no point or rotation), or none.
  std::shared_ptr<BaseAction> PlayOwnEffect();
  // The damage action on the caster's target unit, relayed to OnDamage and
  // attached to the node; nothing unless useCollider holds.
  void AttachDamage();
};

}  // namespace OmbrelClient::Character
