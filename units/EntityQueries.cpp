// Entity's kind, side and control tests and its geometry, layer and team
// operations, which forward to the unit's collider component.
#include "core/log/ClientLogger.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Transform.h"
#include "scene_control/PlayerControlMgr.h"
#include "units/Entity.h"
#include "units/TeamManager.h"
#include "units/UnitCollider.h"

namespace OmbrelClient::Character {

// The roles matter: CanAttack gets the attacker first and this unit as the target, so swapping
// them would ask about the reverse attack.
bool Entity::isEnemy(const engine::Ref<Entity>& attacker) {
  return TeamManager::CanAttack(attacker, engine::Ref<Entity>(this));
}

// Compares the team of this unit's object with the controlled hero's teamType. The object is
// passed rather than this unit's own team field, so changing that field alone does not make a unit
// local.
bool Entity::isLocalUnit() {
  const engine::Ref<Entity> player = PlayerControlMgr::Instance()->GetPlayer();
  if (!player) {
    ::ClientLogger::Warn("when should it be null???" + name());
    return false;
  }
  return TeamManager::CheckTeam(gameObject(), player->teamType());
}

bool Entity::IsHideEffect() const {
  if (isHideEffect) return true;
  if (!In(StateType::Invisible)) return false;
  const engine::Ref<Entity> player = PlayerControlMgr::Instance()->GetPlayer();
  // Effects stay shown when there is no hero to hide them from, or no transform.
  if (!player || !transform()) return false;
  constexpr int32_t kCompanion = 3, kHostile = 2;
  // Both tests are needed. "Not a companion" alone would also hide the effects from a neutral
  // hero; the hostile test limits hiding to opposing sides.
  return !TeamManager::CheckTeam(gameObject(), player->gameObject(), kCompanion) &&
         TeamManager::CheckTeam(gameObject(), player->gameObject(), kHostile);
}

// The net-driven type counts here as well, so a true answer does not imply IsMaster.
bool Entity::isPvpControl() const {
  return _unitControlType == UnitControlType::PvpMyControl || _unitControlType == UnitControlType::PvpAIControl ||
         _unitControlType == UnitControlType::PvpNetControl;
}

namespace {
engine::Vector3 NodePosition(Entity& unit) {
  engine::Transform* t = unit.transform();
  return t ? t->position() : engine::Vector3();
}
}  // namespace

float Entity::GetHeight() { return unitCollider ? unitCollider->GetHeight() : 0.0f; }
// Without a collider the centre, top and feet coincide at the transform's position, which agrees
// with a height of 0.
engine::Vector3 Entity::GetCenter() { return unitCollider ? unitCollider->GetCenter() : NodePosition(*this); }
engine::Vector3 Entity::GetTop() { return unitCollider ? unitCollider->GetTop() : NodePosition(*this); }
engine::Vector3 Entity::GetFeet() { return unitCollider ? unitCollider->GetFeet() : NodePosition(*this); }
engine::Vector3 Entity::GetBonePos(BoneAnchorType type) {
  return unitCollider ? unitCollider->GetBone(type) : engine::Vector3();
}

// Clearing both outputs when there is no collider keeps a caller's reused variables from still
// holding an earlier bone.
void Entity::GetBone(int32_t bone_type, engine::Ref<engine::Transform>& bone, engine::Vector3& offset) {
  if (unitCollider) {
    unitCollider->GetBone(bone_type, bone, offset);
  } else {
    bone = {};
    offset = {};
  }
}

// Runs the full lookup and drops the offset; call GetBone once when both values are needed.
engine::Ref<engine::Transform> Entity::GetBoneTran(int32_t bone_type) {
  engine::Ref<engine::Transform> bone;
  engine::Vector3 offset;
  GetBone(bone_type, bone, offset);
  return bone;
}

engine::Vector3 Entity::GetBoneOffset(int32_t bone_type) {
  engine::Ref<engine::Transform> bone;
  engine::Vector3 offset;
  GetBone(bone_type, bone, offset);
  return offset;
}

void Entity::Move(engine::Vector3 pos) {
  if (unitCollider) unitCollider->Move(pos);
}
void Entity::SimpleMove(engine::Vector3 pos) {
  if (unitCollider) unitCollider->SimpleMove(pos);
}
// Tests and switches mcharacterController, not unitCollider, so a unit can have a unitCollider and
// still ignore this call.
void Entity::EnableCollider(bool b) {
  if (mcharacterController) mcharacterController->set_enabled(b);
}
void Entity::ChangeTeam(TeamType type) {
  if (unitCollider) unitCollider->SetTeam(type);
}
void Entity::RevertTeam() {
  if (unitCollider) unitCollider->RevertTeam();
}
void Entity::ChangeLayer(const std::string& newLayer) {
  if (unitCollider) unitCollider->ChangeLayer(newLayer);
}
void Entity::RevertLayer() {
  if (unitCollider) unitCollider->RevertLayer();
}

}  // namespace OmbrelClient::Character
