#include "scene_control/BattleCameraMgr.h"

#include "core/context/ClientContext.h"

namespace OmbrelClient::Battle {

namespace {
// BattleCameraMgr's type-wide instance, one per client.
struct BattleCameraMgrStatics : ClientContext::Part {
  std::weak_ptr<BattleCameraMgr> minstance;
};
}  // namespace

std::weak_ptr<BattleCameraMgr>& BattleCameraMgr::minstance() {
  return ClientContext::Of<BattleCameraMgrStatics>().minstance;
}

void BattleCameraMgr::Awake() { minstance() = engine::Ref<BattleCameraMgr>(this).shared(); }

engine::Ref<BattleCameraMgr> BattleCameraMgr::Instance() { return engine::Ref<BattleCameraMgr>(minstance().lock()); }

}  // namespace OmbrelClient::Battle
