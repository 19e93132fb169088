#pragma once
// SetParticleColors: the tint switch of an effect. When it wakes it takes the
// renderers of its object and active descendants and keeps the "_TintColor"
// of each one's own material; SetRenderType(red) tints them all pure red and
// SetRenderType(normal) gives each its kept colour back (colours that other
// code set in between are overwritten). The skill buttons tint their aiming
// effect with it. Main thread only; renderers gone since are skipped.
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Renderer;
}

class SetParticleColors : public engine::Behaviour {
 public:
  enum class ColorType : int32_t { normal = 0, red = 1 };

  std::vector<engine::Ref<engine::Renderer>> Renderers;
  std::vector<engine::Color> RendererColors;
  ColorType currentColorType = ColorType::normal;

  void Awake() override;
  void SetRenderType(ColorType ct);
};
