#pragma once
// Spawner: the behaviour that brings a battle's units onto the map: the
// player's heroes (LM), the enemy heroes of a PVP battle and the monster waves
// (BL), by wave or by timer, the monsters a boss summons and heroes that come
// back. One unit per frame for heroes and waves, one per delay for enemy
// heroes and summoned monsters. Every spawn is a step routine in the
// spawner's own task group, so stopping the group stops every spawn in
// flight; a stopped routine runs no further callback. Each step is reported
// on the numbered battle bus. The creation and dressing of one unit
// (SpawnerInstancing.cpp) and the preloading of models and resources ahead of
// the battle (SpawnerPreload.cpp) are members too.
//
// It has no rules about the end of a battle: BaseSpawner and GameSpawner drive
// it. The two hero lists are type-wide (one per client, ClientContext), set by
// InitAllHeroes at every battle's preload. Main thread only. Failures (missing
// rows, templates, records or points) are logged and skipped; nothing throws.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/bases/MobaMono.h"
#include "core/tasks/CoroutineManager.h"
#include "engine/base/Delegate.h"
#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Routine.h"
#include "units/EntityVo.h"
#include "units/TeamType.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::lua {
class LuaTable;
}
namespace OmbrelClient::Character {
class Entity;
}
namespace OmbrelClient::Message {
class VTrigger;
}

namespace OmbrelClient::Battle {

// The parameter of Battle_Spawn_BossSpawnMonster: the summoning boss and the
// wave's Lua table, whose element [0] is the Lua list of monster entries.
class MonsterForBossWave {
 public:
  engine::Ref<Character::Entity> boss;
  std::shared_ptr<engine::lua::LuaTable> waveInfo;
};

// One spawned wave as the wave notice carries it.
struct WaveInfo {
  int32_t count = 0;
  int32_t index = 0;
};

class Spawner : public MobaMono {
 public:
  using Entity = Character::Entity;
  using Unit = engine::Ref<Entity>;
  using Units = std::vector<Unit>;
  using EntityVo = Character::EntityVo;
  using Record = std::shared_ptr<EntityVo>;
  using Records = std::vector<Record>;
  using TeamType = Character::TeamType;
  // Per unit: (unit, wave index; -1 for heroes). Per batch: (units, wave
  // index; the number of heroes spawned for the hero routine).
  using OnSpawnOne = engine::Delegate<void(const Unit&, int32_t)>;
  using OnSpawnEnd = engine::Delegate<void(const Units&, int32_t)>;

  Spawner();
  ~Spawner() override;

  // ---- fields
  // Offsets around a boss for the monsters it summons.
  std::array<engine::Vector3, 4> monsterPositionsPredefined{engine::Vector3{0, 0, 5}, engine::Vector3{0, 0, -5},
                                                            engine::Vector3{5, 0, 0}, engine::Vector3{-5, 0, 0}};
  // Enemy waves spawned in the current round (the enemy heroes count as one);
  // also the index of the next wave.
  int32_t currentWave = 0;
  // The period trigger of timed waves; null when there is none.
  std::shared_ptr<Message::VTrigger> SpawnMonsterTrigger;
  // Waves of the current round (InitMonsterConfig); 1 in a PVP battle.
  int32_t totalWaveCount = 0;
  // Open hero-spawn jobs; each fall from 1 to 0 sends Battle_Spawn_Finished.
  int32_t TotalSpawnCount = 0;
  Tasks::CoroutineManager mCoroutineManager;
  std::vector<std::shared_ptr<Tasks::Task>> SpawnLMHerosTasks;
  int32_t SpawnLMHerosCount = 0;
  std::vector<std::shared_ptr<Tasks::Task>> SpawnBLHerosTasks;  // never filled
  int32_t SpawnBLHerosCount = 0;
  std::vector<std::shared_ptr<Tasks::Task>> SpawnMonsterTasks;
  // The records of the wave being spawned; emptied and refilled by every wave.
  Records BlMonster;

  // The type-wide hero lists: the player's side (the very list of
  // BattleInfo.selfHeros, story partners appended) and the enemy heroes
  // (BattleInfo.enemyHeros in a PVP battle, else a new empty list). Null
  // before the first InitAllHeroes.
  static std::shared_ptr<Records>& lmEntity();
  static std::shared_ptr<Records>& blEntity();
  static const std::shared_ptr<Records>& LMHeroes() { return lmEntity(); }
  static const std::shared_ptr<Records>& BLHeroes() { return blEntity(); }

  // ---- spawning
  void doSpawnLMHeros();
  void doSpawnEnemies(bool oneWaveKilled);
  void doSpawnBLHeros();
  void doSpawnMonsterByWave();
  void doSpawnMonstersWithTimer();
  // `delay` is not used: the monsters come BattleInfo.monsterSpawnDelay apart.
  void doSpawnMonsterForBoss(const Unit& boss, const std::shared_ptr<engine::lua::LuaTable>& waveInfo, float delay);
  void RespawnTarget(const Unit& target);

  // The routines. spawn_interval of the hero routine and spawn_time of the
  // instance routines are not used. The record lists are the routine's own.
  engine::Routine doSpawnPlayers_Coroutinue(Records friendInfo, std::vector<int32_t> player_pos, float spawn_interval,
                                            float spawn_delay, OnSpawnEnd OnSpawnEnd, OnSpawnOne OnSpawnOne);
  engine::Routine doSpawnInstances_Coroutinue(Records npcinfo, std::string tag, TeamType teamType,
                                              std::string spawn_pos, float spawn_time, float spawn_delay,
                                              OnSpawnEnd OnSpawnEnd, OnSpawnOne OnSpawnOne, int32_t waveIndex);
  engine::Routine doSpawnInstances_Coroutinue(Records npcinfo, std::vector<std::string> tagList, TeamType teamType,
                                              std::string spawn_pos, float spawn_time, float spawn_delay,
                                              OnSpawnEnd OnSpawnEnd, OnSpawnOne OnSpawnOne, int32_t waveIndex);
  engine::Routine doSpawnInstance_Coroutinue(Unit target, float spawn_interval, float spawn_delay,
                                             OnSpawnOne OnSpawnEnd);

