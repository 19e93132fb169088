#include "battle/HitTester.h"

#include "battle/HitDetector.h"
#include "battle/HitGroup.h"

void HitTester::OnWake() {
  if (!_hitGroup && !_hitDetector) _hitDetector = getComponentInParent<HitDetector>();
}

void HitTester::triggerHitIn(const engine::Ref<engine::GameObject>& go) {
  if (_hitGroup) return _hitGroup->triggerHitIn(go);
  if (_hitDetector) _hitDetector->triggerInFunc(go);
  if (hitIn_) {
    const ObjFunc f = hitIn_;  // the callback may replace itself
    f(go);
  }
}

void HitTester::triggerHitOut(const engine::Ref<engine::GameObject>& go) {
  if (_hitGroup) return _hitGroup->triggerHitOut(go);
  if (_hitDetector) _hitDetector->triggerOutFunc(go);
  if (hitOut_) {
    const ObjFunc f = hitOut_;  // the callback may replace itself
    f(go);
  }
}

void HitTester::triggerCross(const engine::Ref<engine::GameObject>& go) {
  if (_hitGroup) return _hitGroup->triggerCrossFunc(go);
  if (_hitDetector) _hitDetector->triggerCross(go);
  if (hit_) {
    const ObjFunc f = hit_;  // the callback may replace itself
    f(go);
  }
}
