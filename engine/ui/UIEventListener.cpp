/*
 * Translates named messages into typed handler calls that pass the listener's own object first.
 * Payloads arrive as variants, so they are type-checked before reading and fall back to a neutral
 * value.
 */
#include "engine/ui/UIEventListener.h"

#include "engine/scene/GameObject.h"

namespace engine {

Ref<UIEventListener> UIEventListener::Get(const Ref<GameObject>& go) {
  if (!go) return Ref<UIEventListener>();
  // Reusing the listener keeps the handlers others have added.
  if (auto l = go->GetComponent<UIEventListener>()) return l;
  return go->AddComponent<UIEventListener>();
}

// Handlers are skipped while the listener is disabled, as the toolkit's are.
void UIEventListener::OnClick() {
  if (isActiveAndEnabled()) onClick.Invoke(gameObjectRef());
}
void UIEventListener::OnPress(const Variant& isPressed) {
  if (isActiveAndEnabled()) onPress.Invoke(gameObjectRef(), isPressed.kind() == Variant::Kind::Bool && isPressed.as<bool>());
}
void UIEventListener::OnDrag(const Variant& delta) {
  // A payload of another type becomes a zero delta.
  if (isActiveAndEnabled()) onDrag.Invoke(gameObjectRef(), delta.is<Vector2>() ? delta.as<Vector2>() : Vector2());
}
void UIEventListener::OnHover(const Variant& isOver) {
  if (isActiveAndEnabled()) onHover.Invoke(gameObjectRef(), isOver.kind() == Variant::Kind::Bool && isOver.as<bool>());
}

}  // namespace engine
