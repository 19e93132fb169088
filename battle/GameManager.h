#pragma once
// GameManager: the battle controller, a behaviour of the persistent object
// "GameManager" that the start-up makes from "Prefab/System/GameManager"; it
// exists before any battle and survives scene changes. It keeps the client's
// one game state (class-wide, one per client) that every unit and subsystem
// asks. Once per frame it compares the state with the one it last acted on
// and on a change starts that state's step routine on itself: the start
// routine builds the battle (singletons, spawner, preloading, spawning,
// control, camera), the others announce the change on the numbered bus, and
// the exit and restart routines tear the battle down and hand control back to
// Lua. The state changes through the ten battle control messages, which one
// handler turns into SetGameState, or directly.
//
// Between StartGame and the first EndGame of a battle it also answers the
// battle's messages (GameManagerHandlers.cpp): the start gate that lets the
// battle leave the start state, the battle views, the combat notices of the
// player's side, warning signs and the monsters' stand-still; and it keeps
// the per-role auto-battle and speed preferences.
//
// Several state routines may be in progress at once within one battle; they
// do not cancel each other. The battle's tear-down (EndGame) ends every one
// of them, so that nothing of a battle (the fight-start message of its play
// routine, the tear-down of a pending exit) reaches the next. Main thread
// only. StartGame and EndGame without an instance log an error and do
// nothing; an error raised by a Lua function it calls (views, scenes) reaches
// the caller (a routine's step or the bus pass), which logs it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}
namespace OmbrelClient::Message {
class MobaMessage;
}

namespace OmbrelClient::Battle {

class GameSpawner;

enum class GameState : int32_t {
  Game_None = 0,
  Game_Start = 1,
  Game_Preparing = 2,
  Game_Playing = 3,
  Game_Pausing = 4,
  Game_Resume = 5,
  Game_Stop = 6,
  Game_Over = 7,
  Game_Exit = 8,
  Game_Restart = 9,
  Game_CutScene = 10,
};

class GameManager : public engine::Behaviour {
 public:
  using Msg = std::shared_ptr<Message::MobaMessage>;

  // ---- class-wide state, one set per client
  static GameState& mGameState();     // the current state; Game_None at first
  static GameState& mPreGameState();  // the state whose routine was started last
  static float& mstartTimestamp();    // real-time seconds: start of play
  static float& mstopTimestamp();     // real-time seconds: start of the current pause
  static engine::Ref<GameManager>& mInstance();
  static bool& misvictory();            // nothing in the battle sets it
  static float& TotalPlayingSeconds();  // scaled seconds spent playing

  // ---- state queries (no instance needed)
  static GameState GetGameState() { return mGameState(); }
  static bool isPlaying(GameState s) {
    return s == GameState::Game_Playing || s == GameState::Game_Pausing || s == GameState::Game_Resume ||
           s == GameState::Game_CutScene;
  }
  static bool isGameStop(GameState s) { return s == GameState::Game_Preparing || s == GameState::Game_Stop; }
  static bool isGameOver(GameState s) { return s == GameState::Game_Over; }
  static bool isGameExit(GameState s) { return s == GameState::Game_Exit || s == GameState::Game_Restart; }
  static bool isPlaying() { return isPlaying(GetGameState()); }
  static bool isPausing() { return GetGameState() == GameState::Game_Pausing; }
  static bool isGameStop() { return isGameStop(GetGameState()); }
  static bool isGameOver() { return isGameOver(GetGameState()); }
  static bool isGameExit() { return isGameExit(GetGameState()); }
  static bool isGameNone() { return GetGameState() == GameState::Game_None; }

  // ---- class-wide operations
  // The woken instance, or null.
  static engine::Ref<GameManager> Instance() { return mInstance(); }
  // Starts a battle: flags cleared, state Game_None then (announced)
  // Game_Start, handlers registered (the start gate opens), damage statistics
  // started. Lua calls it once the battle description is filled and the
  // battle scene is loaded.
  static void StartGame();
  // Ends the battle: damage statistics stopped, navigation markers forgotten
  // and every state routine of the battle ended; once per battle the state
  // Game_None, the handlers removed and the battle singletons torn down
  // (DestroyData); always Lua's test heroes dropped.
  static void EndGame();
  // Queues BattleStateChange, then stores the state; never refused.
  static void SetGameState(GameState state);
  // Real-time seconds of play, pauses left out.
  static float GetPlayingSecond();
  static bool isVictory() { return misvictory(); }
  static void set_isVictory(bool value) { misvictory() = value; }
  // The instance's spawner and marker nodes; null without an instance. The
  // screen target without an instance is a node of its own, made on first
  // use, so that screen control works in a scene without the persistent
  // object.
  static engine::Ref<GameSpawner> GetSpawner();
  static engine::Ref<engine::Transform> GetNavTarget();
  static engine::Ref<engine::Transform> GetScreenTarget();

