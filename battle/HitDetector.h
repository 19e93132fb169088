#pragma once
// HitDetector: the behaviour on effect templates that reports the objects
// its testers see entering (onTargetIn) and leaving (onTargetOut) its area,
// and crossing it (onHitTarget), each with the object's collider (none when
// the object has none); a callback that is not set is skipped. The effect
// action wires the two first to its damage volume's entry and exit handling.
// The testers (HitTester) and groups (HitGroup) on its object or below feed
// it. Main thread only.
#include "core/bases/MobaMono.h"
#include "engine/base/Delegate.h"
#include "engine/base/Ref.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

class HitDetector : public MobaMono {
 public:
  using ColliderFunc = engine::Delegate<void(const engine::Ref<engine::Collider>&)>;
  ColliderFunc onTargetIn, onTargetOut, onHitTarget;

  void triggerInFunc(const engine::Ref<engine::GameObject>& go) { Report(onTargetIn, go); }
  void triggerOutFunc(const engine::Ref<engine::GameObject>& go) { Report(onTargetOut, go); }
  void triggerCross(const engine::Ref<engine::GameObject>& go) { Report(onHitTarget, go); }

 private:
  static void Report(const ColliderFunc& f, const engine::Ref<engine::GameObject>& go);
};
