/*
 * Filters tester reports through three sets, so the detector hears of an object once per kind
 * until OnDisable empties them.
 */
#include "battle/HitGroup.h"

#include "battle/HitDetector.h"
#include "engine/scene/GameObject.h"

void HitGroup::Awake() {
  if (!_hitDetector) _hitDetector = getComponentInParent<HitDetector>();
}

void HitGroup::OnDisable() {
  _crossedObjs.clear();
  _hitInObjs.clear();
  _hitOutObjs.clear();
}

void HitGroup::triggerHitIn(const engine::Ref<engine::GameObject>& go) {
  if (!_hitInObjs.insert(go).second) return;
  if (_hitDetector) _hitDetector->triggerInFunc(go);
}

void HitGroup::triggerHitOut(const engine::Ref<engine::GameObject>& go) {
  // An exit leaves the object in _hitInObjs, so a second entry is not reported either.
  if (!_hitInObjs.contains(go) || !_hitOutObjs.insert(go).second) return;
  if (_hitDetector) _hitDetector->triggerOutFunc(go);
}

void HitGroup::triggerCrossFunc(const engine::Ref<engine::GameObject>& go) {
  if (!_crossedObjs.insert(go).second) return;
  if (_hitDetector) _hitDetector->triggerCross(go);
}
