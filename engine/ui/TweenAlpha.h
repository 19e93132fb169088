#pragma once
// TweenAlpha: fades the widget of its object (or, without one, its panel)
// from `from` to `to`.
#include "engine/ui/UITweener.h"

namespace engine {

class TweenAlpha : public UITweener {
 public:
  float from = 1.0f;
  float to = 1.0f;

  float value() const;
  void set_value(float v);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }

  using UITweener::Begin;
  static Ref<TweenAlpha> Begin(const Ref<GameObject>& go, float duration, float alpha);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine
