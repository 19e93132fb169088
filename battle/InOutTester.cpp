#include "battle/InOutTester.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "battle/HitObj.h"
#include "core/log/ClientLogger.h"
#include "engine/base/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace {
// A listener that reaches the tester only while it exists: the tester keeps
// its own listeners, so a strong one would keep the tester for ever.
template <void (InOutTester::*M)(GameMessage&)>
GameMessageListener Weakly(InOutTester* tester) {
  std::weak_ptr<InOutTester> weak =
      std::static_pointer_cast<InOutTester>(static_cast<engine::Object*>(tester)->shared_from_this());
  return GameMessageListener([weak](GameMessage& msg) {
    if (auto t = weak.lock()) (t.get()->*M)(msg);
  });
}
}  // namespace

void InOutTester::OnWake() {
  HitTester::OnWake();
  addMsgLs<HitObjInstantiatedMsg>(Weakly<&InOutTester::onHitObjInstantiated>(this));
  addMsgLs<HitObjDiedMsg>(Weakly<&InOutTester::onHitObjDied>(this));
}

void InOutTester::OnDestroy() {
  dropMsgs();
  HitTester::OnDestroy();
}

InOutTester::InOut InOutTester::getCurrState(HitObj&) {
  const engine::TypeInfo* type = engine::TypeRegistry::Of(*this);
  ClientLogger::Error((type ? type->shortName : std::string("InOutTester")) + " override this");
  return InOut::In;
}

void InOutTester::onHitObjInstantiated(GameMessage& gameMsg) {
  auto* msg = dynamic_cast<HitObjInstantiatedMsg*>(&gameMsg);
  if (!msg || !msg->go) return;
  auto obj = msg->go->GetComponent<HitObj>();
  if (!obj) return;
  obj->lastHitBy = gameObject() ? gameObject()->name() : std::string();
  if (getCurrState(*obj) == InOut::In) triggerHitIn(msg->go);
}

void InOutTester::onHitObjDied(GameMessage& gameMsg) {
  auto* msg = dynamic_cast<HitObjDiedMsg*>(&gameMsg);
  if (!msg) return;
  if (msg->go.raw())
    if (auto obj = msg->go.raw()->GetComponent<HitObj>(); obj.raw()) objStates.erase(obj);
  triggerHitOut(msg->go);
}

void InOutTester::LateUpdate() {
  // The callbacks may add or remove hit objects: walk a snapshot and skip
  // those that left the live list meanwhile.
  const std::vector<engine::Ref<HitObj>> snapshot = HitObj::getObjs();
  for (const auto& obj : snapshot) {
    if (!obj) continue;
    const auto& live = HitObj::getObjs();
    if (std::find(live.begin(), live.end(), obj) == live.end()) continue;
    engine::GameObject* go = obj->gameObject();
    if (!go) continue;
    const engine::Ref<engine::GameObject> goRef = obj->gameObjectRef();
    const InOut s = getCurrState(*obj);
    auto it = objStates.find(obj);
    if (it == objStates.end()) {
      objStates.emplace(obj, s);
      if (s == InOut::In) triggerHitIn(goRef);
    } else if (it->second != s) {
      it->second = s;
      triggerCross(goRef);
      if (s == InOut::Out) triggerHitOut(goRef);
      else triggerHitIn(goRef);
    }
    if (!gameObject()) return;  // a callback destroyed the tester
  }
  // Entries of hit objects that are gone go with them.
  std::erase_if(objStates, [](const auto& entry) { return !entry.first; });
}
