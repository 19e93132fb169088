#pragma once
// MapManager: the registry of the current battle's units. Every unit is kept
// by unique id (in order of first registration, also after it died or was
// despawned, until the registry is cleared), and while registered in its
// side's list of each target tag its tag belongs to and in its side's id
// counts by tag text ("Player" counted as "Hero"). Units come from and go back
// to the per-side spawn pools of the pool root that SingletonCreate
// instantiates; a unit marked NeedRecycle is parked (stopped, inactive, kept
// by id) instead of pooled and woken again by RespawnUnit.
//
// Called by the battle's start routine and tear-down (create and destroy
// hooks), by units (despawning at death and removal) and by everything that
// turns an id into a unit. Main thread only; delayed recycling runs on the
// registry's task group (the task runner must exist), delayed pooling in the
// pool's update, both on game time. Failures are logged errors answered with
// null or false; nothing throws.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/context/Singleton.h"
#include "core/tasks/CoroutineManager.h"
#include "engine/base/Ref.h"
#include "units/EntityList.h"
#include "units/TargetTag.h"
#include "units/TeamType.h"

namespace engine {
class GameObject;
}
namespace OmbrelClient::Resource {
class PoolRoot;
}

namespace OmbrelClient::Battle {

class MapManager : public Singleton<MapManager> {
 public:
  using Entity = Character::Entity;
  using Unit = engine::Ref<Entity>;
  using TeamType = Character::TeamType;
  using TargetTag = Character::TargetTag;

  static constexpr int32_t DEFAULT_STEP = 3;
  // The last id handed out per side; never reset while the client runs.
  static int32_t& spawn_lmid();
  static int32_t& spawn_bl_id();
  static int32_t& spawn_ne_id();

  // Once per battle: the pool object from "Prefab/System/SpawnerPool".
  void SingletonCreate() override;
  // Parked units pooled, pending recycles dropped, every unit despawned, the
  // registry cleared and the pool object destroyed.
  void SingletonDestroy() override;
  bool IsInitMap() const { return isInitMap; }

  // The next id of the side (LM 3, 6, ...; BL 4, 7, ...; neutral 5, 8, ...);
  // 0, which no unit may carry, for any other side.
  static int32_t assign_id(TeamType teamType);

  // ---- registration
  void AddToMapEntity(const Unit& target);
  void RemoveFromMapEntity(const Unit& target);
  void ClearAllMapEntity();

  // ---- queries
  Unit GetUnit(int32_t unique_id) const;
  // Every unit registered since the last clear, in order of first registration.
  std::vector<Unit> GetAllMapEntity() const;
  // The side's own list of the tag (null when none was made) for LM, BL and
  // neutral; for any other side a new list over every registered unit, only
  // live ones when checkLive is set.
  Character::EntityListRef GetMapEntity(TeamType teamType, TargetTag targetTag, bool checkLive) const;
  // The LM side's own hero list (may be null).
  Character::EntityListRef GetPlayers() const { return GetMapEntity(TeamType::LM, TargetTag::Hero, true); }
  // The first registered LM unit tagged "Player", cached until the registry is cleared.
  Unit GetPlayer();
  int32_t GetTargetCount(TeamType teamType, TargetTag targetTag) const;
  // Units spawned from the BL pool; 0 without the pool.
  int32_t GetAllLivedEnemies() const;

  // ---- spawning and despawning
  // Parks a marked unit (after `seconds` when given), else unregisters the
  // unit at once and hands its object back to its side's pool (after
  // `seconds`). Nothing without the pool root.
  void DespawnUnit(const Unit& unit);
  void DespawnUnit(const Unit& unit, float seconds);
  // Clears the reuse mark, then despawns at once.
  void ForceDespawnUnit(const Unit& unit);
  bool RecycleUnit(const Unit& unit);
  bool RecycleUnit(const Unit& unit, float seconds);
  // Wakes a parked unit: active again, its create step, registered; no init
  // or start. Null with an error for an id that is not parked.
  Unit RespawnUnit(int32_t uniqueId);
  Unit GetRecycledUnit(int32_t uniqueId) const;
  void DestroyRecycleEntity();
  void ClearMap();
  const engine::Ref<Resource::PoolRoot>& poolRoot() const { return mPoolRoot; }

 private:
  struct Side {
    std::map<TargetTag, Character::EntityListRef> tags;
    std::map<std::string, std::vector<int>> counts;
  };
  Side* SideOf(int32_t teamType);
  const Side* SideOf(int32_t teamType) const;
  void CreateSpawnPool();
  void DestroySpawnPool();

  std::vector<int32_t> order_;  // ids in order of first registration
  std::map<int32_t, Unit> map_Entity;
  Side sides_[3];
  Unit mPlayer;
  engine::Ref<engine::GameObject> mSpawnPool;
  engine::Ref<Resource::PoolRoot> mPoolRoot;
  bool isInitMap = false;
  Tasks::CoroutineManager mCoroutineManager;
  std::map<int32_t, Unit> _recycledEntity;
};

}  // namespace OmbrelClient::Battle
