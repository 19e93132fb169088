/*
 * Handles click and press messages, with one per-engine slot naming the button being clicked.
 */
#include "engine/ui/UIButton.h"

#include "engine/base/EngineContext.h"

namespace engine {

namespace {
struct ButtonPart : EngineContext::Part {
  Ref<UIButton> current;
};
ButtonPart& P() { return EngineContext::Of<ButtonPart>("UIButton"); }
}  // namespace

Ref<UIButton> UIButton::current() { return P().current; }

void UIButton::SetState(State s, bool) { state_ = s; }

void UIButton::OnClick() {
  if (!isEnabled || !isActiveAndEnabled()) return;
  auto& p = P();
  // Saved because a handler may click another button, after which the outer one must be current
  // again.
  Ref<UIButton> previous = p.current;
  p.current = Ref<UIButton>(this);
  struct Restore {
    ButtonPart& p;
    Ref<UIButton> previous;
    // Also runs when a handler throws.
    ~Restore() { p.current = previous; }
  } restore{p, previous};
  onClick.Invoke();
}

void UIButton::OnPress(const Variant& isPressed) {
  if (!isEnabled) return;
  // Non-bool payloads count as a release.
  SetState(isPressed.kind() == Variant::Kind::Bool && isPressed.as<bool>() ? State::Pressed : State::Normal, false);
}

}  // namespace engine
