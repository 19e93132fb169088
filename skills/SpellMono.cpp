#include "skills/SpellMono.h"

// The engine layer has no particle systems yet, so the walk over the
// object's particle systems finds none and the life is 0.
float SpellMono::getMaxParticleLife() { return 0.0f; }
