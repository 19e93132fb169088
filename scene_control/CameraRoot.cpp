/*
 * Keeps, per client context, a weak reference to the camera root that woke last, and passes camera
 * look-ups on to Lua.
 */
#include "scene_control/CameraRoot.h"

#include "core/context/ClientContext.h"
#include "core/log/ClientLogger.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "lua_host/Util.h"

namespace OmbrelClient::Battle {

namespace {
// The weak pointer leaves ownership with the scene. A later Awake overwrites it, and nothing puts
// an earlier root back.
struct CameraRootStatics : ClientContext::Part {
  std::weak_ptr<CameraRoot> minstance;
};
}  // namespace

std::weak_ptr<CameraRoot>& CameraRoot::minstance() { return ClientContext::Of<CameraRootStatics>().minstance; }

void CameraRoot::Awake() { minstance() = engine::Ref<CameraRoot>(this).shared(); }

engine::Ref<CameraRoot> CameraRoot::Instance() {
  engine::Ref<CameraRoot> root(minstance().lock());
  if (root) return root;
  ::ClientLogger::Error("CameraRoot.Instance: no camera root in the scene");
  return {};
}

engine::Ref<engine::Camera> CameraRoot::GetCamera(int32_t type) {
  const auto results = OmbrelScript::Util::CallMethod("CameraRoot", "GetCamera", {engine::Variant(type)});
  // Emptiness is tested before the first result is read, and its type before the cast.
  if (results.empty() || !results[0].is<engine::Ref<engine::Camera>>()) return {};
  return results[0].as<engine::Ref<engine::Camera>>();
}

}  // namespace OmbrelClient::Battle
