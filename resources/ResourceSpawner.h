#pragma once
// ResourceSpawner: a handle-based front for the resource pool of a PoolRoot.
// Releasing a handle despawns its instance into the resource pool (under the
// pool's node) unless the spawner is shut down; Shutdown releases every
// handle it gave out without despawning. The spawn operations give no handle:
// what a handle should spawn is not settled, and nothing makes one yet.
// Main thread.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "resources/Callback.h"

namespace engine {
class Transform;
}

namespace OmbrelClient::Resource {

class PoolRoot;
class ResourceHandle;

class ResourceSpawner : public std::enable_shared_from_this<ResourceSpawner> {
 public:
  explicit ResourceSpawner(engine::Ref<PoolRoot> poolRoot);

  std::shared_ptr<ResourceHandle> SpawnResource(const std::string& resId, const Callback<>& onFirstLoad);
  std::shared_ptr<ResourceHandle> SpawnResource(const std::string& resId, engine::Vector3 position,
                                                engine::Quaternion rotation);
  std::shared_ptr<ResourceHandle> SpawnResourceFromPath(const std::string& path, const Callback<>& onFirstLoad);

  // Ignores a null or released handle; otherwise despawns (unless shut down)
  // and forgets the handle.
  void ReleaseResource(const std::shared_ptr<ResourceHandle>& handle);
  void Shutdown();
  bool isShutdown() const { return _shutdown; }

 private:
  engine::Ref<PoolRoot> _poolRoot;
  std::vector<std::shared_ptr<ResourceHandle>> _handles;
  bool _shutdown = false;
};

class ResourceHandle : public std::enable_shared_from_this<ResourceHandle> {
 public:
  ResourceHandle(std::string resId, engine::Ref<engine::Transform> instance, std::shared_ptr<ResourceSpawner> spawner,
                 bool usePool, bool idIsPath);

  bool IsVaid = true;
  std::string ResId;
  bool UsePool = false;

  // The instance while valid, null after release.
  engine::Ref<engine::Transform> Raw() const;
  engine::Ref<engine::Transform> instance() const { return _trans; }
  // Asks the spawner to release it, then counts as released even when that fails.
  void Release();
  // The same, at once (the delay is not applied).
  void DelayRelease(float delay);
  // Releases a set handle and nulls the variable.
  static void SafeRelease(std::shared_ptr<ResourceHandle>& handle);

 private:
  std::weak_ptr<ResourceSpawner> _spawner;
  engine::Ref<engine::Transform> _trans;
};

// A named template record: name, path and JSON text.
struct PrefabData {
  std::string name;
  std::string path;
  std::string json;
};

}  // namespace OmbrelClient::Resource
