/*
 * Forwards a reported object to a callback as its collider; a null object arrives as a null
 * collider.
 */
#include "battle/HitDetector.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

void HitDetector::Report(const ColliderFunc& f, const engine::Ref<engine::GameObject>& go) {
  if (!f) return;
  f(go ? go->GetComponent<engine::Collider>() : engine::Ref<engine::Collider>());
}
