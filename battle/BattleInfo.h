#pragma once
// BattleInfo: the description of the current battle, held by BattleManager
// and filled from Lua's start table by BattleManager::InitBattleInfo; the game
// state machine, the spawners, the victory check, the unit attribute getters,
// the HUD, the cameras and the control code read it. Beside the battle it
// carries what Lua hands from one battle or round to the next: hit points and
// skill texts by hero id, hit-point fractions by position.
//
// The hero lists are shared list objects: the spawner keeps the same list
// (its LMHeroes is selfHeros, story partners appended to it). A list or map
// that is null is absent: Reset drops them, and a start table that lacks one
// leaves it as it was. A plain record, main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "units/EntityVo.h"

namespace OmbrelClient::Battle {

class BattleInfo {
 public:
  using Heroes = std::vector<std::shared_ptr<Character::EntityVo>>;
  using HeroList = std::shared_ptr<Heroes>;

  // The player's side: the player's own entry and the heroes, in start-table
  // order; a hero id of -1 is an empty slot.
  HeroList selfHeros;
  // The enemy heroes of a PVP or hero battle; kept when a start table has none.
  HeroList enemyHeros;
  bool isPVP = false;
  // The player may not steer; always false in test mode.
  bool isOnlyAuto = false;
  bool isBoss = false;
  // Tutorial battle: the guide spawner runs it.
  bool isGuide = false;
  bool isMultiRound = false;
  bool isShowRound = false;
  // Heroes recover at the end of a round.
  bool isRecoverRoundEnd = false;
  bool isForcePassWithBossHp = false;
  bool isForcePassWithHpPercent = false;
  // The player's heroes fight one after another.
  bool isOneByOne = false;
  // Position of the hero now fighting in a one-by-one battle.
  int32_t heroIndex = 0;
  // Factors on every unit's attack speed, attack range and skill cooldowns;
  // 1 when the start table gives none.
  float attackSpeedAffect = 1;
  float attackRangeAffect = 1;
  float skillCDAffect = 1;
  // Units get HUD health bars.
  bool showBloodBar = false;
  // Id of the battle-configuration row.
  int32_t battle_Id = 0;
  // Key of the "SysBattleSceneVo" row.
  std::string sceneId;
  int32_t roundIndex = 0;
  int32_t roundCount = 0;
  // From the scene row: its map id ("scene_map_id").
  std::string sceneName;
  // From the scene row's "spawn_type": a SpawnType and a FirstSpawnType value.
  int32_t spawnType = 0;
  int32_t firstSpawnType = 0;
  // From "victory_conditions": a VictoryConditionType value.
  int32_t condition = 0;
  // Time limit of the battle in seconds ("times").
  int32_t times = 0;
  // Placement text of the enemy heroes ("hero2_location").
  std::string heroPos;
  // Seconds before the first timed monster spawn, between timed spawns, and
  // the delay of the monsters of a boss wave.
  float monsterSpawnTime = 0;
  float monsterSpawnInterval = 0;
  float monsterSpawnDelay = 0;
  // Ids of the story partners who join the player's side, joined with ",".
  std::string juqinghuobanId;
  // Carried over: hit points by hero id, skill text by hero id, hit-point
  // fractions by position from 0.
  std::optional<std::map<int32_t, int32_t>> heroHps;
  std::optional<std::map<int32_t, std::string>> heroSkills;
  std::optional<std::vector<float>> heroHpPercents;

  // Drops the hero lists and the carried-over maps and list (each becomes
  // absent); every other field keeps its value. The normal exit of a battle calls it.
  void Reset();

  // The carried-over skill text of the hero, or none.
  std::optional<std::string> GetHeroSkill(int32_t heroId) const {
    if (!heroSkills) return std::nullopt;
    auto it = heroSkills->find(heroId);
    if (it == heroSkills->end()) return std::nullopt;
    return it->second;
  }
};

}  // namespace OmbrelClient::Battle
