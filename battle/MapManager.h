#pragma once
// MapManager: the registry of the current battle's units. Every unit is kept
// by unique id (in order of first registration, also after it died or was
// despawned, until the registry is cleared), and while registered in its
// side's list of each target tag its tag belongs to and in its side's id
// counts by tag text ("Player" counted as "Hero"). The first registered home
// unit of the LM and of the BL side fills that side's home slot while it is
// registered. Units come from and go back to the per-side spawn pools of the
// pool root that SingletonCreate instantiates; a unit marked NeedRecycle is
// parked (stopped, inactive, kept by id) instead of pooled and woken again by
// RespawnUnit. Effects, UI pieces and other objects are instantiated and
// destroyed directly. Spawn-point and guide-point queries are forwarded to
// the scene's MapPoints.
//
// Called by the battle's start routine and tear-down (create and destroy
// hooks), by the spawner (spawning, waves, counts), by units (despawning at
// death and removal) and by everything that turns an id into a unit. Main
// thread only; delayed recycling and reviving run as tasks of the task runner
// (which must exist), delayed pooling in the pool's update, all on game time.
// Failures are logged errors answered with null or false; nothing throws.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/context/Singleton.h"
#include "core/tasks/CoroutineManager.h"
#include "engine/base/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Routine.h"
#include "units/DataType.h"
#include "units/EntityList.h"
#include "units/TargetTag.h"
#include "units/TeamType.h"
#include "units/UnitTypes.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace OmbrelClient::Resource {
class PoolRoot;
}

namespace OmbrelClient::Battle {

class MapPoints;
class MapPointIndex;

class MapManager : public Singleton<MapManager> {
 public:
  using Entity = Character::Entity;
  using Unit = engine::Ref<Entity>;
  using Node = engine::Ref<engine::Transform>;
  using Template = engine::Ref<engine::GameObject>;
  using TeamType = Character::TeamType;
  using TargetTag = Character::TargetTag;
  using EntityAttrs = Character::EntityAttrs;
  using UnitControlType = Character::UnitControlType;

  static constexpr int32_t DEFAULT_STEP = 3;
  // The last id handed out per side; reset when a battle creates the registry.
  static int32_t& spawn_lmid();
  static int32_t& spawn_bl_id();
  static int32_t& spawn_ne_id();

  // ---- life cycle
  // Once per battle (a second call does nothing until SingletonDestroy): the
  // id counters start again, the scene's MapPoints is found and the pool
  // object is made from "Prefab/System/SpawnerPool".
  void SingletonCreate() override;
  // Parked units pooled, pending recycles dropped, every unit despawned, the
  // registry cleared and the pool object destroyed.
  void SingletonDestroy() override;
  bool IsInitMap() const { return isInitMap; }
  void CreateSpawnPool();
  void DestroySpawnPool();
  // Every registered unit force-despawned, the registry emptied, the
  // player's control and selection reset.
  void ClearMap();

  // The next id of the side (LM 3, 6, ...; BL 4, 7, ...; neutral 5, 8, ...);
  // 0, which no unit may carry, for any other side.
  static int32_t assign_id(TeamType teamType);

  // ---- registration
  void AddToMapEntity(const Unit& target);
  void RemoveFromMapEntity(const Unit& target);
  void AddToMap(const Unit& target) { AddToMapEntity(target); }
  void RemoveFromMap(const Unit& target) { RemoveFromMapEntity(target); }
  // The per-side steps (LM, BL, neutral; other sides are ignored). The count
  // steps take the tag text as counted ("Hero" for "Player").
  void AddToTagCount(int32_t teamType, const std::string& tag, int32_t unique_id);
  void RemoveFromTagCount(int32_t teamType, const std::string& tag, int32_t unique_id);
  void AddToTagEntity(int32_t teamType, const std::string& tag, const Unit& target);
  void RemoveFromTagEntity(int32_t teamType, const std::string& tag, const Unit& target);
  // Waves, found waves, ids, counts, tag lists, home slots and the cached
  // player and team are dropped.
  void ClearAllMapEntity();
  void ClearAllTagCount();
  void ClearAllTagEntity();

