/*
 * Builds the whole bomb in one synchronous pass started by OnPlay. The node comes first because
 * placement works on it and the effect and damage volume hang under it. The record's parameters
 * are read before SetPostion, which switches on one of them.
 */
#include "actions/BombAction.h"

#include "actions/ActionManager.h"
#include "actions/DamageAction.h"
#include "config_data/PerformData.h"
#include "core/text/StringUtils.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

void BombAction::OnPlay() {
  BasePerformAction::OnPlay();
  doAction();
}

void BombAction::doAction() {
  if (!data) {  // logged by the base: nothing to show
    Destroy();
    return;
  }
  CreateNode(NodeType::SkillNode, performId);
  // Cut to an integer before it becomes an enum: 1 selects FollowTarget, 2 FixPosition, and other
  // values leave the node where it is.
  bombFollowType = static_cast<BombFollowType>(static_cast<int32_t>(data->effectParam1));
  colliderType = static_cast<ColliderType>(static_cast<int32_t>(data->effectParam2));
  SetPostion();
  AddAnimation();
  if (Utils::StringUtils::CheckValid(performId)) AttachSubAction(PlayOwnEffect());
  AttachDamage();
}

void BombAction::SetPostion() {
  engine::Transform* node = transform();
  if (!node) return;
  switch (bombFollowType) {
    case BombFollowType::FollowTarget:
      if (targetUnit && targetUnit->mTransform()) {
        node->SetParent(targetUnit->mTransform(), true);
        // Zero offset and identity rotation put the node exactly on the unit's node, wherever it
        // stood before.
        node->set_localPosition(engine::Vector3{0, 0, 0});
        node->set_localRotation(engine::Quaternion::identity);
      }
      break;
    case BombFollowType::FixPosition:
      if (targetPosition) node->set_position(*targetPosition);
      break;
    default:
      break;
  }
}

std::optional<engine::Vector3> BombAction::GetTargetPosition() {
  if (targetUnit) return targetUnit->GetCenter();
  return targetPosition;
}

bool BombAction::CheckTargetExist() {
  // A dead unit counts as missing even when a point is set, since the point is asked only without
  // a unit.
  if (targetUnit) return targetUnit->isLive();
  return targetPosition.has_value();
}

void BombAction::AddAnimation() { AddAction(ActionManager::PlayAnim(performId, action_unit, true)); }

std::shared_ptr<BaseAction> BombAction::PlayOwnEffect() {
  return ActionManager::PlayEffect(performId, action_unit, std::nullopt, std::nullopt, true);
}

void BombAction::AttachDamage() {
  if (!useCollider()) return;
  auto targets = std::make_shared<EntityList>(std::vector<engine::Ref<Entity>>{targetUnit});
  auto damage =
      std::dynamic_pointer_cast<DamageAction>(ActionManager::AddDamage(skillKey, performId, action_unit, targets));
  if (!damage) return;
  damage->OnDamageCallback.Add(DamageRelay());
  AttachSubAction(damage);
}

}  // namespace OmbrelClient::Character
