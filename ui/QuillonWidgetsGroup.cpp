/*
 * Keeps the widget list from the last CollectWidgets and writes each new colour or alpha to its
 * non-null entries, so a widget added later needs another collection.
 */
#include "ui/QuillonWidgetsGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIWidget.h"

void QuillonWidgetsGroup::CollectWidgets() {
  widgets_ = gameObject()->GetComponentsInChildren<engine::UIWidget>(true);
  collected_ = true;
}

void QuillonWidgetsGroup::set_color(engine::Color value) {
  if (!collected_) return;
  _color = value;
  for (auto& w : widgets_)
    if (w) w->color = value;
}

void QuillonWidgetsGroup::set_alpha(float value) {
  if (!collected_) return;
  _alpha = value;
  for (auto& w : widgets_)
    if (w) w->set_alpha(value);
}
