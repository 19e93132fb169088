#include "resources/ResourceManager.h"

#include "engine/assets/Resources.h"
#include "engine/runtime/Routine.h"

namespace OmbrelClient::Resource {

namespace {
engine::Routine UnloadRoutine(std::function<void()> callback) {
  co_yield engine::WaitForNextFrame{};
  engine::Resources::UnloadUnusedAssets();
  if (callback) callback();
}
}  // namespace

void ResourceManager::UnLoadAll(bool, std::function<void()> callback) {
  StartCoroutine(UnloadRoutine(std::move(callback)));
}

}  // namespace OmbrelClient::Resource
