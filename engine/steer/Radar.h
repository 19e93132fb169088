#pragma once
// The steering library's radar: a behaviour that, every tick length of game
// time while enabled, overlaps a sphere of its detection radius around its
// position on the checked layers, keeps the colliders found and calls the
// overridable FilterDetected. The base filter sorts the detectables found
// (through the collider table of DetectableObject) into detected objects,
// vehicles and obstacles. Radars register in the ticked queue "Radar", which
// may spread many radars' ticks over frames. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/WeakRef.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Behaviour.h"
#include "engine/steer/DetectableObject.h"

namespace engine::steer {

class TickedObject;
class TickedQueue;
class Vehicle;

class Radar : public Behaviour {
 public:
  static constexpr const char* kQueueName = "Radar";

  float detectionRadius = 5;
  int32_t layersChecked = Physics::kAllLayers;
  bool drawGizmos = false;
  bool detectDisabledVehicles = false;

  float tickLength() const { return tickLength_; }
  // Applies to the next tick's due time once the current one is served.
  void set_tickLength(float seconds);

  void OnEnable() override;
  void OnDisable() override;
  // Forgets what it detected: radars of units that see each other would
  // otherwise keep each other's objects for ever.
  void OnDestroy() override;

  // One radar tick now: overlap, then FilterDetected.
  void Tick();
  // The default filter: detectables of the colliders, then vehicles and obstacles.
  virtual void FilterDetected();

  // The radar's own vehicle, never detected: the vehicle on its object.
  Ref<Vehicle> vehicle() const;
  Vector3 position() const;

  const std::vector<Ref<Collider>>& detectedColliders() const { return detectedColliders_; }
  std::vector<Ref<DetectableObject>> detected;
  std::vector<Ref<Vehicle>> vehicles;
  std::vector<Ref<DetectableObject>> obstacles;

 protected:
  std::vector<Ref<Collider>> detectedColliders_;

 private:
  float tickLength_ = 0.5f;
  std::shared_ptr<TickedObject> ticked_;
  // The vehicle found last: while it lives it is still the first one on the object.
  mutable WeakRef<Vehicle> own_;
};

}  // namespace engine::steer
