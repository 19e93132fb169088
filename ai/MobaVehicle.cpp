/*
 * Ties a unit, its steering vehicle and its radar together and holds the velocity that the ticks
 * compute. Attach must run before InitVechile, which takes the radar from the unit. From then on
 * the radar fills its target list on its own ticks, and the vehicle only passes that list on. The
 * force and orientation getters compute a step without applying it.
 */
#include "ai/MobaVehicle.h"

#include <cmath>

#include "ai/MobaRadar.h"
#include "engine/math/Mathf.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "engine/steer/TickedQueue.h"
#include "units/Entity.h"
#include "units/TagManager.h"

namespace OmbrelClient::AI {

using engine::Vector3;

std::shared_ptr<MobaVehicle> MobaVehicle::Attach(Character::Entity& unit) {
  auto go = unit.gameObjectRef();
  if (!go) return nullptr;
  if (!unit.mVehicle) {
    // A component already on the object is reused, so a repeated call adds nothing.
    auto v = go->GetComponent<MobaVehicle>();
    if (!v) v = go->AddComponent<MobaVehicle>();
    unit.mVehicle = v.shared();
  }
  if (!unit.mRadar) {
    auto r = go->GetComponent<MobaRadar>();
    if (!r) r = go->AddComponent<MobaRadar>();
    unit.mRadar = r.shared();
  }
  return unit.mVehicle;
}

MobaVehicle::Unit MobaVehicle::mUnit() const {
  // The search is done once there is an object to search from, and its outcome is kept even when
  // no unit was found.
  if (!unitLooked_) {
    if (auto* go = gameObject()) {
      munit = go->GetComponentInParent<Character::Entity>();
      unitLooked_ = true;
    }
  }
  return munit;
}

void MobaVehicle::InitVechile() {
  Unit unit = mUnit();
  if (!unit) return;
  if (!unit->mVechileCollider) {
    // The unit's collider on the layer "Vehicle" (its "Vehicle" child).
    const int32_t layer = engine::LayerMask::NameToLayer("Vehicle");
    for (auto& c : unit->gameObject()->GetComponentsInChildren<engine::SphereCollider>(true))
      if (c->gameObject()->layer() == layer) {
        unit->mVechileCollider = c;
        break;
      }
  }
  mCollider = unit->mVechileCollider;
  if (mCollider) {
    mCollider->radius = 0.5f;
    // The radar gets from a collider to its vehicle through this registration; without it the unit
    // would go undetected.
    RegisterCollider(mCollider);
  }
  if (unit->mRadar) mRadar = engine::Ref<MobaRadar>(unit->mRadar);
  radius = 1;
  turnTime = 0.3f;
  allowedMovementAxes = Vector3(1, 0, 1);
  // A copy taken now: later changes of the unit's move speed don't reach the vehicle by
  // themselves.
  maxSpeed = unit->move_speed();
  maxForce = 10;
  drawGizmos = true;
  if (mRadar) {
    // Until this is set the radar's filter returns early and hands out no targets.
    mRadar->mUnit = unit;
    mRadar->detectionRadius = static_cast<float>(unit->warning_range());
    mRadar->set_tickLength(0.2f);
  }
}

void MobaVehicle::InitSteerings() { Vehicle::InitSteerings(); }

const std::vector<MobaVehicle::Unit>& MobaVehicle::GetNeighbors() const {
  return mRadar ? mRadar->GetTargets() : noTargets_;
}

void MobaVehicle::Clear() {
  if (mRadar) mRadar->Clear();
}

bool MobaVehicle::IsInNeighborhood(const MobaVehicle& other, float minDistance, float maxDistance,
                                   float cosMaxAngle) const {
  if (&other == this) return false;
  if (!Character::TagManager::CompareTag(mUnit(), other.mUnit())) return false;
  const Vector3 offset = other.position() - position();
  const float d2 = offset.sqrMagnitude();
  // Closer than the minimum counts in any direction, so the cone matters only inside the band.
  if (d2 < minDistance * minDistance) return true;
  if (d2 > maxDistance * maxDistance) return false;
  return Vector3::Dot(forward(), offset / std::sqrt(d2)) > cosMaxAngle;
}

// True, false, true gives (1,0,1), the same ground plane InitVechile sets.
void MobaVehicle::SetAllowedMovementAreas(bool x, bool y, bool z) {
  Vector3 axes;
  if (x) axes = axes + Vector3(0, 0, 1);
  if (y) axes = axes + Vector3(0, 1, 0);
  if (z) axes = axes + Vector3(1, 0, 0);
  allowedMovementAxes = axes;
}

void MobaVehicle::SetTickLength(float tick_length) {
  // Changes the present queue entry only; the next enabling makes a new one from _tickLength.
  if (_tickedObject) _tickedObject->tickLength = tick_length;
}

Vector3 MobaVehicle::GetSteeringForce(float elapsedTime) const {
  return Vector3::Scale(CalculatePositionDelta(elapsedTime), allowedMovementAxes);
}

Vector3 MobaVehicle::GetOrientation(float deltaTime) const {
  Vector3 f;
  return NewForward(deltaTime, f) ? f : Vector3();
}

void MobaVehicle::set_Velocity(Vector3 value) {
  // With a maximum of 5, (6,0,8) of length 10 becomes (3,0,4): speed 5, orientation (0.6,0,0.8).
  // Near zero speed the orientation is set to zero instead of dividing.
  _velocity = Vector3::ClampMagnitude(value, maxSpeed);
  _speed = _velocity.magnitude();
  targetSpeed = _speed;
  OrientationVelocity = engine::Mathf::Approximately(_speed, 0) ? Vector3() : _velocity / _speed;
}

}  // namespace OmbrelClient::AI
