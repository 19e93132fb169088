/*
 * Keeps the client-wide list of hit objects and announces their arrival and departure. Awake and
 * onInstantiated both add through Register, and onDestroy removes. The list lives in the client
 * context, and the testers read it through getObjs.
 */
#include "battle/HitObj.h"

#include <algorithm>

#include "core/bus/MessageManager.h"
#include "core/context/ClientContext.h"
#include "engine/scene/GameObject.h"

namespace {

struct HitObjStatics : OmbrelClient::ClientContext::Part {
  std::vector<engine::Ref<HitObj>> objs;
};

void Register(HitObj* obj) {
  auto& objs = HitObj::getObjs();
  const engine::Ref<HitObj> ref(obj);
  if (std::find(objs.begin(), objs.end(), ref) == objs.end()) objs.push_back(ref);
}

}  // namespace

std::vector<engine::Ref<HitObj>>& HitObj::getObjs() { return OmbrelClient::ClientContext::Of<HitObjStatics>().objs; }

void HitObj::Awake() { Register(this); }

void HitObj::onInstantiated() {
  Register(this);
  // Cleared before the message goes out, because an InOutTester writes its own name here while
  // handling it.
  lastHitBy.clear();
  HitObjInstantiatedMsg msg{engine::Ref<engine::GameObject>(gameObject())};
}

void HitObj::onDestroy() {
  // Found by identity: a destroyed object no longer reads as alive.
  if (auto* statics = OmbrelClient::ClientContext::FindOf<HitObjStatics>()) {
    auto& objs = statics->objs;
    auto it = std::find_if(objs.begin(), objs.end(), [this](const engine::Ref<HitObj>& o) { return o.raw() == this; });
    if (it != objs.end()) objs.erase(it);
  }
  HitObjDiedMsg msg{engine::Ref<engine::GameObject>(gameObject())};
}

void HitObj::OnDestroy() { onDestroy(); }

HitObjInstantiatedMsg::HitObjInstantiatedMsg(engine::Ref<engine::GameObject> obj) : go(std::move(obj)) {
  // Dispatching from the constructor body means go is already set when the listeners run.
  MessageManager::dispatch(*this);
}

HitObjDiedMsg::HitObjDiedMsg(engine::Ref<engine::GameObject> obj) : go(std::move(obj)) {
  MessageManager::dispatch(*this);
}
