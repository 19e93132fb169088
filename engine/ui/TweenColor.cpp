/*
 * Drives the widget's colour, alpha included, from the factor that the base tweener has already
 * clamped and eased.
 */
#include "engine/ui/TweenColor.h"

#include "engine/ui/UIWidget.h"

namespace engine {

Color TweenColor::value() const {
  auto w = GetComponent<UIWidget>();
  // Objects without a widget read as white, and writes to them do nothing.
  return w ? w->color : Color::white;
}

void TweenColor::set_value(Color c) {
  if (auto w = GetComponent<UIWidget>()) w->color = c;
}

void TweenColor::OnUpdate(float factor, bool) { set_value(Color::LerpUnclamped(from, to, factor)); }

Ref<TweenColor> TweenColor::Begin(const Ref<GameObject>& go, float duration, Color color) {
  return BeginWithDuration<TweenColor>(go, duration, [&](TweenColor& t) {
    t.from = t.value();
    t.to = color;
  });
}

}  // namespace engine
