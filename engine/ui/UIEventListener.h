#pragma once
// UIEventListener: the per-object event listener. The UI camera delivers its
// events to the components of the object they hit as named messages
// ("OnPress" with a bool, "OnDrag" with the Vector2 delta, "OnClick", "OnHover"
// with a bool); the listener answers them by invoking its handler lists with
// the object. Get adds the listener when the object has none. Handlers run on
// the main thread inside the UI camera's update; what they throw is logged by
// the frame loop and ends that delivery.
#include "engine/base/Event.h"
#include "engine/base/Variant.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class GameObject;

class UIEventListener : public Behaviour {
 public:
  using VoidDelegate = Delegate<void(const Ref<GameObject>&)>;
  using BoolDelegate = Delegate<void(const Ref<GameObject>&, bool)>;
  using VectorDelegate = Delegate<void(const Ref<GameObject>&, Vector2)>;

  Event<void(const Ref<GameObject>&)> onClick;
  Event<void(const Ref<GameObject>&, bool)> onPress;
  Event<void(const Ref<GameObject>&, Vector2)> onDrag;
  Event<void(const Ref<GameObject>&, bool)> onHover;
  // Free for the handlers' owner (the toolkit does not read it).
  Variant parameter;

  // The object's listener, added when missing; null for a null or destroyed object.
  static Ref<UIEventListener> Get(const Ref<GameObject>& go);

  // Message receivers (registered with the type registry).
  void OnClick();
  void OnPress(const Variant& isPressed);
  void OnDrag(const Variant& delta);
  void OnHover(const Variant& isOver);
};

}  // namespace engine
