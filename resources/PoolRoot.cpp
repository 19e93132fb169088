/*
 * Builds a fixed set of spawn pools under one transform and answers which of them serves a side or
 * currently holds an instance. Waking fills the map and the resource pool once; the lookups then
 * only read them.
 */
#include "resources/PoolRoot.h"

#include "core/text/CommonUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace OmbrelClient::Resource {

engine::Ref<engine::pool::SpawnPool> PoolRoot::CreateOne(const std::string& name) {
  auto go = engine::GameObject::Create(name);
  go->transform()->SetParent(transform(), false);
  return go->AddComponent<SpawnPool>();
}

void PoolRoot::CreateSpawnPool() {
  _entryDict[TeamType::LM] = CreateOne("LM");
  _entryDict[TeamType::BL] = CreateOne("BL");
  _entryDict[TeamType::Neutral] = CreateOne("NE");
  _resPool = CreateOne("Res");
}

engine::Ref<engine::pool::SpawnPool> PoolRoot::GetPool(TeamType team) const {
  auto it = _entryDict.find(team);
  // A Ref tests false once its object is destroyed, so an entry that outlived its pool falls
  // through like a missing one.
  if (it != _entryDict.end() && it->second) return it->second;
  return _resPool;
}

engine::Ref<engine::pool::SpawnPool> PoolRoot::PoolOf(const engine::Transform* instance, TeamType team) const {
  if (!instance) return nullptr;
  // GetPool may already answer with the resource pool here, for example for None.
  if (auto own = GetPool(team); own && own->IsSpawned(instance)) return own;
  for (auto& [side, pool] : _entryDict)
    if (pool && pool->IsSpawned(instance)) return pool;
  if (_resPool && _resPool->IsSpawned(instance)) return _resPool;
  return nullptr;
}

void PoolRoot::DestroySpawnPool() {
  using Utils::CommonUtils;
  if (_resPool) CommonUtils::DestroyObject(_resPool);
  for (auto& [team, pool] : _entryDict)
    if (pool) CommonUtils::DestroyObject(pool);
}

}  // namespace OmbrelClient::Resource
