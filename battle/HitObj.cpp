#include "battle/HitObj.h"

#include <algorithm>

#include "core/bus/MessageManager.h"
#include "core/context/ClientContext.h"
#include "engine/scene/GameObject.h"

namespace {

struct HitObjStatics : OmbrelClient::ClientContext::Part {
  std::vector<engine::Ref<HitObj>> objs;
};

}  // namespace

std::vector<engine::Ref<HitObj>>& HitObj::getObjs() { return OmbrelClient::ClientContext::Of<HitObjStatics>().objs; }

bool HitObj::Register() {
  auto& objs = getObjs();
  const engine::Ref<HitObj> me(this);
  if (std::find(objs.begin(), objs.end(), me) != objs.end()) return false;
  objs.push_back(me);
  return true;
}

void HitObj::Awake() { Register(); }

void HitObj::onInstantiated() {
  Register();
  lastHitBy.clear();
  HitObjInstantiatedMsg msg(gameObjectRef());
}

void HitObj::onDestroy() {
  // Only a hit object that leaves the list is announced gone: the stop of a
  // unit and the later destruction of its object make one announcement.
  auto* statics = OmbrelClient::ClientContext::FindOf<HitObjStatics>();
  if (!statics) return;
  auto& objs = statics->objs;
  const engine::Ref<HitObj> me(this);
  auto it = std::find(objs.begin(), objs.end(), me);
  if (it == objs.end()) return;
  objs.erase(it);
  HitObjDiedMsg msg(gameObjectRef());
}

void HitObj::OnDestroy() { onDestroy(); }

HitObjInstantiatedMsg::HitObjInstantiatedMsg(engine::Ref<engine::GameObject> obj) : go(std::move(obj)) {
  MessageManager::dispatch(*this);
}

HitObjDiedMsg::HitObjDiedMsg(engine::Ref<engine::GameObject> obj) : go(std::move(obj)) {
  MessageManager::dispatch(*this);
}
