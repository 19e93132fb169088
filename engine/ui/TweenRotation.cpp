/*
 * Stores angles but applies quaternions, converting on each update.
 */
#include "engine/ui/TweenRotation.h"

#include "engine/scene/Transform.h"

namespace engine {

Quaternion TweenRotation::value() const { return transform()->localRotation(); }
void TweenRotation::set_value(Quaternion q) { transform()->set_localRotation(q); }
// On one axis, going from 0 to 720 gives 180 at factor 0.25.
void TweenRotation::OnUpdate(float factor, bool) { set_value(Quaternion::Euler(from * (1.0f - factor) + to * factor)); }

Ref<TweenRotation> TweenRotation::Begin(const Ref<GameObject>& go, float duration, Quaternion rot) {
  return BeginWithDuration<TweenRotation>(go, duration, [&](TweenRotation& t) {
    // Quaternions carry no count of full turns, so longer spins need from and to set directly.
    t.from = t.value().eulerAngles();
    t.to = rot.eulerAngles();
  });
}

}  // namespace engine
