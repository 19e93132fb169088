#pragma once
// ColliderTester: a tester fed by the engine's contacts instead of a late
// pass. When it wakes its object's rigid body (added when missing) becomes
// kinematic without gravity. A contact that begins with an object carrying a
// HitObj reports it in and writes "hit other:<name>" to the developers' log;
// a contact that ends reports it out. Other objects are ignored. The engine
// reports contacts of trigger volumes ("OnTriggerEnter", "OnTriggerExit"),
// so the tester's object or the hit objects carry a trigger. Main thread.
#include "battle/HitTester.h"

namespace engine {
class Collider;
}

class ColliderTester : public HitTester {
 public:
  void OnWake() override;
  void OnContactEnter(const engine::Ref<engine::Collider>& other);
  void OnContactExit(const engine::Ref<engine::Collider>& other);
};
