/*
 * Forwards each call straight to the engine, except the two deferred removals, which go through
 * CommonUtils; nothing is cached or tracked here.
 */
#include "resources/ResourceWrapper.h"

#include "core/text/CommonUtils.h"
#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"

namespace OmbrelClient::Resource {

// The typed overload in the header calls this one and then converts with As<T>, so both forms look
// an asset up the same way.
engine::Ref<engine::Object> ResourceWrapper::Load(const std::string& path) { return engine::Resources::Load(path); }

engine::Ref<engine::GameObject> ResourceWrapper::Instantiate(const engine::Ref<engine::GameObject>& obj) {
  return engine::Instantiate(obj);
}

void ResourceWrapper::Destroy(const engine::Ref<engine::Object>& obj) {
  OmbrelClient::Utils::CommonUtils::DestroyObject(obj);
}

void ResourceWrapper::Destroy(const engine::Ref<engine::Object>& obj, float t) {
  OmbrelClient::Utils::CommonUtils::DestroyObject(obj, t);
}

void ResourceWrapper::DestroyImmediate(const engine::Ref<engine::Object>& obj) { engine::DestroyImmediate(obj); }

}  // namespace OmbrelClient::Resource
