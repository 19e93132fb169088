#pragma once
// DestroySpellTimed: removes its object once the object's particle effect
// has played: when the object wakes, its destruction is scheduled after
// getMaxParticleLife() scaled seconds.
#include "skills/SpellMono.h"

class DestroySpellTimed : public SpellMono {
 public:
  void Awake() override;
};
