/*
 * Turns steering forces into a velocity on a shared, throttled queue and, in update mode, into
 * movement each frame. Enabling puts an entry in the queue, whose callback runs CalculateForces;
 * the result passes through the virtual SetCalculatedVelocity to the derived class. Update then
 * reads speed, target speed and orientation to move and turn the object. The two halves share only
 * these fields, so frames between ticks go on with the last computed velocity.
 */
#include "ai/MobaTickedVehicle.h"

#include "core/log/ClientLogger.h"
#include "engine/base/Format.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/steer/TickedQueue.h"

namespace OmbrelClient::AI {

using engine::Vector3;

namespace {
std::string Components(Vector3 v) {
  return engine::ToString(v.x) + "," + engine::ToString(v.y) + "," + engine::ToString(v.z);
}
}  // namespace

void MobaTickedVehicle::OnEnable() {
  Vehicle::OnEnable();
  // The vehicle owns the entry and the entry owns this callback, so a strong pointer here would
  // form a cycle and keep the vehicle alive.
  std::weak_ptr<MobaTickedVehicle> self = std::static_pointer_cast<MobaTickedVehicle>(shared_from_this());
  _tickedObject = std::make_shared<engine::steer::TickedObject>(
      [self](engine::steer::TickedObject&) {
        auto v = self.lock();
        if (!v || v->IsDestroyed()) return;
        if (v->enabled())
          v->CalculateForces();
        else
          v->DeQueue();
      },
      _tickLength);
  // The queue is looked up by name here only, so a new queue name counts from the next enabling.
  // The two limits are written to the shared queue: the vehicle enabled last sets them for all its
  // users.
  _steeringQueue = engine::steer::TickedQueue::Get(_queueName);
  _steeringQueue->Add(_tickedObject);
  _steeringQueue->maxProcessedPerUpdate = _maxQueueProcessedPerUpdate;
  _steeringQueue->maxProcessingTimePerUpdate = _maxQueueProcessingTimePerUpdate;
}

void MobaTickedVehicle::OnDisable() {
  DeQueue();
  Vehicle::OnDisable();
}

void MobaTickedVehicle::Start() {
  if (isUpdate) {
    auto* go = gameObject();
    if (go) {
      // The object's own controller wins over one on a parent. Outside update mode nothing is
      // looked up, since nothing is moved here.
      characterController_ = go->GetComponent<engine::CharacterController>();
      if (!characterController_) characterController_ = go->GetComponentInParent<engine::CharacterController>();
    }
  }
  PreviousTickTime = engine::Time::time();
}

void MobaTickedVehicle::Update() {
  if (!canMove || !isUpdate) return;
  const float dt = engine::Time::deltaTime();
  ApplySteeringForce(dt);
  AdjustOrientation(dt);
}

Vector3 MobaTickedVehicle::Velocity() const { return forward() * Speed(); }

void MobaTickedVehicle::set_Velocity(Vector3 value) { Vehicle::set_Velocity(value); }

void MobaTickedVehicle::SetCalculatedVelocity(Vector3 velocity) { set_Velocity(velocity); }

Vector3 MobaTickedVehicle::CalculatePositionDelta(float deltaTime) const { return Velocity() * deltaTime; }

void MobaTickedVehicle::ZeroVelocity() {
  _speed = 0;
  targetSpeed = 0;
}

void MobaTickedVehicle::DeQueue() {
  if (_steeringQueue && _tickedObject) _steeringQueue->Remove(_tickedObject);
}

void MobaTickedVehicle::CalculateForces() {
  // The times shift before the early return, so DeltaTime spans the last two ticks even while the
  // vehicle may not move.
  PreviousTickTime = CurrentTickTime;
  CurrentTickTime = engine::Time::time();
  if (!canMove || engine::Mathf::Approximately(maxForce, 0) || engine::Mathf::Approximately(maxSpeed, 0)) return;
  const Vector3 force = SumSteeringForces();
  lastRawForce = force;
  // For example, a force of 30 with mass 2 gives 15, cut to 10 when maxForce is 10.
  Vector3 v = Vector3::ClampMagnitude(force / mass, maxForce);
  // A zero sum doesn't end the tick: post-processing still runs and may supply a velocity of its
  // own.
  if (v.sqrMagnitude() == 0) {
    ZeroVelocity();
    v = Vector3();
  }
  desiredVelocity = v;
  Vector3 adjusted = SumPostProcessForces();
  // A non-zero adjustment replaces the velocity instead of adding to it; zero means nothing to
  // adjust.
  if (!(adjusted == Vector3())) {
    adjusted = Vector3::ClampMagnitude(adjusted, maxSpeed);
    TraceDisplacement(adjusted, engine::Color::cyan);
    TraceDisplacement(v, engine::Color::white);
    v = adjusted;
  }
  SetCalculatedVelocity(v);
}

void MobaTickedVehicle::ApplySteeringForce(float elapsedTime) {
  // The axes act as a mask: with (1,0,1) a step of (0.3, 0.2, 0) becomes (0.3, 0, 0).
  const Vector3 delta = Vector3::Scale(CalculatePositionDelta(elapsedTime), allowedMovementAxes);
  if (!(delta == Vector3())) ClientLogger::Info(" ApplySteeringForce : acceleration = (" + Components(delta) + ")");
  auto* t = transform();
  // Exactly one mover is used, in this order: the character controller, a rigidbody that isn't
  // kinematic, then the bare transform.
  if (characterController_) {
    characterController_->Move(delta);
  } else if (auto rb = rigidbody(); rb && !rb->isKinematic) {
    rb->MovePosition(rb->position() + delta);
  } else if (t) {
    t->set_position(t->position() + delta);
  }
}

bool MobaTickedVehicle::NewForward(float deltaTime, Vector3& out) const {
  if (!(targetSpeed > minSpeedForTurning) || Velocity() == Vector3()) return false;
  Vector3 f = Vector3::Scale(OrientationVelocity, allowedMovementAxes).normalized();
  // Turns by a share of the way: 0.1 s with a turn time of 0.3 covers a third. A turn time of 0
  // faces the new direction at once.
  if (turnTime > 0) f = Vector3::Slerp(forward(), f, deltaTime / turnTime);
  out = f;
  return true;
}

void MobaTickedVehicle::AdjustOrientation(float deltaTime) {
  Vector3 f;
  if (!NewForward(deltaTime, f)) return;
  if (f == Vector3()) return;  // no direction to face
  ClientLogger::Info(" AdjustOrientation : newForward = (" + Components(f) + ")");
  if (auto* t = transform()) t->set_rotation(engine::Quaternion::LookRotation(f));
}

void MobaTickedVehicle::TraceDisplacement(Vector3, engine::Color) const {
  // Headless: the debug line has no screen to go to.
}

void MobaTickedVehicle::Stop() {
  // Blocks both the ticks' force sums and the per-frame move until canMove is set again; the queue
  // entry stays.
  canMove = false;
  ZeroVelocity();
}

}  // namespace OmbrelClient::AI
