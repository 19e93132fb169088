#pragma once
// ReplayEffect: plays the particle systems of its object and active
// descendants again every `replayTime` seconds of game time (none while the
// game time stands still), counted from when it is enabled. Main thread only.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class ParticleSystem;
}

class ReplayEffect : public engine::Behaviour {
 public:
  float replayTime = 1;
  float lastTime = 0;
  std::vector<engine::Ref<engine::ParticleSystem>> particles;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
};
