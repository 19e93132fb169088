#pragma once
// MobaRadar: a unit's radar, a component on the unit's object. Every 0.2 s it
// overlaps the unit's warning range on the layer "Vehicle", keeps the live
// units of the steering vehicles it found as its targets (buildings, alive or
// not, also as steering obstacles) and hands the targets to the unit
// (Entity::UpdateAI_Targets): that call is the unit's AI tick. Until the
// unit's vehicle binds it to the unit (MobaVehicle::InitVechile), or while the
// unit has no AI manager, a tick keeps its lists and hands nothing on.
// Main thread only; no operation reports an error.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/WeakRef.h"
#include "engine/steer/Radar.h"

namespace OmbrelClient::Character {
class Entity;
}

namespace OmbrelClient::AI {

class MobaRadar : public engine::steer::Radar {
 public:
  using Unit = engine::Ref<Character::Entity>;

  // Checked layers: "Vehicle" only; no debug drawing; tick 0.2 s.
  void Awake() override;
  void OnDestroy() override;
  // The per-tick filter, called after each overlap.
  void FilterDetected() override;
  void Clear() { mTargets.clear(); }
  void InitRadar(const Unit& unit, float radius, float tick);
  // The live units of the last tick (the same list object every time).
  const std::vector<Unit>& GetTargets() const { return mTargets; }

  std::vector<Unit> mTargets;
  engine::WeakRef<Character::Entity> mUnit;
};

}  // namespace OmbrelClient::AI
