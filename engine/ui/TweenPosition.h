#pragma once
// TweenPosition: moves its object from `from` to `to` (local position, or
// world position with worldSpace).
#include "engine/math/Vector3.h"
#include "engine/ui/UITweener.h"

namespace engine {

class TweenPosition : public UITweener {
 public:
  Vector3 from;
  Vector3 to;
  bool worldSpace = false;

  Vector3 value() const;
  void set_value(Vector3 v);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }

  using UITweener::Begin;
  static Ref<TweenPosition> Begin(const Ref<GameObject>& go, float duration, Vector3 pos);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine
