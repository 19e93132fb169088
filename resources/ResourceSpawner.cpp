/*
 * Takes instances back into the resource pool through shared handles. A handle's Release goes to
 * its spawner, which despawns the instance and forgets the handle; the handle then marks itself
 * released. The handle refers to the spawner weakly, so it does not keep it alive.
 */
#include "resources/ResourceSpawner.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "resources/PoolRoot.h"

namespace OmbrelClient::Resource {

ResourceSpawner::ResourceSpawner(engine::Ref<PoolRoot> poolRoot) : _poolRoot(std::move(poolRoot)) {
  _handles.reserve(60);
}

std::shared_ptr<ResourceHandle> ResourceSpawner::SpawnResource(const std::string&, const Callback<>&) {
  return nullptr;
}

std::shared_ptr<ResourceHandle> ResourceSpawner::SpawnResource(const std::string&, engine::Vector3,
                                                               engine::Quaternion) {
  return nullptr;
}

std::shared_ptr<ResourceHandle> ResourceSpawner::SpawnResourceFromPath(const std::string&, const Callback<>&) {
  return nullptr;
}

void ResourceSpawner::ReleaseResource(const std::shared_ptr<ResourceHandle>& handle) {
  if (!handle || !handle->IsVaid) return;
  if (!_shutdown) {
    auto pool = _poolRoot ? _poolRoot->GetResourcePool() : engine::Ref<engine::pool::SpawnPool>();
    auto inst = handle->instance();
    if (pool && inst) {
      pool->Despawn(inst);
      // The instance is checked again because despawning may have destroyed it, in which case the
      // reference reads as null.
      if (inst) inst->SetParent(pool->transform(), false);
    }
  }
  std::erase(_handles, handle);
}

void ResourceSpawner::Shutdown() {
  _shutdown = true;
  // Walks a copy, since ReleaseResource erases from _handles and would invalidate the iteration.
  // The flag is set first so that no instance is despawned.
  for (auto& h : std::vector<std::shared_ptr<ResourceHandle>>(_handles)) ReleaseResource(h);
  _handles.clear();
}

ResourceHandle::ResourceHandle(std::string resId, engine::Ref<engine::Transform> instance,
                               std::shared_ptr<ResourceSpawner> spawner, bool usePool, bool /*idIsPath*/)
    : ResId(std::move(resId)), UsePool(usePool), _spawner(std::move(spawner)), _trans(std::move(instance)) {}

engine::Ref<engine::Transform> ResourceHandle::Raw() const { return IsVaid ? _trans : engine::Ref<engine::Transform>(); }

void ResourceHandle::Release() {
  if (!IsVaid) return;
  // Clears the flag only on leaving the function, also by an exception. Clearing it earlier would
  // make ReleaseResource take the handle for released and return without despawning.
  struct MarkReleased {
    bool& valid;
    ~MarkReleased() { valid = false; }
  } mark{IsVaid};
  if (auto spawner = _spawner.lock()) spawner->ReleaseResource(shared_from_this());
}

void ResourceHandle::DelayRelease(float) { Release(); }

void ResourceHandle::SafeRelease(std::shared_ptr<ResourceHandle>& handle) {
  if (!handle) return;
  handle->Release();
  handle = nullptr;
}

}  // namespace OmbrelClient::Resource
