/*
 * Prepares a unit's colliders, answers where its parts are, and changes its layer, team, facing
 * and position. Init has to come before stop, because it records the team that stop puts back;
 * until then the remembered team is LM. Centre and top build on GetHeight, so they follow
 * whichever collider is present. Turning asks MayRotate first and leaves its direction in
 * moveDirection, while SetPosition does neither. Parts are looked up in the call that uses them
 * and tested for null.
 */
#include "units/UnitCollider.h"

#include "config_data/ConfigRow.h"
#include "config_data/Model_configData.h"
#include "core/text/StringUtils.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/TweenRotation.h"
#include "units/Entity.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Character {

namespace {
constexpr float kSelectHeight = 2.0f;
constexpr float kSelectRadius = 0.5f;
// The cosine of about 26 degrees: a target inside that cone around the forward direction counts as
// faced already.
constexpr float kFacingDot = 0.9f;

}  // namespace

UnitCollider::UnitCollider() = default;
UnitCollider::UnitCollider(const engine::Ref<Entity>& self) : UnitComponent(self) {}

// ---- hooks

void UnitCollider::OnInit() {
  SetUpSelectCollider();
  InitTeam();
}

void UnitCollider::OnStart() { EnableCollider(true); }

void UnitCollider::OnStop() {
  EnableCollider(false);
  RevertTeam();
}

void UnitCollider::SetUpSelectCollider() {
  if (auto body = rigidbody()) {
    body->useGravity = false;
    body->isKinematic = true;
  }
  auto unit = self();
  if (!unit) return;
  engine::CapsuleCollider* select = unit->mselectCollider.raw();
  if (!select) return;
  const std::string& tag = unit->tag();
  if (!tag.empty()) select->gameObject()->set_tag(tag);
  float height = kSelectHeight;
  if (unit->isMonster() || unit->isBoss()) {
    // Without a row the height stays 2; a row with scale 1.5 gives 3.
    if (auto row = ::Model_configData::Get_configData_byId("SysMonsterMainVo", unit->npc_id))
      height = 2 * Core::Model::ConfigRow("SysMonsterMainVo", unit->npc_id, row).Float("scale");
  }
  select->height = height;
  select->radius = kSelectRadius;
  // Half the height puts the capsule's bottom, not its middle, at the node's origin.
  select->center = {0, height / 2, 0};
  select->isTrigger = true;
}

// ---- colliders and geometry

void UnitCollider::EnableCollider(bool enabled) {
  if (auto cc = characterController()) cc->set_enabled(enabled);
  if (auto capsule = collider()) capsule->set_enabled(enabled);
}

// Only the node's own local x scale counts, not y or a parent's. A controller of height 2 at x
// scale 0.5 answers 1, even when a capsule is there too.
float UnitCollider::GetHeight() {
  if (auto cc = characterController()) return cc->height * cc->transform()->localScale().x;
  if (auto capsule = collider()) return capsule->height * capsule->transform()->localScale().x;
  return 0;
}

engine::Vector3 UnitCollider::Position() {
  auto node = transform();
  return node ? node->position() : engine::Vector3();
}

engine::Vector3 UnitCollider::GetCenter() { return Position() + engine::Vector3::up * (GetHeight() / 2); }
engine::Vector3 UnitCollider::GetTop() { return Position() + engine::Vector3::up * GetHeight(); }
engine::Vector3 UnitCollider::GetFeet() { return Position(); }

namespace {
constexpr int32_t kFirstBone = static_cast<int32_t>(BoneAnchorType::FootStep);
constexpr int32_t kLastBone = static_cast<int32_t>(BoneAnchorType::Duang);

// The present bone of the unit's array at an anchor index; none otherwise.
engine::Ref<engine::Transform> BoneAt(const Entity& unit, int32_t index) {
  // The anchor number is the array index itself, so entries below kFirstBone are not read here. A
  // short array gives the same empty result as a null entry.
  if (index < kFirstBone || index > kLastBone || index >= static_cast<int32_t>(unit.bones.size())) return {};
  return unit.bones[index];
}
}  // namespace

void UnitCollider::GetBone(int32_t bone_type, engine::Ref<engine::Transform>& bone, engine::Vector3& offset) {
  // Set before the switch, so that a missing bone or unknown anchor still leaves the caller the
  // unit's node.
  bone = transform();
  offset = {};
  switch (bone_type) {
    case static_cast<int32_t>(BoneAnchorType::Center):
      offset = {0, GetHeight() / 2, 0};
      return;
    case static_cast<int32_t>(BoneAnchorType::Top):
      offset = {0, GetHeight(), 0};
      return;
    default:
      if (auto unit = self())
        if (auto b = BoneAt(*unit, bone_type)) bone = b;
      return;
  }
}

