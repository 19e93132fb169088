#pragma once
// QuillonWidgetsGroup: sets the colour or the alpha of every UI widget on its
// object and below it (inactive ones included, collected when it wakes) at
// once. Before it has collected its widgets, setting either changes nothing.
// Main thread only.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class UIWidget;
}

class QuillonWidgetsGroup : public engine::Behaviour {
 public:
  // Null until the widgets are collected.
  std::vector<engine::Ref<engine::UIWidget>>* widgets() { return collected_ ? &widgets_ : nullptr; }

  engine::Color color() const { return _color; }
  void set_color(engine::Color value);
  float alpha() const { return _alpha; }
  void set_alpha(float value);
  void CollectWidgets();

  void Awake() override { CollectWidgets(); }

 private:
  std::vector<engine::Ref<engine::UIWidget>> widgets_;
  bool collected_ = false;
  float _alpha = 1;
  engine::Color _color = engine::Color::white;
};
