#pragma once
// TweenColor: changes the colour of the widget of its object from `from` to `to`.
#include "engine/math/Color.h"
#include "engine/ui/UITweener.h"

namespace engine {

class TweenColor : public UITweener {
 public:
  Color from = Color::white;
  Color to = Color::white;

  Color value() const;
  void set_value(Color c);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }

  using UITweener::Begin;
  static Ref<TweenColor> Begin(const Ref<GameObject>& go, float duration, Color color);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine
