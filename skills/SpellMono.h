#pragma once
// SpellMono: base of the spell behaviours.
#include "core/bases/MobaMono.h"

class SpellMono : public MobaMono {
 public:
  // The life of the object's particle effect: over the active particle
  // systems of the object and its descendants, in order, 10 as soon as one
  // loops, otherwise the longest duration; 0 when there are none.
  float getMaxParticleLife();
};
