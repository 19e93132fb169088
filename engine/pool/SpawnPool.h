#pragma once
// SpawnPool: a named pool component that keeps instances of templates for
// reuse. Spawn takes a kept instance of the template (the longest kept) or
// makes a new one, places and activates it; Despawn deactivates it and keeps
// it under the pool's own object. Spawned instances receive the named message
// "OnSpawned" after activation and "OnDespawned" before deactivation, each
// with the spawn pool as argument, on the instance and its active
// descendants. A delayed despawn and culling run in the pool's update on
// scaled time, so on the simulated clock they fall on exact frames.
//
// The pool registers under its poolName (the object's name when empty) with
// PoolManager when it wakes and leaves it when destroyed. Main thread only.
// Despawning an instance the pool did not spawn logs an error and changes
// nothing; a null template makes Spawn return null with an error entry.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/pool/PrefabPool.h"
#include "engine/scene/Behaviour.h"

namespace engine::pool {

class SpawnPool : public Behaviour {
 public:
  std::string poolName;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // The pool's own node: kept instances and instances spawned without a parent live under it.
  Transform* group() const { return transform(); }

  // Takes the pool over (a pool already held for the template is an error
  // entry and returns false) and preloads it to preloadAmount instances.
  // Handing over a pool this spawn pool already holds preloads it again, up
  // to its (maybe raised) preloadAmount, and answers true.
  bool CreatePrefabPool(const std::shared_ptr<PrefabPool>& prefabPool);
  // The pool of the template, or null.
  std::shared_ptr<PrefabPool> GetPrefabPool(const Ref<GameObject>& prefab) const;
  // The pool holding the instance (spawned or kept), or null.
  std::shared_ptr<PrefabPool> GetPrefabPool(const Transform* instance) const;
  const std::vector<std::shared_ptr<PrefabPool>>& prefabPools() const { return pools_; }

  // Spawns at the position and rotation under the parent (the pool's node when null).
  Ref<Transform> Spawn(const Ref<GameObject>& prefab, Vector3 position, Quaternion rotation,
                       Transform* parent = nullptr);
  // Spawns at the template's own position and rotation.
  Ref<Transform> Spawn(const Ref<GameObject>& prefab, Transform* parent = nullptr);
  void Despawn(const Ref<Transform>& instance);
  // Despawns once `seconds` of scaled time have passed, when the instance is
  // still spawned then; despawning it earlier cancels the wait.
  void Despawn(const Ref<Transform>& instance, float seconds);
  // Despawns every spawned instance of every template.
  void DespawnAll();
  bool IsSpawned(const Transform* instance) const;
  // Spawned instances over all templates.
  int32_t Count() const;

  static void RegisterTypes();

 private:
  struct PendingDespawn {
    Ref<Transform> instance;
    double due;
  };
  PrefabPool* Owning(const Transform* instance, bool spawnedOnly) const;
  Ref<Transform> MakeInstance(PrefabPool& pool);
  void DespawnNow(PrefabPool& pool, const Ref<Transform>& instance);
  void Preload(PrefabPool& pool);
  void Cull(PrefabPool& pool, double now);

  std::vector<std::shared_ptr<PrefabPool>> pools_;
  std::vector<PendingDespawn> pending_;
  bool registered_ = false;
};

}  // namespace engine::pool
