#pragma once
// GameSpawner: the battle's spawner and referee. It listens to the battle's
// messages (22 handlers on the numbered bus, registered at spawn start),
// counts cleared waves and brings the next one, checks 3 s after play starts
// and then every 0.5 s of game time (the engine's repeated timed call
// "CheckVictory" on its object) whether the level is won or lost, ends the
// level once, and hands the result and the star count to the Lua module
// "BattleManager" ("EndBattle", or per round "PassRound"). The first
// decision of a level stands: once the level is finished the check decides
// nothing more until a new round or hero turn begins.
//
// Added to the "GameManager" object by the game state machine, which runs
// PreLoad_Coroutine (SpawnerPreload.cpp) and then StartSpawn; from then on it
// follows the game state every frame. The formation seats
// (GameSpawnerSeats.cpp), the rounds and hero turns (GameSpawnerRounds.cpp)
// and the other spawn events (GameSpawnerEvents.cpp) are operations of this
// class too. Main thread only; handlers ignore missing or
// mistyped parameters and unknown unit ids.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/BaseSpawner.h"
#include "core/bus/MobaMessage.h"
#include "units/EntityList.h"
#include "units/UnitTypes.h"

namespace OmbrelClient::Battle {

class GameSpawner : public BaseSpawner {
 public:
  using Msg = std::shared_ptr<Message::MobaMessage>;

  // ---- fields
  // Per wave number (wave index + 1): whether its clearing has been reported.
  std::map<int32_t, bool> waveAllDeathDict;
  // The level (or round) has been ended; guards doFinishLevel.
  bool isLevelFinished = false;
  std::vector<engine::Ref<engine::GameObject>> haloList;
  // A monster wave completed since the last cleared-wave report.
  bool oneWaveSpawned = false;
  // The auto-battle flag as it was when the enemy heroes had spawned.
  bool isAutoGameBefore = false;
  // Live HP/MP balls by object instance id.
  std::map<int32_t, engine::Ref<engine::GameObject>> hpmpBalls;
  // LM units that died in the current round, in order of death.
  Units deadHeros;
  // Per boss wound event: whether it has fired this round.
  std::vector<bool> bossWoundEventStatus;
  std::array<engine::Vector3, 3> spmppoint{engine::Vector3{-0.7f, 0.3f, -0.7f}, engine::Vector3{0.7f, 0.3f, 0.7f},
                                           engine::Vector3{0, 0.3f, 0.7f}};
  // The result of the level's deciding check: true = won.
  bool isPass = false;

  // ---- the spawn protocol
  void onStartSpawn() override;
  void onStopSpawn() override;
  void onEndSpawn() override;
  engine::Routine PreLoad_Coroutine() override;
  void UpdateSpawn() override;
  virtual void RegisterMsgHandler();
  virtual void UnRegisterMsgHandler();
  // A destroyed spawner hears no more messages: its listeners go with it,
  // also when the battle ended without Battle_Control_GameExit (an immediate
  // exit, a spawner replaced by the next battle's).
  void OnDestroy() override;

  // ---- the victory check and the end of a level
  // True while the battle continues.
  bool CheckVictory();
  void doFinishLevel();
  engine::Routine FinishLevel(bool isPass);
  void FinishLevelStart();
  void FinishLevelEnd(bool isPass);
  int32_t CalculateStar();

  int32_t GetCurrentWave() const { return currentWave; }
  void AddHalo(const engine::Ref<engine::GameObject>& object) { haloList.push_back(object); }

  // ---- handlers of this class's own rules
  void OnGetMsg_Battle_Action_GameEndRealEnd(const Msg& msg);
  void OnGetMsg_Battle_Action_PassEnd(const Msg& msg);
  void OnGetMsg_Battle_GameExit(const Msg& msg);
  void OnGetMsg_Battle_Spawn_OneWaveSpawned(const Msg& msg);
  void OnGetMsg_Battle_Action_OneWaveKilled(const Msg& msg);
  void OnGetMsg_Entity_Death(const Msg& msg);
  void OnGetMsg_Battle_Fail(const Msg& msg);

