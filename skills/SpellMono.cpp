/*
 * Estimates how long an object's particle effect lasts from the particle systems in its hierarchy.
 */
#include "skills/SpellMono.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

float SpellMono::getMaxParticleLife() {
  engine::GameObject* go = gameObject();
  if (!go) return 0.0f;
  float life = 0.0f;
  for (const auto& system : go->GetComponentsInChildren<engine::ParticleSystem>()) {
    if (!system) continue;
    if (system->loop) return 10.0f;  // a looping effect never ends by itself
    // Durations are not added up: systems of 2 s and 3.5 s give 3.5.
    life = std::max(life, system->duration);
  }
  return life;
}
