#pragma once
// The view-root component of the window layer.
#include "engine/scene/Behaviour.h"

namespace OmbrelClient::Framework {

class ViewRoot : public engine::Behaviour {
 public:
  static inline engine::Ref<ViewRoot> Instance;
  void Awake() override { Instance = engine::Ref<ViewRoot>(this); }
};

}  // namespace OmbrelClient::Framework
