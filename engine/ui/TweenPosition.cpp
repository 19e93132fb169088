/*
 * Blends two points, reading and writing in the same space so a captured start matches later
 * writes.
 */
#include "engine/ui/TweenPosition.h"

#include "engine/scene/Transform.h"

namespace engine {

Vector3 TweenPosition::value() const {
  return worldSpace ? transform()->position() : transform()->localPosition();
}

void TweenPosition::set_value(Vector3 v) {
  if (worldSpace) transform()->set_position(v);
  else transform()->set_localPosition(v);
}

void TweenPosition::OnUpdate(float factor, bool) { set_value(from * (1.0f - factor) + to * factor); }

Ref<TweenPosition> TweenPosition::Begin(const Ref<GameObject>& go, float duration, Vector3 pos) {
  return BeginWithDuration<TweenPosition>(go, duration, [&](TweenPosition& t) {
    // pos is taken in the space that worldSpace selects on this tweener.
    t.from = t.value();
    t.to = pos;
  });
}

}  // namespace engine
