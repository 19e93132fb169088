/*
 * Runs a periodic sphere overlap and sorts the result into lists. Enabling puts one reused ticked
 * object into the shared queue and disabling takes it out; its callback runs Tick, which replaces
 * the collider list and hands over to the virtual FilterDetected.
 */
#include "engine/steer/Radar.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/steer/TickedQueue.h"
#include "engine/steer/Vehicle.h"

namespace engine::steer {

void Radar::set_tickLength(float seconds) {
  tickLength_ = seconds;
  // Before the first enabling there is no ticked object; OnEnable passes the stored length on.
  if (ticked_) ticked_->tickLength = seconds;
}

void Radar::OnEnable() {
  if (!ticked_) {
    // The radar owns the ticked object, so a shared pointer in its callback would keep both alive
    // for ever.
    std::weak_ptr<Radar> self = std::static_pointer_cast<Radar>(shared_from_this());
    ticked_ = std::make_shared<TickedObject>(
        [self](TickedObject&) {
          if (auto r = self.lock(); r && !r->IsDestroyed()) r->Tick();
        },
        tickLength_);
  }
  ticked_->tickLength = tickLength_;
  TickedQueue::Get(kQueueName)->Add(ticked_);
}

void Radar::OnDisable() {
  if (ticked_)
    if (auto q = TickedQueue::Get(kQueueName, false)) q->Remove(ticked_);
}

void Radar::OnDestroy() {
  detected.clear();
  vehicles.clear();
  obstacles.clear();
  detectedColliders_.clear();
}

Vector3 Radar::position() const {
  auto* t = transform();
  return t ? t->position() : Vector3();
}

Ref<Vehicle> Radar::vehicle() const {
  // Components are only appended, and GetComponent skips destroyed ones: a
  // live vehicle found before is still the first live one.
  if (auto v = own_.lock(); v.alive()) return v;
  auto* go = gameObject();
  auto v = go ? go->GetComponent<Vehicle>() : Ref<Vehicle>();
  // A null result is looked up again at the next call, so a vehicle added later is found.
  own_ = v;
  return v;
}

void Radar::Tick() {
  detectedColliders_ = Physics::OverlapSphere(position(), detectionRadius, layersChecked);
  FilterDetected();
}

void Radar::FilterDetected() {
  detected.clear();
  vehicles.clear();
  obstacles.clear();
  const auto own = vehicle();
  for (const auto& c : detectedColliders_) {
    if (!c.raw()) continue;
    auto d = DetectableObject::ForCollider(c.raw()->GetInstanceID());
    if (!d || d == own) continue;
    // An object with several colliders is listed once, at the place of its first: wall, b, wall
    // gives wall, b.
    if (std::find(detected.begin(), detected.end(), d) == detected.end()) detected.push_back(d);
  }
  for (const auto& d : detected) {
    if (auto v = d.As<Vehicle>(); v) {
      // A disabled vehicle left out here is no obstacle either, but stays in detected.
      if (v->enabled() || detectDisabledVehicles) vehicles.push_back(v);
    } else {
      obstacles.push_back(d);
    }
  }
}

}  // namespace engine::steer
