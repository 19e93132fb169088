/*
 * Turns hit objects' positions into enter, leave and cross reports. Awake finds a detector and,
 * for InOutTester, subscribes to the creation and death messages; LateUpdate then compares each
 * registered object's state with the one in objStates and fires the triggers on a change. The
 * shapes supply only getCurrState. The message handlers fire triggers too, but without reading or
 * writing objStates.
 */
#include "battle/HitTester.h"

#include <cmath>
#include <vector>

#include "battle/HitDetector.h"
#include "core/log/ClientLogger.h"
#include "engine/base/TypeName.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"


// ---- HitTester

void HitTester::Awake() {
  if (!_hitDetector) _hitDetector = GetComponentInParent<HitDetector>();
}

void HitTester::triggerHitIn(const engine::Ref<engine::GameObject>& go) {
  if (_hitDetector) _hitDetector->triggerInFunc(go);
  if (hitIn) hitIn(go);
}

void HitTester::triggerHitOut(const engine::Ref<engine::GameObject>& go) {
  if (_hitDetector) _hitDetector->triggerOutFunc(go);
  if (hitOut) hitOut(go);
}

void HitTester::triggerCross(const engine::Ref<engine::GameObject>& go) {
  if (_hitDetector) _hitDetector->triggerCross(go);
  if (hit) hit(go);
}

// ---- InOutTester

void InOutTester::Awake() {
  HitTester::Awake();
  // The listeners hold the tester weakly, so a subscription does not keep it alive, and a message
  // that reaches a tester already gone does nothing.
  const engine::WeakRef<InOutTester> weak(engine::Ref<InOutTester>(this));
  addMsgLs<HitObjInstantiatedMsg>(GameMessageListener([weak](GameMessage& m) {
    if (auto self = weak.lock()) self->onHitObjInstantiated(m);
  }));
  addMsgLs<HitObjDiedMsg>(GameMessageListener([weak](GameMessage& m) {
    if (auto self = weak.lock()) self->onHitObjDied(m);
  }));
}

void InOutTester::OnDestroy() { dropMsgs(); }

void InOutTester::onHitObjInstantiated(GameMessage& msg) {
  auto& created = static_cast<HitObjInstantiatedMsg&>(msg);
  if (!created.go) return;
  auto obj = created.go->GetComponent<HitObj>();
  if (!obj) return;
  // Written before the area test, so an object created outside the area carries this tester's name
  // too.
  if (engine::GameObject* own = gameObject()) obj->lastHitBy = own->name();
  if (getCurrState(*obj) == InOut::In) triggerHitIn(created.go);
}

void InOutTester::onHitObjDied(GameMessage& msg) { triggerHitOut(static_cast<HitObjDiedMsg&>(msg).go); }

void InOutTester::LateUpdate() {
  // A callback may add or remove hit objects: the pass walks a copy.
  const std::vector<engine::Ref<HitObj>> objs = HitObj::getObjs();
  for (const auto& obj : objs) {
    // Checked for each object, because a callback earlier in the pass may have destroyed the
    // object or this tester.
    if (!obj || IsDestroyed()) continue;
    const InOut s = getCurrState(*obj);
    const engine::Ref<engine::GameObject> go(obj->gameObject());
    auto it = objStates.find(obj.raw());
    if (it == objStates.end()) {
      // A first sight fires no cross report. An object first seen outside is just recorded, so its
      // later entry fires cross and then in.
      objStates.emplace(obj.raw(), Seen{obj, s});
      if (s == InOut::In) triggerHitIn(go);
    } else if (it->second.state != s) {
      it->second.state = s;
      triggerCross(go);
      if (s == InOut::Out)
        triggerHitOut(go);
      else
        triggerHitIn(go);
    }
  }
}

InOutTester::InOut InOutTester::getCurrState(const HitObj&) {
  ClientLogger::Error(engine::ShortTypeName(typeid(*this)) + " override this");
  // Answering In makes a shape without its own override report each live object as entered on
  // first sight.
  return InOut::In;
}

// ---- shapes

RadiusTester::InOut RadiusTester::getCurrState(const HitObj& obj) {
  engine::Transform* self = transform();
  engine::Transform* other = obj.transform();
  if (!self || !other) return InOut::Out;
  const engine::Vector3 p = self->position(), o = other->position();
  // A comparison with a value that is not a number answers Out.
  if (!(std::fabs(o.x - p.x) <= radius) || !(std::fabs(o.z - p.z) <= radius)) return InOut::Out;
  return engine::Vector3::Distance(p, o) < radius ? InOut::In : InOut::Out;
}

RectTester::InOut RectTester::getCurrState(const HitObj& obj) {
  engine::Transform* self = transform();
  engine::Transform* other = obj.transform();
  if (!self || !other) return InOut::Out;
  const engine::Vector3 l = self->InverseTransformPoint(other->position());
  // setWidth(4) gives a halfWidth of 2; the bounds are strict, so a local x of exactly 2 is Out.
  return -halfWidth < l.x && l.x < halfWidth && -halfHeight < l.z && l.z < halfHeight ? InOut::In : InOut::Out;
}
