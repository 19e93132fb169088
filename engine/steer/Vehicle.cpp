/*
 * Sorts the steerings on the vehicle's object into two lists and sums their weighed forces on
 * demand. The sums read the lists as they stand, so a changed isPostProcess takes effect only when
 * InitSteerings runs again.
 */
#include "engine/steer/Vehicle.h"

#include "engine/base/Exceptions.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/steer/Steering.h"

namespace engine::steer {

Vector3 Vehicle::position() const {
  auto* t = transform();
  return t ? t->position() : Vector3();
}

Vector3 Vehicle::forward() const {
  auto* t = transform();
  return t ? t->forward() : Vector3::forward;
}

Ref<Rigidbody> Vehicle::rigidbody() const {
  auto* go = gameObject();
  return go ? go->GetComponent<Rigidbody>() : Ref<Rigidbody>();
}

// Velocity() is a fixed zero in this class, so a kind whose velocity can be set has to override
// this.
void Vehicle::set_Velocity(Vector3) {
  throw InvalidOperationException("The velocity of this vehicle cannot be set directly");
}

void Vehicle::InitSteerings() {
  steerings.clear();
  postProcessSteerings.clear();
  auto* go = gameObject();
  if (!go) return;
  for (auto& s : go->GetComponents<Steering>()) (s->isPostProcess ? postProcessSteerings : steerings).push_back(s);
}

namespace {
Vector3 SumOf(const Vehicle& v, const std::vector<Ref<Steering>>& list) {
  Vector3 sum;
  // Null and disabled entries are skipped before WeighedForce, so a disabled steering's
  // CalculateForce does not run.
  for (const auto& s : list)
    if (s && s->enabled()) sum = sum + s->WeighedForce(v);
  return sum;
}
}  // namespace

Vector3 Vehicle::SumSteeringForces() const { return SumOf(*this, steerings); }
Vector3 Vehicle::SumPostProcessForces() const { return SumOf(*this, postProcessSteerings); }

}  // namespace engine::steer
