#pragma once
// MobaVehicle: a unit's steering vehicle, a component on the unit's object
// beside its radar (MobaRadar). It keeps the velocity the ticks compute, binds
// the radar to the unit, answers which vehicles count as the unit's
// neighbours (same tag, "Player" counting as "Hero", within a distance band
// and view cone) and hands the AI the radar's current targets. Set up once by
// the AI manager (Attach, then InitVechile), cleared when it stops or exits.
// Main thread only; no operation reports an error.
#include <memory>
#include <vector>

#include "ai/MobaTickedVehicle.h"
#include "engine/base/Ref.h"
#include "engine/base/WeakRef.h"

namespace engine {
class SphereCollider;
}
namespace OmbrelClient::Character {
class Entity;
}

namespace OmbrelClient::AI {

class MobaRadar;

class MobaVehicle : public MobaTickedVehicle {
 public:
  using Unit = engine::Ref<Character::Entity>;

  // The unit's vehicle and radar, added to its object when missing, and kept
  // in Entity::mVehicle and Entity::mRadar. Null without a live unit object.
  static std::shared_ptr<MobaVehicle> Attach(Character::Entity& unit);

  // The unit among the object's parents, found once and cached.
  Unit mUnit() const;

  // Collider radius 0.5; radius 1, turn time 0.3, no vertical movement, the
  // unit's move speed now as maximum speed, maximum force 10; the radar bound
  // to the unit with its warning range and a 0.2 s tick.
  void InitVechile();
  void InitSteerings() override;
  // The radar's current targets (empty without a radar).
  const std::vector<Unit>& GetNeighbors() const;
  // Clears the radar's targets.
  void Clear();
  bool IsInNeighborhood(const MobaVehicle& other, float minDistance, float maxDistance, float cosMaxAngle) const;
  // Allowed axes: (0,0,1) for x, (0,1,0) for y, (1,0,0) for z, summed.
  void SetAllowedMovementAreas(bool x, bool y, bool z);
  void SetTickLength(float tick_length);
  engine::Vector3 GetSteeringForce(float elapsedTime) const;
  // The new forward AdjustOrientation would set, or the zero vector.
  engine::Vector3 GetOrientation(float deltaTime) const;

  engine::Vector3 Velocity() const override { return _velocity; }
  // Clamped to the maximum speed; sets speed, target speed and orientation.
  void set_Velocity(engine::Vector3 value) override;
  void SetCalculatedVelocity(engine::Vector3 velocity) override { set_Velocity(velocity); }
  engine::Vector3 CalculatePositionDelta(float deltaTime) const override { return Velocity() * deltaTime; }
  // Only the target speed becomes 0.
  void ZeroVelocity() override { targetSpeed = 0; }

  engine::Vector3 _velocity;
  engine::Ref<engine::SphereCollider> mCollider;
  engine::Ref<MobaRadar> mRadar;

 private:
  const std::vector<Unit> noTargets_{};  // the answer without a radar
  mutable engine::WeakRef<Character::Entity> munit;
  mutable bool unitLooked_ = false;
};

}  // namespace OmbrelClient::AI
