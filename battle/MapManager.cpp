#include "battle/MapManager.h"

#include <algorithm>

#include "core/context/ClientContext.h"
#include "core/log/ClientLogger.h"
#include "engine/pool/SpawnPool.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "resources/CachedRes.h"
#include "resources/PoolRoot.h"
#include "units/Entity.h"
#include "units/TagManager.h"

namespace OmbrelClient::Battle {

using Character::TagManager;

namespace {

struct MapManagerStatics : ClientContext::Part {
  int32_t spawn_lmid = 0, spawn_bl_id = 1, spawn_ne_id = 2;
};
MapManagerStatics& Statics() { return ClientContext::Of<MapManagerStatics>(); }

const std::string& CountKey(const std::string& tag) { return tag == TagManager::TAG_PLAYER ? TagManager::TAG_HERO : tag; }

template <class T>
void AddOnce(std::vector<T>& list, const T& value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

template <class T>
void RemoveOne(std::vector<T>& list, const T& value) {
  auto it = std::find(list.begin(), list.end(), value);
  if (it != list.end()) list.erase(it);
}

engine::Ref<engine::Transform> NodeOf(const MapManager::Unit& unit) {
  return unit ? engine::Ref<engine::Transform>(unit->transform()) : engine::Ref<engine::Transform>();
}

}  // namespace

// ---- life cycle

void MapManager::SingletonCreate() {
  if (isInitMap) return;
  CreateSpawnPool();
  isInitMap = true;
}

void MapManager::SingletonDestroy() {
  DestroyRecycleEntity();
  mCoroutineManager.StopAllCoroutine();
  ClearMap();
  DestroySpawnPool();
  isInitMap = false;
}

void MapManager::CreateSpawnPool() {
  if (mSpawnPool) return;
  auto prefab = Resource::CachedRes::loadRes("Prefab/System/SpawnerPool").As<engine::GameObject>();
  if (!prefab) {
    ClientLogger::Error("error prefab : Prefab/System/SpawnerPool");
    return;
  }
  mSpawnPool = engine::Instantiate(prefab);
  mPoolRoot = mSpawnPool->GetComponent<Resource::PoolRoot>();
}

void MapManager::DestroySpawnPool() {
  if (mSpawnPool) engine::Destroy(mSpawnPool);
  mSpawnPool = nullptr;
  mPoolRoot = nullptr;
}

// ---- ids and registration

int32_t& MapManager::spawn_lmid() { return Statics().spawn_lmid; }
int32_t& MapManager::spawn_bl_id() { return Statics().spawn_bl_id; }
int32_t& MapManager::spawn_ne_id() { return Statics().spawn_ne_id; }

int32_t MapManager::assign_id(TeamType teamType) {
  switch (teamType) {
    case TeamType::LM: return spawn_lmid() += DEFAULT_STEP;
    case TeamType::BL: return spawn_bl_id() += DEFAULT_STEP;
    case TeamType::Neutral: return spawn_ne_id() += DEFAULT_STEP;
    default: return 0;
  }
}

MapManager::Side* MapManager::SideOf(int32_t teamType) {
  return teamType >= 0 && teamType < 3 ? &sides_[teamType] : nullptr;
}

const MapManager::Side* MapManager::SideOf(int32_t teamType) const {
  return teamType >= 0 && teamType < 3 ? &sides_[teamType] : nullptr;
}

void MapManager::AddToMapEntity(const Unit& target) {
  if (!target) return;
  const int32_t id = target->unique_id;
  const std::string tag = target->tag();
  if (Side* side = SideOf(target->teamType())) {
    AddOnce(side->counts[CountKey(tag)], static_cast<int>(id));
    for (TargetTag t : TagManager::GetTagType(tag)) {
      auto& list = side->tags[t];
      if (!list) list = std::make_shared<Character::EntityList>();
      AddOnce(*list, target);
    }
  }
  if (!map_Entity.count(id)) order_.push_back(id);
  map_Entity[id] = target;
}

void MapManager::RemoveFromMapEntity(const Unit& target) {
  if (!target) return;
  Side* side = SideOf(target->teamType());
  if (!side) return;
  const std::string tag = target->tag();
  auto counted = side->counts.find(CountKey(tag));
  if (counted != side->counts.end()) RemoveOne(counted->second, static_cast<int>(target->unique_id));
  for (auto& [t, list] : side->tags)
    if (list) RemoveOne(*list, target);
}

void MapManager::ClearAllMapEntity() {
  order_.clear();
  map_Entity.clear();
  for (Side& side : sides_) side = Side{};
  mPlayer = nullptr;
}

// ---- queries

MapManager::Unit MapManager::GetUnit(int32_t unique_id) const {
  auto it = map_Entity.find(unique_id);
  return it == map_Entity.end() ? Unit() : it->second;
}

std::vector<MapManager::Unit> MapManager::GetAllMapEntity() const {
  std::vector<Unit> out;
  out.reserve(order_.size());
  for (int32_t id : order_) out.push_back(map_Entity.at(id));
  return out;
}

Character::EntityListRef MapManager::GetMapEntity(TeamType teamType, TargetTag targetTag, bool checkLive) const {
  if (const Side* side = SideOf(static_cast<int32_t>(teamType))) {
    auto it = side->tags.find(targetTag);
    return it == side->tags.end() ? nullptr : it->second;
  }
  auto out = std::make_shared<Character::EntityList>();
  for (int32_t id : order_) {
    const Unit& u = map_Entity.at(id);
    if (!u || !TagManager::CheckTagType(u->tag(), targetTag)) continue;
    if (!checkLive || u->isLive()) out->push_back(u);
  }
  return out;
}

MapManager::Unit MapManager::GetPlayer() {
  if (mPlayer) return mPlayer;
  for (int32_t id : order_) {
    const Unit& u = map_Entity.at(id);
    if (u && u->tag() == TagManager::TAG_PLAYER && u->isLM()) return mPlayer = u;
  }
  return nullptr;
}

int32_t MapManager::GetTargetCount(TeamType teamType, TargetTag targetTag) const {
  const Side* side = SideOf(static_cast<int32_t>(teamType));
  return side ? TagManager::GetTagCount(side->counts, targetTag) : 0;
}

int32_t MapManager::GetAllLivedEnemies() const {
  if (!mPoolRoot) return 0;
  auto pool = mPoolRoot->GetPool(TeamType::BL);
  return pool ? pool->Count() : 0;
}

// ---- despawning

void MapManager::DespawnUnit(const Unit& unit) {
  if (RecycleUnit(unit) || !mPoolRoot) return;
  if (unit) {
    auto pool = mPoolRoot->GetPool(static_cast<TeamType>(unit->teamType()));
    auto node = NodeOf(unit);
    // An object already back in its pool stays there.
    if (pool && node && pool->IsSpawned(node.raw())) pool->Despawn(node);
  }
  RemoveFromMapEntity(unit);
}

void MapManager::DespawnUnit(const Unit& unit, float seconds) {
  if (RecycleUnit(unit, seconds) || !mPoolRoot) return;
  if (unit) {
    auto pool = mPoolRoot->GetPool(static_cast<TeamType>(unit->teamType()));
    auto node = NodeOf(unit);
    if (pool && node && pool->IsSpawned(node.raw())) pool->Despawn(node, seconds);
  }
  RemoveFromMapEntity(unit);
}

void MapManager::ForceDespawnUnit(const Unit& unit) {
  if (!unit) return;
  unit->NeedRecycle = false;
  DespawnUnit(unit);
}

bool MapManager::RecycleUnit(const Unit& unit) {
  if (!unit) {
    ClientLogger::Error("RecycleUnit: target cannot be null");
    return false;
  }
  if (!unit->NeedRecycle) return false;
  RemoveFromMapEntity(unit);
  if (_recycledEntity.count(unit->unique_id)) {
    ClientLogger::Error("RecycleUnit: id already exists #" + std::to_string(unit->unique_id));
    return true;
  }
  _recycledEntity[unit->unique_id] = unit;
  unit->UnitStop();
  if (engine::GameObject* go = unit->gameObject()) go->SetActive(false);
  return true;
}

namespace {
engine::Routine RecycleAfter(MapManager* registry, MapManager::Unit unit, float seconds) {
  co_yield engine::WaitForSeconds(seconds);
  registry->RecycleUnit(unit);
}
}  // namespace

bool MapManager::RecycleUnit(const Unit& unit, float seconds) {
  if (!unit) {
    ClientLogger::Error("target cannot be null");
    return false;
  }
  if (!unit->NeedRecycle) return false;
  mCoroutineManager.StartCoroutine(RecycleAfter(this, unit, seconds));
  return true;
}

MapManager::Unit MapManager::RespawnUnit(int32_t uniqueId) {
  auto it = _recycledEntity.find(uniqueId);
  if (it == _recycledEntity.end()) {
    ClientLogger::Error("RespawnUnit: Entity not recycled #" + std::to_string(uniqueId));
    return nullptr;
  }
  Unit unit = it->second;
  _recycledEntity.erase(it);
  if (!unit) return nullptr;
  if (engine::GameObject* go = unit->gameObject()) go->SetActive(true);
  unit->UnitCreate();
  AddToMapEntity(unit);
  return unit;
}

MapManager::Unit MapManager::GetRecycledUnit(int32_t uniqueId) const {
  auto it = _recycledEntity.find(uniqueId);
  return it == _recycledEntity.end() ? Unit() : it->second;
}

void MapManager::DestroyRecycleEntity() {
  for (auto& [id, unit] : _recycledEntity) {
    if (!unit) continue;
    unit->NeedRecycle = false;
    if (!mPoolRoot) continue;
    auto pool = mPoolRoot->GetPool(static_cast<TeamType>(unit->teamType()));
    auto node = NodeOf(unit);
    if (pool && node && pool->IsSpawned(node.raw())) pool->Despawn(node);
  }
  _recycledEntity.clear();
}

void MapManager::ClearMap() {
  const std::vector<int32_t> ids = order_;
  for (int32_t id : ids) ForceDespawnUnit(GetUnit(id));
  ClearAllMapEntity();
}

}  // namespace OmbrelClient::Battle
