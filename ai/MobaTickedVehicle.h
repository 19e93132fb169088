#pragma once
// MobaTickedVehicle: the ticked part of a unit's steering vehicle. While its
// component is enabled it is registered in the shared ticked queue of its
// queue name ("Steering", 0.1 s ticks, at most 20 entries and 0.5 s of
// processing per frame); each tick sums the weighed forces of its enabled
// steering behaviours into a desired velocity, lets the enabled
// post-processing behaviours adjust it, and hands the result to
// SetCalculatedVelocity. Only with update mode on (isUpdate, a template
// setting) does it also move and turn its object every frame. Velocity cannot
// be written on this class (InvalidOperationException); MobaVehicle can.
// Main thread only.
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/steer/Vehicle.h"

namespace engine {
class CharacterController;
}
namespace engine::steer {
class TickedObject;
class TickedQueue;
}  // namespace engine::steer

namespace OmbrelClient::AI {

class MobaTickedVehicle : public engine::steer::Vehicle {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  // The per-frame move and turn, only while it may move and isUpdate is set.
  void Update() override;

  float Speed() const override { return _speed; }
  // The transform's forward times Speed.
  engine::Vector3 Velocity() const override;
  // Fails: the velocity of this vehicle cannot be set directly.
  void set_Velocity(engine::Vector3 value) override;
  float DeltaTime() const override { return CurrentTickTime - PreviousTickTime; }

  virtual void SetCalculatedVelocity(engine::Vector3 velocity);
  virtual engine::Vector3 CalculatePositionDelta(float deltaTime) const;
  virtual void ZeroVelocity();

  const std::string& QueueName() const { return _queueName; }
  void set_QueueName(std::string name) { _queueName = std::move(name); }
  const std::shared_ptr<engine::steer::TickedQueue>& SteeringQueue() const { return _steeringQueue; }
  const std::shared_ptr<engine::steer::TickedObject>& TickedObject() const { return _tickedObject; }
  const engine::Ref<engine::CharacterController>& CharacterController() const { return characterController_; }

  // Removes the ticked entry from its queue, when there is one.
  void DeQueue();
  // One steering tick (the entry's callback while the component is enabled).
  void CalculateForces();
  void ApplySteeringForce(float elapsedTime);
  void AdjustOrientation(float deltaTime);
  // A debug line of the displacement, only with _traceAdjustments.
  void TraceDisplacement(engine::Vector3 delta, engine::Color color) const;
  // can-move off, then ZeroVelocity.
  void Stop();

  std::string _queueName = "Steering";
  float _tickLength = 0.1f;
  int32_t _maxQueueProcessedPerUpdate = 20;
  float _maxQueueProcessingTimePerUpdate = 0.5f;
  bool _traceAdjustments = false;
  bool isUpdate = false;
  float _speed = 0;
  float PreviousTickTime = 0, CurrentTickTime = 0;
  engine::Vector3 OrientationVelocity;

 protected:
  // The new forward AdjustOrientation would set, or none when it would not turn.
  bool NewForward(float deltaTime, engine::Vector3& out) const;

  std::shared_ptr<engine::steer::TickedObject> _tickedObject;
  std::shared_ptr<engine::steer::TickedQueue> _steeringQueue;
  engine::Ref<engine::CharacterController> characterController_;
};

}  // namespace OmbrelClient::AI
