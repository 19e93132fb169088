/*
 * Drives a battle by polling: SetGameState only stores the wanted state, and the next UpdateGame
 * sees that it differs from mPreGameState and starts the matching routine. The state lives in one
 * record per client, so it can be asked without an instance, while the flags and running routines
 * belong to the instance recorded in Awake. StartGame clears both states and registers the
 * handlers before it requests Game_Start; EndGame stops the routines before it tears the
 * singletons down.
 */
#include "battle/GameManager.h"

#include "ai/NavgationAgent.h"
#include "battle/GameSpawner.h"
#include "battle/MapManager.h"
#include "battle/PostEffectX.h"
#include "battle/StarManager.h"
#include "battle/TriggerManager.h"
#include "battle/VTimer.h"
#include "config_data/SkillDataPool.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/context/ClientContext.h"
#include "core/log/ClientLogger.h"
#include "core/settings/FPSManager.h"
#include "core/text/RealTime.h"
#include "engine/input/Cursor.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "lua_api/DamageManager.h"
#include "lua_host/LuaModelTools.h"
#include "scene_control/PlayerControlMgr.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Battle {

using Message::BattleMessageManager;
using Message::BattleMessageType;

namespace {
// GameManager's class-wide fields, one set per client.
struct GameManagerStatics : ClientContext::Part {
  GameState mGameState = GameState::Game_None;
  GameState mPreGameState = GameState::Game_None;
  float mstartTimestamp = 0;
  float mstopTimestamp = 0;
  engine::Ref<GameManager> mInstance;
  bool misvictory = false;
  float TotalPlayingSeconds = 0;
  // The screen target of a scene without the persistent object.
  engine::Ref<engine::Transform> looseScreenTarget;
};
GameManagerStatics& Statics() { return ClientContext::Of<GameManagerStatics>(); }
}  // namespace

GameState& GameManager::mGameState() { return Statics().mGameState; }
GameState& GameManager::mPreGameState() { return Statics().mPreGameState; }
float& GameManager::mstartTimestamp() { return Statics().mstartTimestamp; }
float& GameManager::mstopTimestamp() { return Statics().mstopTimestamp; }
engine::Ref<GameManager>& GameManager::mInstance() { return Statics().mInstance; }
bool& GameManager::misvictory() { return Statics().misvictory; }
float& GameManager::TotalPlayingSeconds() { return Statics().TotalPlayingSeconds; }

// Storing a state starts nothing by itself. If Game_Stop and then Game_Exit are set between two
// updates, only the exit routine starts.
void GameManager::SetGameState(GameState state) {
  BattleMessageManager::SendMsg(BattleMessageType::BattleStateChange, {});
  mGameState() = state;
}

float GameManager::GetPlayingSecond() {
  // The clock stands still during a pause: with a start at 100 and a stop at 130 it stays at 30.
  // After the pause it is measured from the start stamp again, so a 20 second pause is left out
  // only if that stamp has moved on to 120.
  if (isPausing()) return mstopTimestamp() - mstartTimestamp();
  return RealTime::time() - mstartTimestamp();
}

engine::Ref<GameSpawner> GameManager::GetSpawner() {
  auto gm = Instance();
  return gm ? gm->spawner : engine::Ref<GameSpawner>();
}

engine::Ref<engine::Transform> GameManager::GetNavTarget() {
  auto gm = Instance();
  return gm ? gm->mNavTarget : engine::Ref<engine::Transform>();
}

engine::Ref<engine::Transform> GameManager::GetScreenTarget() {
  if (auto gm = Instance()) return gm->mScreenTarget;
  auto& loose = Statics().looseScreenTarget;
  if (!loose) loose = engine::Ref<engine::Transform>(engine::GameObject::Create("ScreenTarget")->transform());
  return loose;
}

// ---- lifecycle

engine::Ref<engine::Transform> GameManager::MakeMarker(const char* name) {
  auto node = engine::GameObject::Create(name);
  engine::Transform* t = node->transform();
  t->SetParent(transform(), false);
  t->set_localPosition(engine::Vector3{});
  t->set_localRotation(engine::Quaternion::identity);
  return engine::Ref<engine::Transform>(t);
}

void GameManager::Awake() {
  mInstance() = engine::Ref<GameManager>(this);
  ClientLogger::Info("====>> InitManager : GameManager !!!");
  if (!mNavTarget) mNavTarget = MakeMarker("NavTarget");
  if (!mScreenTarget) mScreenTarget = MakeMarker("ScreenTarget");
}

void GameManager::OnDisable() {
  if (Character::TeamManager::teams()) EndGame();
}

// May follow OnDisable's EndGame; isEndGame then keeps the handlers and singletons from being torn
// down a second time.
void GameManager::OnDestroy() { EndGame(); }

// ---- the state machine

void GameManager::StartStateRoutine(engine::Routine routine) {
  // Ended routines are dropped here, so the list does not grow with each state change of a long
  // battle.
  std::erase_if(battleRoutines_, [](const engine::Coroutine& c) { return !c.running(); });
  auto started = StartCoroutine(std::move(routine));
  if (started.running()) battleRoutines_.push_back(std::move(started));
}

