#include "ai/MobaRadar.h"

#include <algorithm>
#include <typeinfo>

#include "ai/MobaVehicle.h"
#include "core/bases/MobaProfiler.h"
#include "engine/physics/Collider.h"
#include "engine/scene/TagManager.h"
#include "units/Entity.h"

namespace OmbrelClient::AI {

void MobaRadar::OnDestroy() {
  mTargets.clear();
  Radar::OnDestroy();
}

void MobaRadar::Awake() {
  layersChecked = engine::LayerMask::GetMask({"Vehicle"});
  drawGizmos = false;
  set_tickLength(0.2f);
  Radar::Awake();
}

void MobaRadar::InitRadar(const Unit& unit, float radius, float tick) {
  mUnit = unit;
  detectionRadius = radius;
  set_tickLength(tick);
}

void MobaRadar::FilterDetected() {
  if (!mUnit || !mUnit->aiManager()) return;
  MobaProfiler::StartProfile("MobaRadar.FilterDetected");
  vehicles.clear();
  obstacles.clear();
  detected.clear();
  mTargets.clear();
  const auto own = vehicle();
  for (const auto& c : detectedColliders_) {
    if (!c.raw()) continue;
    auto d = engine::steer::DetectableObject::ForCollider(c.raw()->GetInstanceID());
    if (!d || d == own) continue;
    // A unit's vehicle is found through each of its colliders on the layer: once.
    if (std::find(detected.begin(), detected.end(), d) == detected.end()) detected.push_back(std::move(d));
  }
  for (const auto& d : detected) {
    // Cast in place; the list's reference shares the detectable's ownership.
    // The units' vehicles are of this very type: their test is a type compare.
    engine::steer::DetectableObject* raw = d.raw();
    auto* v = typeid(*raw) == typeid(MobaVehicle) ? static_cast<MobaVehicle*>(raw) : dynamic_cast<MobaVehicle*>(raw);
    if (!v || v->IsDestroyed() || !(v->enabled() || detectDisabledVehicles)) continue;
    Unit unit = v->mUnit();
    vehicles.emplace_back(std::shared_ptr<engine::steer::Vehicle>(d.shared(), v));
    if (!unit) continue;
    if (unit->isBuilding()) obstacles.push_back(d);
    if (unit->isLive()) mTargets.push_back(std::move(unit));
  }
  MobaProfiler::EndProfile("MobaRadar.FilterDetected");
  mUnit->UpdateAI_Targets(mTargets);
}

}  // namespace OmbrelClient::AI
