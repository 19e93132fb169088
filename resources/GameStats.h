#pragma once
// GameStats: developer statistics of actions, effects, pooled instances and
// resources. The static On_ hooks count into the current client's tables
// (ClientContext; nothing in
// the client calls them yet); StartStat begins a run (emptying the action and
// resource tables, while the effect and pool tables keep counting across
// runs), StopStat ends it with a Report, a sorted text written to the engine
// log as an error entry. The component draws a start/stop toggle and a
// "report" button in each immediate-mode GUI pass. Main thread only; the
// tables are plain maps without locks.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine::pool {
class PrefabPool;
}
namespace engine {
class GameObject;
class Transform;
}

namespace OmbrelClient::Resource {

class ResourceHandle;

class GameStats : public engine::Behaviour {
 public:
  struct ActionStat {
    int32_t countCreated = 0;
    int32_t countDestroyed = 0;
  };
  struct EffectStat {
    int32_t poolSpawn = 0;
    int32_t rawSpawn = 0;
    int32_t despawn = 0;
    int32_t AllSpawn() const { return poolSpawn + rawSpawn; }
  };
  struct DespawnStat {
    int32_t despawn = 0;
  };
  struct PoolStat {
    std::weak_ptr<engine::pool::PrefabPool> pool;
    std::string name;
    int32_t maxSpawned = 0;
    int32_t maxDespawned = 0;
    int32_t spawnCount = 0;
    int32_t despawnCount = 0;
    int32_t instantiateCount = 0;
    std::string ToString() const;
  };
  struct ResStat {
    int32_t InstantiateCount = 0;
    int32_t DestroyCount = 0;
    static int32_t& LoadTotalCount();
    static int32_t& InstantiateTotalCount();
    static int32_t& DestroyTotalCount();
    std::string ToString() const;
  };

  static void On_CreateAction(const std::type_info& actionType);
  static void On_DestroyAction(const std::type_info& actionType);
  static void On_SpawnEffect(const std::string& resId, bool pooled, const engine::Ref<engine::Transform>& instance);
  static void On_DespawnEffect(const std::string& resId, const engine::Ref<engine::Transform>& instance);
  static void On_SpawnEffectHandle(const ResourceHandle& handle);
  static void On_DespawnEffectHandle(const ResourceHandle& handle);
  static void On_PrefabPoolSpawn(const std::shared_ptr<engine::pool::PrefabPool>& pool);
  static void On_PrefabPoolDespawn(const std::shared_ptr<engine::pool::PrefabPool>& pool,
                                   const engine::Ref<engine::Transform>& instance);
  static void On_PrefabPoolSpawnNew(const std::shared_ptr<engine::pool::PrefabPool>& pool);
  static void On_ResLoad(const std::string& path);
  // Counted under the source's normalised name; nothing when the source is gone.
  static void On_ResInstantiate(const engine::Ref<engine::Object>& source, const engine::Ref<engine::Object>& clone);
  static void On_ResDestroy(const engine::Ref<engine::Object>& obj);

  static void StartStat();
  static void StopStat();
  // Empties the action and resource tables and the three totals.
  static void Reset();
  // Writes the report to the engine log and returns it.
  static std::string Report();
  static bool isStarted() { return _isStarted(); }
  // The text before the last "_" (the whole name without one).
  static std::string NormalizeName(const std::string& name);

  void OnGUI() override;

 private:
  static PoolStat& FindOrCreate(const std::shared_ptr<engine::pool::PrefabPool>& pool);
  static void UpdatePrefabPoolStat(PoolStat& stat, const engine::pool::PrefabPool& pool);

  static std::map<std::string, ActionStat>& _actionStats();  // by the type's full name
  static std::map<std::string, EffectStat>& _effectStats();
  static std::map<std::string, DespawnStat>& _despawnStat();
  static std::map<std::string, EffectStat>& _effectHandleStats();
  static std::vector<PoolStat>& _prefabPoolList();
  static std::map<std::string, int32_t>& _resLoadDict();
  static std::map<std::string, ResStat>& _resStats();
  static bool& _isStarted();
};

}  // namespace OmbrelClient::Resource