  // ---- queries
  // The unit registered under the id, or null (also once its object was
  // taken again from the pool for a unit of another id).
  Unit GetUnit(int32_t unique_id) const;
  // Every unit registered since the last clear, in order of first registration.
  std::vector<Unit> GetAllMapEntity() const;
  // The side's own list of the tag (null when none was made) for LM, BL and
  // neutral; for any other side a new list over every registered unit, only
  // live ones when checkLive is set.
  Character::EntityListRef GetMapEntity(TeamType teamType, TargetTag targetTag, bool checkLive) const;
  // A new list over every registered unit of the tag (live ones only when checkLive).
  Character::EntityListRef GetMapEntity(TargetTag targetTag, bool checkLive) const;
  // The LM side's own hero list (may be null).
  Character::EntityListRef GetPlayers() const { return GetMapEntity(TeamType::LM, TargetTag::Hero, true); }
  // A new list of the heroes of every side.
  Character::EntityListRef GetPlayers(bool checkLive) const;
  // The BL side's own list of all its units (may be null).
  Character::EntityListRef GetBLPlayers() const { return GetMapEntity(TeamType::BL, TargetTag::All, true); }
  Character::EntityListRef GetTower(TeamType teamType) const { return GetMapEntity(teamType, TargetTag::Tower, true); }
  // The side's home unit (LM and BL), or null.
  Unit GetHome(TeamType teamType) const;
  // The first registered LM unit tagged "Player", cached until the registry is cleared.
  Unit GetPlayer();
  // The LM heroes other than the player, from the first call that finds any,
  // then the same list; null while there are none.
  Character::EntityListRef GetTeam();
  Unit GetUnitData(const std::string& npc_Id) const;
  Unit GetUnitDataByHeroId(int32_t hero_id) const;
  int32_t GetTargetCount(TeamType teamType, TargetTag targetTag) const;
  bool isOurHerosDeath() const;
  bool isEnemyHerosDeath() const;
  bool isOurAllDeath() const;
  bool isEnemyAllDeath() const;
  bool isClearAllEnemies() const;
  bool isOurHomeDestroyed() const;
  bool isEnemyHomeDestroyed() const;

  // ---- waves
  // Files the unit in wave waveIndex, appending waves up to it (those between
  // stay empty: a wave that made no unit). A negative index, or one above
  // kMaxWaves, is refused with an error (nothing changes).
  static constexpr int32_t kMaxWaves = 1024;
  void AddToWave(const Unit& e, int32_t waveIndex);
  // The registry's own list of the wave, or null.
  Character::EntityListRef GetWaveEntities(int32_t waveIndex) const;
  int32_t GetWaveIndexForEntity(const Unit& enemy) const;
  int32_t WaveCount() const { return static_cast<int32_t>(enemyWaves.size()); }
  void FoundWave(int32_t index);
  bool CheckWaveFound(int32_t index) const;

  // ---- map points (null without the scene's MapPoints)
  Node GetSpawnPos(TeamType type, int32_t keyIndex) const;
  Node GetGuidePoint(TeamType type, int32_t keyIndex) const;
  std::shared_ptr<MapPointIndex> GetGuidePoints(TeamType type) const;
  const engine::Ref<MapPoints>& mapPoints() const { return mMapPoints; }

  // ---- spawning
  // Takes an instance of the model template from the side's pool at the
  // position and rotation, identifies it from the attributes, registers it
  // and runs its init and start hooks; null (logged) when refused.
  Unit SpawnUnit(const std::string& tag, const EntityAttrs& attrs, engine::Vector3 position,
                 engine::Quaternion rotation, UnitControlType unitControlType, bool reuse);
  Unit SpawnMonster(const EntityAttrs& attrs, engine::Vector3 position, engine::Quaternion rotation);
  Unit SpawnTower(const EntityAttrs& attrs, engine::Vector3 position, engine::Quaternion rotation);
  Unit SpawnGuard(const EntityAttrs& attrs, engine::Vector3 position, engine::Quaternion rotation);
  Unit SpawnHero(const std::string& tag, const EntityAttrs& attrs, engine::Vector3 position,
                 engine::Quaternion rotation);
  // Wakes a parked unit: active again, its create step, registered; no init
  // or start. Null with an error for an id that is not parked.
  Unit RespawnUnit(int32_t uniqueId);
  // Wakes a parked unit as a new spawn: placed, identified again from the
  // attributes, registered, init and start hooks.
  Unit RespawnUnit(int32_t uniqueId, const std::string& tag, const EntityAttrs& unitAttrs, engine::Vector3 position,
                   engine::Quaternion rotation, UnitControlType unitControlType);
  Unit GetRecycledUnit(int32_t uniqueId) const;

