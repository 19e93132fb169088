/*
 * Counts actions, effects, pooled instances and resource loads, and turns the counts into one
 * sorted text. The hooks find or create a row in a table and raise a counter; they do not look at
 * the run flag, so counting goes on outside a run too. The tables, totals and flag live in one
 * GameStatsStatics part reached through Statics(), so an accessor resolves the current client at
 * each call. StartStat and StopStat frame a run with Reset and Report, and OnGUI drives both from
 * its toggle.
 */
#include "resources/GameStats.h"

#include <algorithm>

#include "core/context/ClientContext.h"
#include "engine/base/Log.h"
#include "engine/base/TypeName.h"
#include "engine/pool/PrefabPool.h"
#include "engine/render/GUI.h"
#include "resources/ResourceSpawner.h"

namespace OmbrelClient::Resource {
namespace {

// The entries of a table, largest count first (ties keep the table's order).
template <class Map, class Count>
std::vector<typename Map::const_iterator> ByCount(const Map& map, Count count) {
  // Iterators are kept instead of copied entries, so the map must stay unchanged while the result
  // is walked.
  std::vector<typename Map::const_iterator> out;
  for (auto it = map.begin(); it != map.end(); ++it) out.push_back(it);
  // The greater-than comparison puts large counts first: a=1, b=2, c=2 come out as b, c, a,
  // because the map walks its keys in order and the stable sort leaves b before c.
  std::stable_sort(out.begin(), out.end(), [&](auto a, auto b) { return count(a->second) > count(b->second); });
  return out;
}

struct GameStatsStatics : ClientContext::Part {
  std::map<std::string, GameStats::ActionStat> _actionStats;
  std::map<std::string, GameStats::EffectStat> _effectStats;
  std::map<std::string, GameStats::DespawnStat> _despawnStat;
  std::map<std::string, GameStats::EffectStat> _effectHandleStats;
  std::vector<GameStats::PoolStat> _prefabPoolList;
  std::map<std::string, int32_t> _resLoadDict;
  std::map<std::string, GameStats::ResStat> _resStats;
  bool _isStarted = false;
  // Each total rises together with a row of _resLoadDict or _resStats and is zeroed together with
  // that table, so it stays the sum over the rows.
  int32_t LoadTotalCount = 0;
  int32_t InstantiateTotalCount = 0;
  int32_t DestroyTotalCount = 0;
};

GameStatsStatics& Statics() { return ClientContext::Of<GameStatsStatics>(); }

}  // namespace

std::map<std::string, GameStats::ActionStat>& GameStats::_actionStats() { return Statics()._actionStats; }
std::map<std::string, GameStats::EffectStat>& GameStats::_effectStats() { return Statics()._effectStats; }
std::map<std::string, GameStats::DespawnStat>& GameStats::_despawnStat() { return Statics()._despawnStat; }
std::map<std::string, GameStats::EffectStat>& GameStats::_effectHandleStats() { return Statics()._effectHandleStats; }
std::vector<GameStats::PoolStat>& GameStats::_prefabPoolList() { return Statics()._prefabPoolList; }
std::map<std::string, int32_t>& GameStats::_resLoadDict() { return Statics()._resLoadDict; }
std::map<std::string, GameStats::ResStat>& GameStats::_resStats() { return Statics()._resStats; }
bool& GameStats::_isStarted() { return Statics()._isStarted; }
int32_t& GameStats::ResStat::LoadTotalCount() { return Statics().LoadTotalCount; }
int32_t& GameStats::ResStat::InstantiateTotalCount() { return Statics().InstantiateTotalCount; }
int32_t& GameStats::ResStat::DestroyTotalCount() { return Statics().DestroyTotalCount; }

std::string GameStats::PoolStat::ToString() const {
  return "name:" + name + ", " + "maxSpawned:" + std::to_string(maxSpawned) + "," + "maxDespawned:" +
         std::to_string(maxDespawned) + "," + "spawnCount:" + std::to_string(spawnCount) + "," + "despawnCount:" +
         std::to_string(despawnCount) + "," + "instantiateCount:" + std::to_string(instantiateCount);
}

std::string GameStats::ResStat::ToString() const {
  return "instantaite/destroy: " + std::to_string(InstantiateCount) + "/" + std::to_string(DestroyCount);
}

void GameStats::On_CreateAction(const std::type_info& actionType) {
  // Indexing creates a zeroed row at first use, so a destroy without an earlier create shows as
  // 0/1.
  ++_actionStats()[engine::FullTypeName(actionType)].countCreated;
}
void GameStats::On_DestroyAction(const std::type_info& actionType) {
  ++_actionStats()[engine::FullTypeName(actionType)].countDestroyed;
}

void GameStats::On_SpawnEffect(const std::string& resId, bool pooled, const engine::Ref<engine::Transform>&) {
  EffectStat& s = _effectStats()[resId];
  // The conditional yields the counter itself, not a copy, so the increment lands in the row; one
  // pooled and one raw spawn of an id print as 1/1.
  ++(pooled ? s.poolSpawn : s.rawSpawn);
}

void GameStats::On_DespawnEffect(const std::string& resId, const engine::Ref<engine::Transform>&) {
  // Despawns have a table and report section of their own; the despawn field of the _effectStats
  // rows stays 0.
  ++_despawnStat()[resId].despawn;
}

void GameStats::On_SpawnEffectHandle(const ResourceHandle& handle) { ++_effectHandleStats()[handle.ResId].poolSpawn; }
void GameStats::On_DespawnEffectHandle(const ResourceHandle& handle) { ++_effectHandleStats()[handle.ResId].despawn; }

// The reference points into the vector and holds until the next new pool is appended, so callers
// use it at once and do not store it. The pool must not be null, because its prefab is read for a
// new row.
GameStats::PoolStat& GameStats::FindOrCreate(const std::shared_ptr<engine::pool::PrefabPool>& pool) {
  // Rows match by the pool object, not by name: two pools whose prefabs share a name get two rows,
  // and the row of a destroyed pool stays in the report without matching a living one.
  for (PoolStat& s : _prefabPoolList())
    if (s.pool.lock() == pool) return s;
  PoolStat s;
  s.pool = pool;
  // The name is copied once, so the report can still print it after the pool is gone.
  s.name = pool->prefab ? pool->prefab->name() : std::string();
  _prefabPoolList().push_back(std::move(s));
  return _prefabPoolList().back();
}

void GameStats::UpdatePrefabPoolStat(PoolStat& stat, const engine::pool::PrefabPool& pool) {
  // Peaks are sampled when a hook runs, not continuously. Samples of 2 spawned and 0 despawned,
  // then 1 and 1, leave the peaks at 2 and 1.
  stat.maxDespawned = std::max(stat.maxDespawned, pool.despawnedCount());
  stat.maxSpawned = std::max(stat.maxSpawned, pool.spawnedCount());
}

void GameStats::On_PrefabPoolSpawn(const std::shared_ptr<engine::pool::PrefabPool>& pool) {
  PoolStat& s = FindOrCreate(pool);
  ++s.spawnCount;
  UpdatePrefabPoolStat(s, *pool);
}

void GameStats::On_PrefabPoolDespawn(const std::shared_ptr<engine::pool::PrefabPool>& pool,
                                     const engine::Ref<engine::Transform>&) {
  PoolStat& s = FindOrCreate(pool);
  ++s.despawnCount;
  UpdatePrefabPoolStat(s, *pool);
}

void GameStats::On_PrefabPoolSpawnNew(const std::shared_ptr<engine::pool::PrefabPool>& pool) {
  PoolStat& s = FindOrCreate(pool);
  // Does not touch spawnCount, so a new instance that is also handed out takes both hooks to show
  // in both counters.
  ++s.instantiateCount;
  UpdatePrefabPoolStat(s, *pool);
}

void GameStats::On_ResLoad(const std::string& path) {
  ++_resLoadDict()[path];
  ++ResStat::LoadTotalCount();
}

void GameStats::On_ResInstantiate(const engine::Ref<engine::Object>& source, const engine::Ref<engine::Object>&) {
  if (!source) return;
  ++_resStats()[NormalizeName(source->name())].InstantiateCount;
  ++ResStat::InstantiateTotalCount();
}

void GameStats::On_ResDestroy(const engine::Ref<engine::Object>& obj) {
  if (!obj) return;
  // The name is shortened as in On_ResInstantiate, so both counts of one group of objects meet in
  // the same row.
  ++_resStats()[NormalizeName(obj->name())].DestroyCount;
  ++ResStat::DestroyTotalCount();
}

std::string GameStats::NormalizeName(const std::string& name) {
  // Cuts at the last underscore: Rock_big_3 gives Rock_big, Tree stays Tree, and _7 gives an empty
  // name.
  const size_t cut = name.rfind('_');
  return cut == std::string::npos ? name : name.substr(0, cut);
}

void GameStats::StartStat() {
  Reset();
  _isStarted() = true;
}

void GameStats::StopStat() {
  _isStarted() = false;
  Report();
}

void GameStats::Reset() {
  _actionStats().clear();
  _resLoadDict().clear();
  _resStats().clear();
  ResStat::LoadTotalCount() = 0;
  ResStat::InstantiateTotalCount() = 0;
  ResStat::DestroyTotalCount() = 0;
}

std::string GameStats::Report() {
  std::string r = "\n\n=================> actions created(countCreated/countDestroyed):\n";
  for (auto it : ByCount(_actionStats(), [](const ActionStat& s) { return s.countCreated; }))
    r += it->first + "=>" + std::to_string(it->second.countCreated) + "/" +
         std::to_string(it->second.countDestroyed) + "\n";
  r += "\n\n=================> effects spawned(poolSpawn/rawSpawn):\n";
  for (auto it : ByCount(_effectStats(), [](const EffectStat& s) { return s.AllSpawn(); }))
    r += it->first + "=>" + std::to_string(it->second.poolSpawn) + "/" + std::to_string(it->second.rawSpawn) + "\n";
  r += "\n\n=================> effects despawned(despawn):\n";
  for (auto it : ByCount(_despawnStat(), [](const DespawnStat& s) { return s.despawn; }))
    r += it->first + "=>" + std::to_string(it->second.despawn) + "\n";
  r += "\n\n=================> effects managed by handle (AllSpawn/despawn):\n";
  for (auto it : ByCount(_effectHandleStats(), [](const EffectStat& s) { return s.AllSpawn(); }))
    r += it->first + "=>" + std::to_string(it->second.AllSpawn()) + "/" + std::to_string(it->second.despawn) + "\n";
  r += "\n\n=================> prefab pool:\n";
  std::vector<const PoolStat*> pools;
  // Pointers are sorted rather than rows, which leaves the stored order alone; they hold because
  // nothing is appended to the list before the loop below ends.
  for (const PoolStat& s : _prefabPoolList()) pools.push_back(&s);
  std::stable_sort(pools.begin(), pools.end(), [](auto a, auto b) { return a->maxSpawned > b->maxSpawned; });
  for (const PoolStat* s : pools) r += s->ToString() + "\n";
  r += "\n\n=================> res stats:\n";
  r += "load: " + std::to_string(ResStat::LoadTotalCount()) + " instantiate: " +
       std::to_string(ResStat::InstantiateTotalCount()) + " destroy: " + std::to_string(ResStat::DestroyTotalCount()) +
       "\n";
  for (auto it : ByCount(_resLoadDict(), [](int32_t n) { return n; }))
    r += it->first + " load " + std::to_string(it->second) + "\n";
  for (auto it : ByCount(_resStats(), [](const ResStat& s) { return s.InstantiateCount; }))
    r += it->first + " : " + it->second.ToString() + "\n";
  engine::Debug::LogError(r);
  return r;
}

void GameStats::OnGUI() {
  // Toggle returns the state after this pass, so a difference from the flag means a click. The
  // label is chosen before the click is known and therefore changes one pass later.
  const bool shown = engine::GUI::Toggle(engine::Rect(10, 10, 100, 30), _isStarted(), _isStarted() ? "stop" : "start");
  if (shown != _isStarted()) {
    if (shown) StartStat();
    else StopStat();
    _isStarted() = shown;
  }
  if (engine::GUI::Button(engine::Rect(10, 50, 100, 30), "report")) Report();
}

}  // namespace OmbrelClient::Resource
