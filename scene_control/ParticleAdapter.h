#pragma once
// ParticleAdapter: the part of an effect template that shows or hides the
// effect's renderers (`rd`, set in the template) in one call; the unit model
// calls it when it shows or hides a unit's effects. Missing renderers are
// skipped. Main thread only; nothing fails.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Renderer;
}

class ParticleAdapter : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Renderer>> rd;

  void ShowRenders(bool show);
};