  // ---- despawning
  // Parks a marked unit (after `seconds` when given), else unregisters the
  // unit at once and hands its object back to its side's pool (after
  // `seconds`). Nothing without the pool root.
  void DespawnUnit(const Unit& unit);
  void DespawnUnit(const Unit& unit, float seconds);
  // Clears the reuse mark, then despawns at once.
  void ForceDespawnUnit(const Unit& unit);
  // A unit whose object the engine destroyed leaves every list, count,
  // wave, cache, id entry and the parked units (called by the unit itself).
  void ForgetDestroyedUnit(const Unit& unit);
  bool RecycleUnit(const Unit& unit);
  bool RecycleUnit(const Unit& unit, float seconds);
  void DestroyRecycleEntity();
  void ClearHeros();
  void ClearMonsters();
  void ClearTowers();
  // Stops a unit and revives it one second of game time later as `new_npc_id`
  // with its collider on the team `rebornTeam` (its registered side stays).
  bool ReliveNeutralMonster(const Unit& target, const std::string& new_npc_id, int32_t rebornTeam);

  // ---- pools
  void doPreloadPool(TeamType teamType, const Template& prefab, int32_t count, int32_t cullAbove, int32_t cullDelay,
                     int32_t cullMaxPerPass);
  int32_t GetPrefabPoolPreloadCount(TeamType teamType, const Template& prefab) const;
  // Units spawned from the BL pool; 0 without the pool.
  int32_t GetAllLivedEnemies() const;
  const engine::Ref<Resource::PoolRoot>& poolRoot() const { return mPoolRoot; }

  // ---- effects, UI pieces and other objects (not pooled)
  Node SpawnObject(const Template& prefab);
  Node SpawnObject(const Template& prefab, engine::Vector3 position, engine::Quaternion rotation);
  Node SpawnUI(const std::string& res_id, const Node& parent);
  Node SpawnUI(const Template& prefab, const Node& parent);
  Node SpawnEffect(const std::string& res_id);
  Node SpawnEffect(const std::string& res_id, engine::Vector3 position, engine::Quaternion rotation);
  void DespawnUI(const Node& t, float seconds);
  void DespawnEffect(const Node& t, float seconds);
  void DespawnObject(const Node& t);

  // ---- object names
  // The part of `name` before its first "+", then "+" and the team's name
  // while the teams exist.
  static std::string GetName(const std::string& name, int32_t teamtype);
  // The integer after the last "_" of the name; -1 without "_" (or when that
  // part is not a whole number).
  static int32_t GetSerialNo(const std::string& name);

 private:
  struct Side {
    std::map<TargetTag, Character::EntityListRef> tags;
    std::map<std::string, std::vector<int>> counts;
  };
  Side* SideOf(int32_t teamType);
  const Side* SideOf(int32_t teamType) const;
  Unit SpawnUnit_Internal(const std::string& tag, const EntityAttrs& attrs, engine::Vector3 position,
                          engine::Quaternion rotation, UnitControlType unitControlType, bool reuse);
  // The unit under the id while it still carries that id.
  const Unit* Current(int32_t id) const;
  void RefreshHome(int32_t teamType);
  // Hands the unit's object back to the pool that spawned it (its side's first).
  void PoolBack(const Unit& unit, float seconds);
  // A new life of the unit begins (spawned, parked, pooled or woken): waits
  // that were started for an earlier life no longer act on it.
  void NewLife(const Unit& unit);
  uint32_t LifeOf(const Unit& unit) const;
  void FindMapPoints();
  // Parks the unit after the wait, unless it began another life meanwhile
  // (parked, pooled or woken earlier) or its object is gone.
  engine::Routine RecycleAfter(Unit unit, float seconds, uint32_t life);
  // Revives the unit after one second, under the same conditions.
  engine::Routine DelayRelive(Unit unit, std::string new_npc_id, uint32_t life);
  engine::Ref<engine::GameObject> SpawnPoolObject(TeamType team, const Template& prefab, engine::Vector3 position,
                                                  engine::Quaternion rotation);

  std::vector<int32_t> order_;  // ids in order of first registration
  std::map<int32_t, Unit> map_Entity;
  // map_Entity's entries by id for the ids below kIndexedIds (every lookup
  // asks by id; the map's entries stay where they are until it is cleared).
  static constexpr int32_t kIndexedIds = 1 << 16;
  std::vector<const Unit*> byId_;
  Side sides_[3];
  std::vector<Character::EntityListRef> enemyWaves;
  std::vector<bool> waveFoundList;
  engine::Ref<MapPoints> mMapPoints;
  Unit mPlayer;
  Character::EntityListRef mTeam;
  engine::Ref<engine::GameObject> mSpawnPool;
  engine::Ref<Resource::PoolRoot> mPoolRoot;
  Unit mHomeYDN_1, mHomeYDN_2;
  bool isInitMap = false;
  Tasks::CoroutineManager mCoroutineManager;
  std::map<int32_t, Unit> _recycledEntity;
  // Lives counted per unit object (looked up only, never walked).
  std::map<const Entity*, uint32_t> lives_;
};

}  // namespace OmbrelClient::Battle
