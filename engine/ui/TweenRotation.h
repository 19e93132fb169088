#pragma once
// TweenRotation: turns its object's local rotation from the Euler angles
// `from` to `to` (degrees), interpolating the angles themselves so that a
// tween over more than half a turn spins the whole way.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UITweener.h"

namespace engine {

class TweenRotation : public UITweener {
 public:
  Vector3 from;
  Vector3 to;

  Quaternion value() const;
  void set_value(Quaternion q);
  void SetStartToCurrentValue() override { from = value().eulerAngles(); }
  void SetEndToCurrentValue() override { to = value().eulerAngles(); }

  using UITweener::Begin;
  static Ref<TweenRotation> Begin(const Ref<GameObject>& go, float duration, Quaternion rot);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine
