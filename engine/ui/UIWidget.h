#pragma once
// UIWidget: base of the drawn widgets (label, sprite, texture). A widget is a
// rectangle of width x height centred on its object, with a colour (its alpha
// is the widget's alpha) and a depth inside its panel. A widget whose
// raycastTarget is set takes part in the UI camera's hit test and so
// receives press, drag and click events. Main thread only.
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class UIPanel;

class UIWidget : public Behaviour {
 public:
  Color color = Color::white;
  int32_t depth = 0;
  int32_t width = 100;
  int32_t height = 100;
  bool raycastTarget = false;

  float alpha() const { return color.a; }
  void set_alpha(float value) { color.a = value; }
  Vector2 localSize() const { return Vector2(static_cast<float>(width), static_cast<float>(height)); }
  // Sizes below 2 are raised to 2, as the toolkit's minimum.
  void SetDimensions(int32_t w, int32_t h);

  // The panel the widget draws in: the nearest one on its object or above.
  Ref<UIPanel> panel() const;
  // The render queue of the widget's draw call: its panel's starting queue
  // when the panel starts at a fixed queue, else 3000.
  int32_t drawCallRenderQueue() const;
  // Whether the world point lies inside the widget's rectangle (z ignored).
  bool Contains(Vector3 worldPoint) const;
};

}  // namespace engine
