/*
 * Clamps before comparing, so setting 1.5 while at 1 invokes no handlers.
 */
#include "engine/ui/UISlider.h"

#include "engine/math/Mathf.h"

namespace engine {

void UISlider::set_value(float v) {
  float clamped = Mathf::Clamp01(v);
  if (clamped == value_) return;
  value_ = clamped;
  onChange.Invoke();
}

}  // namespace engine
