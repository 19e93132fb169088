#pragma once
// TweenManager: marks a window's opening tweeners (one position and one scale
// tweener, set on the template). The window framework hands it the callback
// that reports the end of the opening animation when the window opens.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"

namespace OmbrelClient::Framework {

class TweenManager : public engine::Behaviour {
 public:
  engine::Ref<engine::TweenPosition> finalTweener;
  engine::Ref<engine::TweenScale> tweenScale;
  std::vector<engine::Ref<engine::UITweener>> tweeners;

  // The finished list of each set tweener becomes this one callback.
  void SetTweenerCallback(const engine::UITweener::Callback& callback);
  // tweeners = every tweener in the object's tree, inactive ones included.
  void CollectObjects();
};

}  // namespace OmbrelClient::Framework
