#pragma once
// The legacy clip animation component: a list of clip names on an object,
// played without a controller. The client only detects it (a model that
// carries one gets no animator driver), so it holds its clips and nothing
// plays them. Main thread only.
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {

class Animation : public Behaviour {
 public:
  std::vector<std::string> clips;
  bool playAutomatically = true;
};

}  // namespace engine
