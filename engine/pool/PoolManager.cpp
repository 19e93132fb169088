/*
 * Keeps a name-to-pool table as a part of the current engine, which Get and Names read and which
 * Add and Remove change. Entries whose pool reference is null count as absent.
 */
#include "engine/pool/PoolManager.h"

#include <map>

#include "engine/base/EngineContext.h"
#include "engine/base/Log.h"
#include "engine/pool/SpawnPool.h"

namespace engine::pool {
namespace {

struct PoolTable : EngineContext::Part {
  std::map<std::string, Ref<SpawnPool>, std::less<>> pools;
};

PoolTable& Table() { return EngineContext::Of<PoolTable>("PoolManager"); }

}  // namespace

Ref<SpawnPool> PoolManager::Get(std::string_view name) {
  auto& t = Table();
  auto it = t.pools.find(name);
  return it != t.pools.end() && it->second ? it->second : Ref<SpawnPool>();
}

std::vector<std::string> PoolManager::Names() {
  std::vector<std::string> out;
  for (auto& [name, pool] : Table().pools)
    if (pool) out.push_back(name);
  return out;
}

void PoolManager::Add(const Ref<SpawnPool>& pool) {
  // Adding the same pool again gives no warning.
  auto& slot = Table().pools[pool->poolName];
  if (slot && slot != pool) Debug::LogWarning("PoolManager: a second pool named \"" + pool->poolName + "\" replaces the first");
  slot = pool;
}

void PoolManager::Remove(const SpawnPool& pool) {
  // Without a current engine there is no table to clean up.
  auto* t = EngineContext::Current() ? &Table() : nullptr;
  if (!t) return;
  auto it = t->pools.find(pool.poolName);
  // Comparing the pool itself keeps a newer pool of the same name registered.
  if (it != t->pools.end() && it->second.raw() == &pool) t->pools.erase(it);
}

}  // namespace engine::pool