void GameManager::StopBattleRoutines() {
  // Taken first: a routine that ends here may be the one whose step is running.
  auto routines = std::move(battleRoutines_);
  // A moved-from vector has unspecified contents, so it is emptied explicitly.
  battleRoutines_.clear();
  for (auto& c : routines)
    if (c.running()) StopCoroutine(c);
}

void GameManager::UpdateGame() {
  if (!engine::Cursor::visible() || engine::Cursor::lockState() != engine::CursorLockMode::None) {
    engine::Cursor::set_lockState(engine::CursorLockMode::None);
    engine::Cursor::set_visible(true);
  }
  const GameState state = mGameState();
  // The range leaves out Game_None and Game_CutScene: they start no routine and mPreGameState
  // keeps the state before them.
  if (state >= GameState::Game_Start && state <= GameState::Game_Restart && state != mPreGameState()) {
    // Recorded before the routine starts, so a nested ForceUpdateGame in the same state does not
    // start it twice.
    mPreGameState() = state;
    switch (state) {
      case GameState::Game_Start: StartStateRoutine(GameStart()); break;
      case GameState::Game_Preparing: StartStateRoutine(GamePreparing()); break;
      case GameState::Game_Playing:
        // Reset here but not in Game_Resume: after 40 seconds of play and a pause, counting goes
        // on from 40.
        TotalPlayingSeconds() = 0;
        StartStateRoutine(GamePlaying());
        break;
      case GameState::Game_Pausing: StartStateRoutine(GamePausing()); break;
      case GameState::Game_Resume: StartStateRoutine(GameResume()); break;
      case GameState::Game_Stop: StartStateRoutine(GameStop()); break;
      case GameState::Game_Over: StartStateRoutine(GameOver()); break;
      case GameState::Game_Exit: StartStateRoutine(GameExit()); break;
      case GameState::Game_Restart: StartStateRoutine(GameRestart()); break;
      default: break;
    }
  }
  // Read again because starting a routine may already have changed the state.
  const GameState now = mGameState();
  if (now == GameState::Game_Playing || now == GameState::Game_Resume)
    TotalPlayingSeconds() += engine::Time::deltaTime();
}

// ---- start and end of a battle

void GameManager::StartGame() {
  auto gm = Instance();
  if (!gm) {
    ClientLogger::Error(" ====>> StartGame Error : no Instance !!");
    return;
  }
  gm->isEndGame = false;
  gm->isPreLoad = false;
  gm->misUseAchieveManager = false;
  gm->misUseRewardDrop = false;
  mGameState() = GameState::Game_None;
  // EndGame leaves this value alone. If the last battle ended while it was Game_Start, the new
  // Game_Start would look already handled and its routine would not start.
  mPreGameState() = GameState::Game_None;
  gm->RegisterMsgHandler();
  if (auto damage = Framework::DamageManager::Instance()) damage->StartGame();
  SetGameState(GameState::Game_Start);
}

void GameManager::EndGame() {
  auto gm = Instance();
  if (!gm) {
    ClientLogger::Error(" ====>> EndGame Error : no Instance !!");
    return;
  }
  gm->EndGameOf();
}

void GameManager::EndGameOf() {
  if (auto damage = Framework::DamageManager::Instance()) damage->EndGame();
  AI::NavgationAgent::ClearAllNavTargets();
  // Nothing of this battle's routines runs on into the next battle; the one
  // whose step called this (exit, restart) finishes that step.
  StopBattleRoutines();
  if (!isEndGame) {
    // Set before the work below, so an EndGame called from within it skips this block.
    isEndGame = true;
    SetGameState(GameState::Game_None);
    isPreLoad = false;
    misUseAchieveManager = false;
    misUseRewardDrop = false;
    PostEffectX::FinishGray();
    // Handlers go before the singletons, since several of them ask MapManager, which DestroyData
    // tears down.
    UnRegisterMsgHandler();
    DestroyData();
  }
  Framework::LuaModelTools::ClearFakeHeroData();
}

void GameManager::DestroyData() {
  Framework::FPSManager::Instance()->SingletonDestroy();
  StarManager::Instance()->SingletonDestroy();
  MapManager::Instance()->SingletonDestroy();
  SkillDataPool::Instance()->SingletonDestroy();
  Character::PlayerControlMgr::Instance()->SingletonDestroy();
  Character::TeamManager::Instance()->SingletonDestroy();
}

void GameManager::GameExit_Immediately() {
  // With the gate at 0, a late CheckStart takes it to -1 and sends no prepare message.
  ResetData();
  Message::VTimer::Instance()->StopTimer();
  BattleMessageManager::SendMsg(BattleMessageType::Battle_GameExit, {});
  Framework::FPSManager::SetTargetFPS(30);
  Message::TriggerManager::RemoveAllTriggers();
  EndGame();
}

}  // namespace OmbrelClient::Battle
