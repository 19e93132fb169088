#pragma once
// UnitCollider: the unit component that owns the unit's physical presence.
// At init it makes the rigid body kinematic without gravity, sets up the
// selection capsule (the unit's tag, height 2, or twice the monster row's
// "scale", radius 0.5, a trigger) and records the unit's team; start enables
// the character controller and capsule, stop disables them and puts the team
// back. It answers the unit's height (the controller's, else the capsule's,
// times the node's local x scale), centre, top, feet and bones, moves the
// unit through its controller, turns it toward a target, and changes and
// restores its layer (one remembered layer) and team (name and type). Missing
// parts make a step do nothing or fall back; nothing is reported. Called by
// the unit's registry hooks and the unit; main thread only.
#include <cstdint>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "units/BoneAnchorType.h"
#include "units/TeamType.h"
#include "units/UnitComponent.h"

namespace OmbrelClient::Character {

class UnitCollider : public UnitComponent {
 public:
  UnitCollider();
  explicit UnitCollider(const engine::Ref<Entity>& self);

  TeamType sourceTeamType = TeamType::LM;
  int32_t sourceLayer = 0;
  engine::Vector3 moveDirection;
  float targetlockdirection = 0.5f;

  void OnInit() override;
  void OnStart() override;
  void OnStop() override;

  void EnableCollider(bool enabled);
  float GetHeight();
  engine::Vector3 GetCenter();
  engine::Vector3 GetTop();
  engine::Vector3 GetFeet();
  // The node and offset of an anchor: the unit's node with the centre or top
  // offset, or a present bone of the array with no offset.
  void GetBone(int32_t bone_type, engine::Ref<engine::Transform>& bone, engine::Vector3& offset);
  // The anchor's world position; the zero vector for a missing bone or an unknown anchor.
  engine::Vector3 GetBone(BoneAnchorType bone_type);

  void InitLayer();
  void ChangeLayer(const std::string& newLayer);
  void RevertLayer();
  TeamType InitTeam();
  void SetTeam(TeamType teamType);
  void RevertTeam();

  void TurnToTarget(const engine::Ref<engine::Transform>& target);
  void TurnToTarget(engine::Vector3 target);
  void setDirection(engine::Vector3 direction) { moveDirection = direction; }
  engine::Vector3 getDirection() const { return moveDirection; }
  // Disables the UI rotation tween on the unit's object, when it has one.
  void StopRotation();
  void SetPosition(engine::Vector3 pos, engine::Quaternion rotation);
  void Move(engine::Vector3 pos);
  void SimpleMove(engine::Vector3 pos);

 private:
  void SetUpSelectCollider();
  void RotateTo(engine::Vector3 direction);
  bool MayRotate();
  engine::Vector3 Position();
};

}  // namespace OmbrelClient::Character
