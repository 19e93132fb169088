#pragma once
// SimulateParticle: keeps a particle system (`p`, with its child systems)
// running on the unscaled clock, so it animates while the game time is
// stopped: every frame it is advanced by the unscaled frame time without
// restarting. Main thread only.
#include "engine/base/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class ParticleSystem;
}

class SimulateParticle : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> p;

  void SetParticleSystem(const engine::Ref<engine::ParticleSystem>& ps) { p = ps; }
  void Update() override;
};
