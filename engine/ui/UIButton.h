#pragma once
// UIButton: a clickable widget object. A click that the UI camera delivers
// ("OnClick") runs the onClick handlers while the button is enabled (isEnabled
// and the component active); UIButton::current is the button whose handlers run.
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class UIButton : public Behaviour {
 public:
  using Handler = Delegate<void()>;
  enum class State { Normal, Hover, Pressed, Disabled };

  bool isEnabled = true;
  Event<void()> onClick;

  State state() const { return state_; }
  void SetState(State s, bool immediate);

  // The button whose click handlers run, null otherwise.
  static Ref<UIButton> current();

  // Message receivers (registered with the type registry).
  void OnClick();
  void OnPress(const Variant& isPressed);

 private:
  State state_ = State::Normal;
};

}  // namespace engine