  // ---- formation seats (GameSpawnerSeats.cpp)
  // The side's formation: its living heroes sorted by combat role (the last
  // Center one leads), a queue around the leader by the number of
  // close-combat heroes, a seat (QueueIndex) for every other one. Nothing
  // for a missing list or without a leader (the leader's queue stays).
  static void ResetSeat(const Character::EntityListRef& heros);
  // Replaces the leader's queue (for as many agents as the LM hero list
  // holds units, less one) and gives the seats. More than four followers:
  // the seat tables serve the first four (close-combat, then FS, then FZ)
  // and the others share the fifth seat, 4.
  static void AssignSeat(const Unit& player, const Units& melees, const Units& strongs, const Units& longDistancesFS,
                         const Units& longDistancesFZ);
  // The roles of the LM heroes at positions 1 to 4, then ResetSeat on the
  // list. A list of fewer than five units is refused (logged) and the
  // formation stays.
  void ResetSeatWrapper(Character::HeroCombatType hero1Type, Character::HeroCombatType hero2Type,
                        Character::HeroCombatType hero3Type, Character::HeroCombatType hero4Type);
  void OnGetMsg_Battle_Spawn_Players_Finished(const Msg& msg);
  void OnGetMsg_Entity_Host_Changed(const Msg& msg);

  // ---- rounds and hero turns (GameSpawnerRounds.cpp)
  // "PassRound" to Lua: the round index, or one by one the heroes left and
  // each hero's hit points (a hero whose unit is gone counts 0).
  void BattleRoundEnd(bool isPass);
  // The next round: in this scene (Battle_Action_RoundStart, the heroes
  // recovered or put back), or, after a group of roundCount rounds, a scene
  // restart whose LoadScene_End starts the round.
  void ContinueCombat();
  void OnGetMsg_Battle_LoadScene_EndStart(const Msg& msg);
  void OnGetMsg_Battle_Action_RoundStart(const Msg& msg);
  void OnGetMsg_Battle_Action_NextRound(const Msg& msg);
  void OnGetMsg_Battle_Action_NextHero(const Msg& msg);
  void OnGetMsg_Battle_Action_RoundStartSpawn(const Msg& msg);
  // Sends Battle_Action_RoundStartSpawn; run by name 1.5 s of game time
  // after a round start without banner.
  void DelaySpawnRound();
  // Dead heroes come back where they fell; the living player's own hero gets
  // its skills unlocked.
  void ResetHeroes();
  // The LM heroes back to their spawn positions and rotations.
  void HeroResetPos();
  // The BL units back to their spawn positions.
  void UpdateResetMonster();
  // The next hero spawned; the level and its check start afresh.
  void UpdateHero();

  // ---- spawn events (GameSpawnerEvents.cpp)
  void OnGetMsg_Battle_Action_GetHpMp(const Msg& msg);
  void OnGetMsg_SpawnPlayerFinished(const Msg& msg);
  void OnGetMsg_SpawnOneFinished(const Msg& msg);
  void OnGetMsg_Spawn_BossSpawnMonster(const Msg& msg);
  void OnGetMsg_Entity_Wound(const Msg& msg);
  void OnGetMsg_Battle_Spawn_Fight_Enemies_Finished(const Msg& msg);
  void OnGetMsg_Battle_Add_One_Hero(const Msg& msg);
  void OnGetMsg_Battle_Add_One_Monster(const Msg& msg);
  // An HP/MP ball at one of the three spmppoint offsets of the unit (drawn
  // by the battle's generator), kept in hpmpBalls; none in a PVP battle.
  void Create_Sp_Mp_Boll(const Unit& enti);

  // One boss wound event of the scene row's "boss_spawn_type": kind 2 the
  // boss casts the skill named by the parameter, kind 3 Battle_Dialog_Wound
  // with it; a malformed item is kind 0 (does nothing, keeps its place).
  struct BossWoundEvent {
    int32_t kind = 0;
    float threshold = 0;
    std::string parameter;
  };
  static std::vector<BossWoundEvent> BossWoundEvents(const std::string& sceneId);

 private:
  // The 22 (facade, number, handler) listeners in registration order.
  struct Listener;
  std::vector<Listener> Listeners();
  // The hero count of a side's registry counts (units tagged "Player" included).
  static int32_t HeroCount(Character::TeamType side);
  // The decision of the battle's condition: 1 won, -1 lost, 0 continue.
  int32_t Decide();
  // Every wave so far dead since the last wave completed: the current wave is
  // marked cleared and Battle_Action_OneWaveKilled sent, once per wave.
  void ReportWaveIfCleared();
  // The LoadScene_End listener of a pending scene change.
  Message::MobaMessageFunc LoadSceneEndListener();
  // "BattleManager"."EndBattle"(pass, text), once per level.
  void HandResult(bool pass, const std::string& text);
  // The level's result has gone to Lua; cleared with isLevelFinished at a
  // new level, round or hero turn.
  bool isResultHanded_ = false;
};

}  // namespace OmbrelClient::Battle
