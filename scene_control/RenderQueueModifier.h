#pragma once
// RenderQueueModifier: keeps the renderers of its object (and active
// descendants, taken when it starts) just in front of or just behind a UI
// widget: at every fixed step their own materials get the widget's draw-call
// render queue + 1 (FRONT) or - 1 (BACK), rewritten only when that queue
// changed. Without a widget nothing changes. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Renderer;
class UIWidget;
}  // namespace engine

class RenderQueueModifier : public engine::Behaviour {
 public:
  enum class RenderType : int32_t { FRONT = 0, BACK = 1 };

  engine::Ref<engine::UIWidget> mtarget;
  RenderType mtype = RenderType::FRONT;
  std::vector<engine::Ref<engine::Renderer>> _renderers;
  int32_t _lastQueue = 0;

  void SetTargetRenderType(const engine::Ref<engine::UIWidget>& widget, RenderType type) {
    mtarget = widget;
    mtype = type;
  }
  void Start() override;
  void FixedUpdate() override;
};