  // ---- stopping
  void stopSpawnMonsters();
  void stopSpawnLMHeros();
  void stopSpawnBLHeros();
  void doSpawnEnd();
  void doSpawnExit();
  void doSpawnStart() { currentWave = 0; }
  void doSpawnBuffItems() {}
  void stopSpawnBuffItems() {}

  // ---- callbacks
  void onSpawnOneFinishedCallback(const Unit& e, int32_t waveIndex);
  void onSpawnOneWaveFinishedCallback(const Units& entities, int32_t waveIndex);
  void onSpawnLMHerosEnd(const Units& entities, int32_t waveIndex);
  void onSpawnBLHerosEnd(const Units& entities, int32_t waveIndex);
  void onSpawnMonsterForBossOneFinished(const Unit& e, int32_t waveIndex);
  void onSpawnMonsterForBossWaveFinished(const Units& entities, int32_t waveIndex);
  void AddSpawnCount() { TotalSpawnCount += 1; }
  void RemoveSpawnCount();
  void onSpawnFinishedCallback();

  // ---- queries
  int32_t CurrentWave() const { return currentWave; }
  bool CheckLastWave() const { return currentWave >= totalWaveCount; }
  // No unit of waves 0 to currentWave - 1 alive (a wave without a list counts as dead).
  bool CheckWaveAllDeath() const;

  // ---- unit instancing (SpawnerInstancing.cpp)
  // One unit from a record; null when none is made (logged).
  Unit doSpawnInstance(const Record& npcinfo, const std::string& tag, TeamType teamType, int32_t spawnPos,
                       const engine::Ref<engine::Transform>& newSpawnPoint);
  // A parked unit back at its recorded spawn position; null for a missing target.
  Unit doRespawnUnit(const Unit& target);
  Unit SpawnPlayer(const Record& heroinfo, const std::string& tag, TeamType teamType, int32_t spawnPos,
                   const std::string& respawnInterval);
  Unit doSpawnPlayer(const Record& heroinfo, const std::string& tag, TeamType teamType, int32_t spawn_pos,
                     const std::optional<std::string>& respawn_interval);
  Unit SpawnMonster(const Record& vo, TeamType team, int32_t pos);
  void LoadWeaponRes(const Unit& target, const Record& vo);
  // The weapons made, or none when a weapon template is missing (the weapons
  // made so far stay in the scene).
  std::optional<std::vector<engine::Ref<engine::GameObject>>> doWeaponInstance(
      const std::vector<std::string>& modelIds, const std::optional<std::vector<std::string>>& effectIds,
      const engine::Ref<engine::Transform>& target);
  // Depth-first, children in order, each compared before its descendants; the
  // root itself is not compared.
  static engine::Ref<engine::Transform> TraiteByOneMatch(const engine::Ref<engine::Transform>& traiteRoot,
                                                         const std::string& name);
  // The bone a weapon model mounts on: a_b_c gives a_wuqi_c.
  static std::string WeaponMountName(const std::string& modelId);
  void LoadModelEffect(const engine::Ref<engine::GameObject>& objModel, const Record& objEntity);
  void mostersEffects(const Unit& entity);

  // ---- preloading (SpawnerPreload.cpp)
  void InitMonsterConfig();
  void InitAllHeroes();
  void CreateSpawner();
  void InitSpawnData();
  engine::Routine doPreLoadHeros(TeamType teamType, int32_t count);
  engine::Routine doPreLoadMonster(TeamType teamType);
  engine::Routine PreLoadCharacterResources(std::string model_id, int32_t count);
  engine::Routine doPreLoadResources(int32_t count);
  // The record's model resource id after warming `count` instances in the
  // side's pool; empty when the record has none.
  std::string LoadEntityVo(const Record& vo, TeamType teamType, int32_t count);
  // The record's "model_id"; none for a missing record, an empty npc id, a
  // missing row or an entity type other than hero and monster.
  std::optional<std::string> GetResId(const Record& vo);
  // The rounds [first, end) whose monsters the preload counts: the current
  // round to the end of its group of roundCount rounds, at most `limit` when
  // given. None for a round count of 0 or below, which has no groups.
  static std::optional<std::pair<int32_t, int32_t>> PreloadRounds(int32_t roundIndex, int32_t roundCount,
                                                                  std::optional<int32_t> limit);
  // The bundle key of a model id: a_b gives a, a_b_c gives b, else the id.
  static std::string CharacterBundleKey(const std::string& model_id);

  // ---- engine callbacks
  // Every spawn in flight and the wave trigger end with the spawner; the
  // task lists let go of their tasks (whose routines hold the spawner).
  void OnDestroy() override;

 protected:
  // The robot check: "RobotDataTool"."CheckRobot"(preference "TargetRoleId").
  static bool IsRobotOpponent();
  // The name of an entity type in the error lines ("Tower").
  static const char* EntityTypeName(Character::EntityType type);

 private:
  struct SummonState;
  // Summons whose monsters are not shown yet.
  std::vector<std::shared_ptr<SummonState>> summons_;
  void RevealSummon(SummonState& summon);
};

}  // namespace OmbrelClient::Battle
