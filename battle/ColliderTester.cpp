/*
 * Turns engine contacts into hit reports; entering and leaving pass the same HitObj test, so other
 * objects change nothing in either direction.
 */
#include "battle/ColliderTester.h"

#include "battle/HitObj.h"
#include "debug/PelkDebug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

void ColliderTester::OnWake() {
  HitTester::OnWake();
  if (auto body = rb()) {
    body->useGravity = false;
    body->isKinematic = true;
  }
}

void ColliderTester::OnContactEnter(const engine::Ref<engine::Collider>& other) {
  // The null test comes first because the component lookup goes through the reference.
  if (!other || !other->GetComponent<HitObj>()) return;
  const std::string name = other->gameObject()->name();  // a callback may destroy it
  triggerHitIn(other->gameObjectRef());
  PelkDebug::log("hit other:" + name);
}

void ColliderTester::OnContactExit(const engine::Ref<engine::Collider>& other) {
  if (!other || !other->GetComponent<HitObj>()) return;
  triggerHitOut(other->gameObjectRef());
}
