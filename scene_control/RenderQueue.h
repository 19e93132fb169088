#pragma once
// RenderQueue: puts the particle systems of its object and active
// descendants into a fixed render queue (`renderQueue`, default 4000) when it
// wakes, on each one's renderer's own material. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
class ParticleSystem;
class Renderer;
}  // namespace engine

class RenderQueue : public engine::Behaviour {
 public:
  int32_t renderQueue = 4000;
  std::vector<engine::Ref<engine::Material>> mat;  // not used
  engine::Ref<engine::Renderer> meshRender;        // not used
  std::vector<engine::Ref<engine::ParticleSystem>> particles;

  void Awake() override;
};