engine::Vector3 UnitCollider::GetBone(BoneAnchorType bone_type) {
  switch (bone_type) {
    case BoneAnchorType::None:
      return GetFeet();
    case BoneAnchorType::Center:
      return GetCenter();
    case BoneAnchorType::Top:
      return GetTop();
    default:
      if (auto unit = self())
        if (auto b = BoneAt(*unit, static_cast<int32_t>(bone_type))) return b->position();
      // A missing bone gives the world origin here, whereas the overload above falls back to the
      // unit's node.
      return {};
  }
}

// ---- layer and team

void UnitCollider::InitLayer() {
  if (auto go = gameObject()) sourceLayer = go->layer();
}

void UnitCollider::ChangeLayer(const std::string& newLayer) {
  auto go = gameObject();
  if (!go) return;
  const int32_t layer = engine::LayerMask::NameToLayer(newLayer);
  // An unknown layer name moves nothing.
  if (layer < 0 || layer == go->layer()) return;
  // Read before set_layer overwrites it. A call for the current layer has already returned, so
  // asking twice for one layer keeps the earlier memory.
  sourceLayer = go->layer();
  go->set_layer(layer);
}

void UnitCollider::RevertLayer() {
  if (auto go = gameObject()) go->set_layer(sourceLayer);
}

TeamType UnitCollider::InitTeam() {
  if (auto unit = self()) sourceTeamType = static_cast<TeamType>(unit->teamType());
  return sourceTeamType;
}

void UnitCollider::SetTeam(TeamType teamType) {
  auto unit = self();
  if (!unit) return;
  if (auto go = gameObject()) {
    // The old name must be looked up before set_teamType changes the type. From LM to BL,
    // hero_LM_7 becomes hero_BL_7; a team with no name skips only the rename.
    const std::string from = TeamManager::GetTeamName(unit->teamType());
    const std::string to = TeamManager::GetTeamName(static_cast<int32_t>(teamType));
    if (!from.empty() && !to.empty()) go->set_name(Utils::StringUtils::ReplaceAll(go->name(), from, to));
  }
  unit->set_teamType(static_cast<int32_t>(teamType));
}

void UnitCollider::RevertTeam() { SetTeam(sourceTeamType); }

// ---- turning and moving

bool UnitCollider::MayRotate() {
  auto unit = self();
  return unit && unit->CanRoatate();
}

void UnitCollider::TurnToTarget(const engine::Ref<engine::Transform>& target) {
  if (target) TurnToTarget(target->position());
}

void UnitCollider::TurnToTarget(engine::Vector3 target) {
  auto node = transform();
  if (!node || !MayRotate()) return;
  const engine::Vector3 d = target - node->position();
  // At the unit's own position d is zero and the dot product 0, so the call ends at the next check
  // instead.
  if (engine::Vector3::Dot(d.normalized(), node->forward().normalized()) > kFacingDot) return;
  if (d == engine::Vector3()) return;
  const engine::Vector3 n = d.normalized();
  // Height is dropped after normalising, so the stored direction can be shorter than 1: an offset
  // of (0, 3, -4) gives (0, 0, -0.8).
  moveDirection = {n.x, 0, n.z};
  RotateTo(moveDirection);
}

void UnitCollider::RotateTo(engine::Vector3 direction) {
  auto node = transform();
  if (!node || !MayRotate()) return;
  const engine::Vector3 flat{direction.x, 0, direction.z};
  // A target straight above leaves no flat direction to look along, so the rotation stays while
  // moveDirection is still set.
  if (flat != engine::Vector3()) node->set_rotation(engine::Quaternion::LookRotation(flat.normalized(), engine::Vector3::up));
  moveDirection = direction;
}

void UnitCollider::StopRotation() {
  auto go = gameObject();
  if (!go) return;
  if (auto tween = go->GetComponent<engine::TweenRotation>()) tween->set_enabled(false);
}

void UnitCollider::SetPosition(engine::Vector3 pos, engine::Quaternion rotation) {
  if (auto node = transform()) {
    // Written straight to the node, so the controller's collision handling has no part in it.
    node->set_position(pos);
    node->set_rotation(rotation);
  }
}

void UnitCollider::Move(engine::Vector3 pos) {
  // pos is a displacement from the present place, not a destination.
  if (auto cc = characterController()) cc->Move(pos);
}

void UnitCollider::SimpleMove(engine::Vector3 pos) {
  if (auto cc = characterController()) cc->SimpleMove(pos);
}

}  // namespace OmbrelClient::Character
