/*
 * Answers layout and hit-test questions from the widget's own size and its nearest panel, which is
 * searched for on each call.
 */
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/ui/UIPanel.h"

namespace engine {

void UIWidget::SetDimensions(int32_t w, int32_t h) {
  width = std::max(w, 2);
  height = std::max(h, 2);
}

Ref<UIPanel> UIWidget::panel() const {
  auto* t = transform();
  return t ? UIPanel::Find(t) : Ref<UIPanel>();
}

int32_t UIWidget::drawCallRenderQueue() const {
  auto p = panel();
  if (p && p->renderQueue != UIPanel::RenderQueue::Automatic) return p->startingRenderQueue;
  return 3000;
}

bool UIWidget::Contains(Vector3 worldPoint) const {
  auto* t = transform();
  if (!t) return false;
  // In local space the object's rotation and scale drop out, so width 100 covers x from -50 to 50,
  // edges included.
  Vector3 local = t->InverseTransformPoint(worldPoint);
  return std::fabs(local.x) <= width * 0.5f && std::fabs(local.y) <= height * 0.5f;
}

}  // namespace engine
