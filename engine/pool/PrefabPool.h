#pragma once
// PrefabPool: the kept and the active instances of one template inside a
// spawn pool, with its preload and cull options. A spawn pool makes and owns
// its prefab pools (SpawnPool::CreatePrefabPool, or on the first Spawn of a
// template); callers read the counts and set the options before handing a
// pool over. Main thread only. Instances destroyed from outside drop out of
// the lists at the next spawn, despawn or frame of the owning spawn pool.
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine::pool {

class SpawnPool;

class PrefabPool {
 public:
  explicit PrefabPool(Ref<GameObject> prefab) : prefab(std::move(prefab)) {}

  Ref<GameObject> prefab;
  // Instances made when the pool is handed to SpawnPool::CreatePrefabPool
  // (kept, inactive), counting those it already holds.
  int32_t preloadAmount = 1;
  // Culling: while more than cullAbove instances are kept, every cullDelay
  // seconds of scaled time destroys at most cullMaxPerPass of them, the
  // longest kept first.
  bool cullDespawned = false;
  int32_t cullAbove = 50;
  float cullDelay = 60.0f;
  int32_t cullMaxPerPass = 5;

  // Active instances in spawn order, kept (despawned) instances longest kept first.
  const std::vector<Ref<Transform>>& spawned() const { return spawned_; }
  const std::vector<Ref<Transform>>& despawned() const { return despawned_; }
  int32_t spawnedCount() const { return static_cast<int32_t>(spawned_.size()); }
  int32_t despawnedCount() const { return static_cast<int32_t>(despawned_.size()); }
  int32_t totalCount() const { return spawnedCount() + despawnedCount(); }
  // The owning spawn pool; null before the pool is handed over or once it is gone.
  SpawnPool* spawnPool() const { return owner_; }

 private:
  friend class SpawnPool;
  void DropDestroyed();

  std::vector<Ref<Transform>> spawned_;
  std::vector<Ref<Transform>> despawned_;
  SpawnPool* owner_ = nullptr;
  bool cullArmed_ = false;
  double cullDue_ = 0;
};

}  // namespace engine::pool
