#pragma once
// UIPanel: the draw-order unit of the widget toolkit. Widgets below a panel
// (up to the next panel) draw in the panel's order: by panel depth first,
// then by widget depth. The render-queue mode says where the panel's draw
// calls start (headless: recorded, read back by the window framework).
// Main thread only; fields are plain and set by templates or code.
#include <cstdint>

#include "engine/scene/Behaviour.h"

namespace engine {

class UIPanel : public Behaviour {
 public:
  enum class RenderQueue : int32_t { Automatic = 0, StartAt = 1, Explicit = 2 };

  int32_t depth = 0;
  RenderQueue renderQueue = RenderQueue::Automatic;
  int32_t startingRenderQueue = 3000;
  float alpha = 1.0f;

  // The nearest panel on the object or above it, inactive ones included; null when none.
  static Ref<UIPanel> Find(const Transform* t);
};

}  // namespace engine
