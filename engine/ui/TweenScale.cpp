/*
 * Blends local scale per component, so going from 1 to 3 on an axis passes 2 at factor 0.5.
 */
#include "engine/ui/TweenScale.h"

#include "engine/scene/Transform.h"

namespace engine {

Vector3 TweenScale::value() const { return transform()->localScale(); }
void TweenScale::set_value(Vector3 v) { transform()->set_localScale(v); }
void TweenScale::OnUpdate(float factor, bool) { set_value(from * (1.0f - factor) + to * factor); }

Ref<TweenScale> TweenScale::Begin(const Ref<GameObject>& go, float duration, Vector3 scale) {
  return BeginWithDuration<TweenScale>(go, duration, [&](TweenScale& t) {
    // Starting from the present scale avoids a jump on the first update.
    t.from = t.value();
    t.to = scale;
  });
}

}  // namespace engine
