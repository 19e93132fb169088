/*
 * Hands out clones of templates and takes them back for reuse. Each template has one PrefabPool:
 * Spawn moves an instance from its kept list to its spawned list, or clones a new one, and
 * DespawnNow moves it back. Timed despawns wait in pending_ until Update finds them due; Update
 * then also lets Cull destroy surplus kept instances. The lists are changed before handlers are
 * called, so a handler may call back into the pool.
 */
#include "engine/pool/SpawnPool.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/TypeRegistry.h"
#include "engine/pool/PoolManager.h"
#include "engine/runtime/ClockMath.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Objects.h"

namespace engine::pool {

void SpawnPool::RegisterTypes() {
  TypeRegistry::Class<SpawnPool, Behaviour>("engine.pool.SpawnPool").Field("poolName", &SpawnPool::poolName);
}

void SpawnPool::Awake() {
  // The name must be settled before Add, which uses it as the key; Remove looks the pool up by it
  // again.
  if (poolName.empty()) poolName = gameObject()->name();
  PoolManager::Add(Ref<SpawnPool>(this));
  registered_ = true;
}

void SpawnPool::OnDestroy() {
  if (registered_) PoolManager::Remove(*this);
  registered_ = false;
  // Callers may share ownership of a prefab pool and outlive this object, so the back pointer is
  // cleared.
  for (auto& p : pools_) p->owner_ = nullptr;
  pending_.clear();
}

// Handing over a pool that already belongs here only tops up its preload and succeeds. A pool
// owned elsewhere, or a second one for the same template, is refused.
bool SpawnPool::CreatePrefabPool(const std::shared_ptr<PrefabPool>& prefabPool) {
  if (!prefabPool || !prefabPool->prefab) {
    Debug::LogError("SpawnPool " + poolName + ": a prefab pool needs a template");
    return false;
  }
  if (prefabPool->owner_ == this) {
    Preload(*prefabPool);
    return true;
  }
  if (GetPrefabPool(prefabPool->prefab) || prefabPool->owner_) {
    Debug::LogError("SpawnPool " + poolName + ": the template " + prefabPool->prefab->name() +
                    " already has a prefab pool");
    return false;
  }
  prefabPool->owner_ = this;
  pools_.push_back(prefabPool);
  Preload(*prefabPool);
  return true;
}

void SpawnPool::Preload(PrefabPool& pool) {
  pool.DropDestroyed();
  // Both active and kept instances count: with preloadAmount 5 and 3 held, two are made. A failed
  // clone ends the loop, which would otherwise never finish.
  while (pool.totalCount() < pool.preloadAmount) {
    auto inst = MakeInstance(pool);
    if (!inst) break;
    inst->gameObject()->SetActive(false);
    pool.despawned_.push_back(inst);
  }
}

std::shared_ptr<PrefabPool> SpawnPool::GetPrefabPool(const Ref<GameObject>& prefab) const {
  for (auto& p : pools_)
    if (p->prefab.raw() == prefab.raw()) return p;
  return nullptr;
}

std::shared_ptr<PrefabPool> SpawnPool::GetPrefabPool(const Transform* instance) const {
  auto* owning = Owning(instance, false);
  for (auto& p : pools_)
    if (p.get() == owning) return p;
  return nullptr;
}

// Finds the pool holding instance by pointer identity, searching the lists in turn. With
// spawnedOnly, a kept instance counts as not found, which is how a second despawn is recognised.
PrefabPool* SpawnPool::Owning(const Transform* instance, bool spawnedOnly) const {
  if (!instance) return nullptr;
  auto holds = [instance](const std::vector<Ref<Transform>>& list) {
    return std::any_of(list.begin(), list.end(), [instance](const Ref<Transform>& t) { return t.raw() == instance; });
  };
  for (auto& p : pools_)
    if (holds(p->spawned_) || (!spawnedOnly && holds(p->despawned_))) return p.get();
  return nullptr;
}

Ref<Transform> SpawnPool::MakeInstance(PrefabPool& pool) {
  auto clone = Instantiate(pool.prefab, group());
  return clone ? clone->transformRef() : Ref<Transform>();
}

Ref<Transform> SpawnPool::Spawn(const Ref<GameObject>& prefab, Vector3 position, Quaternion rotation,
                                Transform* parent) {
  if (!prefab) {
    Debug::LogError("SpawnPool " + poolName + ": Spawn without a template");
    return Ref<Transform>();
  }
  auto pool = GetPrefabPool(prefab);
  if (!pool) {
    pool = std::make_shared<PrefabPool>(prefab);
    // No preload for a pool made on demand: the clone needed now is made below.
    pool->preloadAmount = 0;
    CreatePrefabPool(pool);
  }
  // Null references are dropped first, so the front of the kept list is a live instance.
  pool->DropDestroyed();
  Ref<Transform> inst;
  if (!pool->despawned_.empty()) {
    inst = pool->despawned_.front();
    pool->despawned_.erase(pool->despawned_.begin());
  } else {
    inst = MakeInstance(*pool);
    if (!inst) return inst;
  }
  inst->SetParent(parent ? parent : group(), false);
  inst->set_position(position);
  inst->set_rotation(rotation);
  // Listed as spawned before it is activated and told, so an OnSpawned handler can already despawn
  // it. The returned instance may therefore be inactive again.
  pool->spawned_.push_back(inst);
  // Once the surplus is gone the timer is dropped, so a later surplus waits a full cullDelay
  // again.
  if (pool->cullArmed_ && pool->despawnedCount() <= pool->cullAbove) pool->cullArmed_ = false;
  inst->gameObject()->SetActive(true);
  inst->gameObject()->BroadcastMessage("OnSpawned", Variant(Ref<SpawnPool>(this)));
  return inst;
}

Ref<Transform> SpawnPool::Spawn(const Ref<GameObject>& prefab, Transform* parent) {
  // A null template is passed on for the error message, since its transform cannot be read.
  if (!prefab) return Spawn(prefab, Vector3(), Quaternion(), parent);
  return Spawn(prefab, prefab->transform()->position(), prefab->transform()->rotation(), parent);
}

void SpawnPool::Despawn(const Ref<Transform>& instance) {
  auto* pool = Owning(instance.raw(), true);
  if (!pool || !instance) {
    Debug::LogError("SpawnPool " + poolName + ": " + (instance ? instance->gameObject()->name() : std::string("null")) +
                    " was not spawned by this pool");
    return;
  }
  DespawnNow(*pool, instance);
}

void SpawnPool::DespawnNow(PrefabPool& pool, const Ref<Transform>& instance) {
  // Timers left for this instance are removed, or they would despawn it early after it has been
  // reused.
  std::erase_if(pending_, [&](const PendingDespawn& d) { return d.instance.raw() == instance.raw(); });
  std::erase_if(pool.spawned_, [&](const Ref<Transform>& t) { return t.raw() == instance.raw(); });
  pool.despawned_.push_back(instance);
  instance->gameObject()->BroadcastMessage("OnDespawned", Variant(Ref<SpawnPool>(this)));
  // A handler may have destroyed the instance; what is left of it is kept inactive.
  if (!instance) return;
  instance->gameObject()->SetActive(false);
  instance->SetParent(group(), false);
  // Arming here starts the delay at the despawn that caused the surplus.
  if (pool.cullDespawned && !pool.cullArmed_ && pool.despawnedCount() > pool.cullAbove) {
    pool.cullArmed_ = true;
    pool.cullDue_ = Time::timeAsDouble() + WidenSeconds(pool.cullDelay);
  }
}

void SpawnPool::Despawn(const Ref<Transform>& instance, float seconds) {
  if (!Owning(instance.raw(), true)) {
    Despawn(instance);  // logs
    return;
  }
  // Several timers for one instance may wait together; the first to come due despawns it, and
  // DespawnNow removes the others.
  pending_.push_back({instance, Time::timeAsDouble() + WidenSeconds(seconds)});
}

void SpawnPool::DespawnAll() {
  // Both loops run over copies, because handlers may create pools and DespawnNow erases from
  // spawned_. The Owning check skips instances that a handler has already despawned.
  for (auto& p : std::vector<std::shared_ptr<PrefabPool>>(pools_)) {
    p->DropDestroyed();
    for (auto& inst : std::vector<Ref<Transform>>(p->spawned_))
      if (inst && Owning(inst.raw(), true) == p.get()) DespawnNow(*p, inst);
  }
}

bool SpawnPool::IsSpawned(const Transform* instance) const { return Owning(instance, true) != nullptr; }

// Destroyed instances may stay listed until the next DropDestroyed, so null references are not
// counted.
int32_t SpawnPool::Count() const {
  int32_t n = 0;
  for (auto& p : pools_)
    for (auto& t : p->spawned_)
      if (t) ++n;
  return n;
}

void SpawnPool::Update() {
  const double now = Time::timeAsDouble();
  // Due despawns in the order they were asked for; a handler may ask for more.
  for (size_t i = 0; i < pending_.size();) {
    if (!ClockReached(now, pending_[i].due)) {
      ++i;
      continue;
    }
    Ref<Transform> inst = pending_[i].instance;
    // Taken out before the despawn, as DespawnNow and its handlers can change pending_; inst keeps
    // the reference meanwhile. i is not advanced, because the next entry has moved into its place.
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    if (auto* pool = Owning(inst.raw(), true); pool && inst) DespawnNow(*pool, inst);
  }
  // Culling only queues destructions (no callback runs here), so the list stays as it is.
  for (auto& p : pools_) {
    p->DropDestroyed();
    Cull(*p, now);
  }
}

// With cullAbove 50, cullMaxPerPass 5 and 58 kept, the first due pass leaves 53 and re-arms. The
// next, cullDelay later, destroys three, reaches 50 and disarms.
void SpawnPool::Cull(PrefabPool& pool, double now) {
  if (!pool.cullDespawned || pool.despawnedCount() <= pool.cullAbove) {
    pool.cullArmed_ = false;
    return;
  }
  if (!pool.cullArmed_) {
    pool.cullArmed_ = true;
    pool.cullDue_ = now + WidenSeconds(pool.cullDelay);
    return;
  }
  if (!ClockReached(now, pool.cullDue_)) return;
  for (int32_t n = 0; n < pool.cullMaxPerPass && pool.despawnedCount() > pool.cullAbove; ++n) {
    Ref<Transform> oldest = pool.despawned_.front();
    pool.despawned_.erase(pool.despawned_.begin());
    Destroy(oldest->gameObjectRef());
  }
  pool.cullArmed_ = pool.despawnedCount() > pool.cullAbove;
  pool.cullDue_ = now + WidenSeconds(pool.cullDelay);
}

}  // namespace engine::pool
