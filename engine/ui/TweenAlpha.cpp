/*
 * Fades whichever target the object has, looked up afresh on every read and write, so a widget
 * added later takes over from the panel.
 */
#include "engine/ui/TweenAlpha.h"

#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace engine {

float TweenAlpha::value() const {
  if (auto w = GetComponent<UIWidget>()) return w->alpha();
  if (auto p = GetComponent<UIPanel>()) return p->alpha;
  // With neither target present, the value reads as fully opaque.
  return 1.0f;
}

void TweenAlpha::set_value(float v) {
  if (auto w = GetComponent<UIWidget>()) w->set_alpha(v);
  else if (auto p = GetComponent<UIPanel>()) p->alpha = v;
}

void TweenAlpha::OnUpdate(float factor, bool) { set_value(from + (to - from) * factor); }

Ref<TweenAlpha> TweenAlpha::Begin(const Ref<GameObject>& go, float duration, float alpha) {
  return BeginWithDuration<TweenAlpha>(go, duration, [&](TweenAlpha& t) {
    t.from = t.value();
    t.to = alpha;
  });
}

}  // namespace engine
