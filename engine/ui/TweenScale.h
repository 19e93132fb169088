#pragma once
// TweenScale: scales its object from `from` to `to` (local scale).
#include "engine/math/Vector3.h"
#include "engine/ui/UITweener.h"

namespace engine {

class TweenScale : public UITweener {
 public:
  Vector3 from{1, 1, 1};
  Vector3 to{1, 1, 1};

  Vector3 value() const;
  void set_value(Vector3 v);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }

  using UITweener::Begin;
  static Ref<TweenScale> Begin(const Ref<GameObject>& go, float duration, Vector3 scale);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine
