#pragma once
// Renderer: whether something of the object is drawn, as state only (nothing
// is drawn headless). Templates set `enabled` ("engine.Renderer"); effect and
// unit code switch it to show or hide. Main thread only, like every component.
#include "engine/scene/Component.h"

namespace engine {

class Renderer : public Component {
 public:
  bool enabled = true;
};

}  // namespace engine