  // ---- instance fields
  engine::Ref<engine::Transform> mNavTarget;     // "NavTarget": the navigation agents' markers
  engine::Ref<engine::Transform> mScreenTarget;  // "ScreenTarget": the screen control's marker
  int32_t startIndex = 0;                        // the start gate counter
  bool isInCombat = false;                       // the player's side is in combat, as the notices go
  engine::Ref<GameSpawner> spawner;
  bool isOpenAi = true;    // nothing reads it
  bool isPreLoad = false;  // the spawner's preloading has run for this battle
  bool isEndGame = true;   // no battle is running
  bool misUseAchieveManager = false;
  bool misUseRewardDrop = false;
  float monsterStopWaitTime = 1.0f;  // seconds a monster stands still after a step-back

  // ---- instance operations
  // Leaves the battle at once: gate reset, trigger clock stopped,
  // Battle_GameExit, 30 fps, triggers removed, EndGame. No Lua call, the
  // views stay open and the battle description is kept.
  void GameExit_Immediately();
  bool IsNotInBattle() const { return isEndGame; }
  bool isUseAchieveManager() const { return misUseAchieveManager; }
  // One step of the state machine now, as the frame's step does.
  void ForceUpdateGame() { UpdateGame(); }
  void ResetData() { startIndex = 0; }
  // The battle singletons' destruction hooks, in order.
  void DestroyData();

  // The state machine's step: the cursor shown and unlocked; on a change to a
  // state from Game_Start to Game_Restart its routine started;
  // TotalPlayingSeconds counted in Game_Playing and Game_Resume.
  void UpdateGame();

  // ---- the state routines (GameManagerRoutines.cpp)
  engine::Routine GameStart();
  engine::Routine InitData_Coroutine();
  engine::Routine GamePreparing();
  engine::Routine GamePlaying();
  engine::Routine GamePausing();
  engine::Routine GameResume();
  engine::Routine GameStop();
  engine::Routine GameOver();
  engine::Routine GameExit();
  engine::Routine GameRestart();

  // ---- handlers and settings (GameManagerHandlers.cpp)
  // Registers the battle's handlers in their order; the gate counts 1 (2 in PVP).
  void RegisterMsgHandler();
  void UnRegisterMsgHandler();
  // One gate decrement: from exactly 1 it sends Battle_Control_GamePrepare.
  void CheckStart();
  // The seven battle views opened, Battle_GameStartUI, the gate raised.
  void OpenViews();
  void CloseViews();
  // Auto-battle: off in test mode or without role data, else the role's
  // "GameAuto" preference is 1. Writes store 1 or 0; nothing without role data.
  bool m_GameAuto() const;
  void set_m_GameAuto(bool value);
  // Battle speed: the role's "GameSpeed" preference, 0 when absent or
  // without role data; writes are dropped without role data.
  static int32_t m_GameSpeed();
  static void set_m_GameSpeed(int32_t value);

  void OnGetMsg_Battle_Spawn_Players_Finished(const Msg& msg);
  void OnGetMsg_Entity_CombatStart(const Msg& msg);
  void OnGetMsg_Entity_CombatEnd(const Msg& msg);
  void OnGetMsg_Entity_Combat_StepBackStart(const Msg& msg);
  // The ten battle control messages.
  void OnGetMsg_GameControl(const Msg& msg);
  void OnGetMsg_Battle_GamePlay(const Msg& msg);
  void OnGetMsg_UI_Dialog_End(const Msg& msg);
  void OnGetMsg_UI_BlackPageStart(const Msg& msg);
  void OnGetMsg_UI_BlackPageEnd(const Msg& msg);
  void OnGetMsg_Battle_Spawn_Fight_Enemies_Finished(const Msg& msg);

  // ---- engine callbacks
  // Records the instance and makes the missing marker nodes.
  void Awake() override;
  void Update() override { UpdateGame(); }
  // EndGame while the teams of a battle exist.
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // EndGame's work on this instance.
  void EndGameOf();
  void StartStateRoutine(engine::Routine routine);
  void StopBattleRoutines();
  engine::Ref<engine::Transform> MakeMarker(const char* name);
  // The state routines started for the current battle (ended ones are
  // dropped as new ones come).
  std::vector<engine::Coroutine> battleRoutines_;
};

}  // namespace OmbrelClient::Battle
