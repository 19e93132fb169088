#pragma once
// UISlider: a value from 0 to 1 (a progress bar or a draggable thumb). Setting
// the value clamps it and runs onChange when it changed.
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class UISlider : public Behaviour {
 public:
  Event<void()> onChange;

  float value() const { return value_; }
  void set_value(float v);

 private:
  float value_ = 1.0f;
};

}  // namespace engine
