/*
 * Keeps the current manager in a weak reference per client context: Awake stores it, Instance()
 * locks it, OnDestroy clears it.
 */
#include "scene_control/HomeCameraMgr.h"

#include <memory>

#include "core/context/ClientContext.h"
#include "engine/render/Camera.h"

namespace OmbrelClient::Battle {

namespace {

struct HomeCameraStatics : ClientContext::Part {
  std::weak_ptr<HomeCameraMgr> instance;
};
HomeCameraStatics& Statics() { return ClientContext::Of<HomeCameraStatics>(); }

}  // namespace

engine::Ref<HomeCameraMgr> HomeCameraMgr::Instance() { return engine::Ref<HomeCameraMgr>(Statics().instance.lock()); }

void HomeCameraMgr::Awake() { Statics().instance = engine::Ref<HomeCameraMgr>(this).shared(); }

void HomeCameraMgr::OnDestroy() {
  // When A wakes and then B, B is registered; destroying A afterwards must leave B in place.
  if (Statics().instance.lock().get() == this) Statics().instance.reset();
}

}  // namespace OmbrelClient::Battle
