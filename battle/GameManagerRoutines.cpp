// The game state machine's routines: one per state, started on the
// GameManager when the state machine sees that state for the first time since
// another; the start routine builds the battle through the data routine.
#include "battle/BattleManager.h"
#include "battle/GameManager.h"
#include "battle/GameSpawner.h"
#include "battle/GuideSpawner.h"
#include "battle/MapManager.h"
#include "battle/PostEffectX.h"
#include "battle/StarManager.h"
#include "battle/TriggerManager.h"
#include "battle/VTimer.h"
#include "config_data/SkillDataPool.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/StartFightMsg.h"
#include "core/log/ClientLogger.h"
#include "core/settings/FPSManager.h"
#include "core/text/RealTime.h"
#include "effects/ShakeCameraAction.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "lua_host/Util.h"
#include "scene_control/BattleCameraMgr.h"
#include "scene_control/PlayerControlMgr.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Battle {

using Framework::FPSManager;
using Message::BattleMessageManager;
using Message::BattleMessageType;

namespace {
void Announce(int32_t code) { BattleMessageManager::SendMsg(code, {}); }
}  // namespace

engine::Routine GameManager::GameStart() {
  isInCombat = false;
  co_yield InitData_Coroutine();
  Character::ShakeCameraAction::isShakeCamera() = false;
  FPSManager::SetTargetFPS(30);
  Announce(BattleMessageType::Battle_GameStart);
  co_yield engine::WaitForEndOfFrame{};
}

engine::Routine GameManager::InitData_Coroutine() {
  FPSManager::Instance()->SingletonCreate();
  StarManager::Instance()->SingletonCreate();
  MapManager::Instance()->SingletonCreate();
  SkillDataPool::Instance()->SingletonCreate();
  Character::TeamManager::Instance()->SingletonCreate();

  const auto& info = BattleManager::Instance()->battleInfo;
  if (spawner) engine::Destroy(spawner);
  if (info && info->isGuide)
    spawner = gameObject()->AddComponent<GuideSpawner>();
  else
    spawner = gameObject()->AddComponent<GameSpawner>();

  engine::Screen::set_sleepTimeout(engine::SleepTimeout::NeverSleep);
  engine::Input::set_multiTouchEnabled(true);

  if (!isPreLoad && spawner) {
    co_yield spawner->PreLoad_Coroutine();
    isPreLoad = true;
  }
  if (spawner) spawner->StartSpawn();
  Character::PlayerControlMgr::Instance()->SingletonCreate();

  const std::string sceneId = info ? info->sceneId : std::string();
  if (auto camera = BattleCameraMgr::Instance()) {
    camera->InitCamera(sceneId);
  } else {
    // A battle scene without its camera manager: the battle goes on with the
    // camera as the scene left it.
    ClientLogger::Error("InitData_Coroutine: the scene has no BattleCameraMgr; no battle camera for scene " + sceneId);
  }
}

engine::Routine GameManager::GamePreparing() {
  Announce(BattleMessageType::Battle_GamePrepare);
  co_return;
}

engine::Routine GameManager::GamePlaying() {
  FPSManager::SetTargetFPS(30);
  Message::VTimer::Instance()->StartTimer();
  mstartTimestamp() = RealTime::time();
  mstopTimestamp() = 0;
  Announce(BattleMessageType::Battle_GamePlay);
  co_yield engine::WaitForSeconds(2.0f);
  StartFightMsg fight;  // dispatches itself
}

engine::Routine GameManager::GamePausing() {
  mstopTimestamp() = RealTime::time();
  FPSManager::SetTargetFPS(30);
  Announce(BattleMessageType::Battle_GamePause);
  co_return;
}

engine::Routine GameManager::GameResume() {
  // Only a pause is left out of the playing seconds: a resume after a stop or
  // a cut scene, with no pause begun, keeps the start of play (moving it by
  // the whole real time would make the playing seconds negative).
  if (mstopTimestamp() > 0) mstartTimestamp() += RealTime::time() - mstopTimestamp();
  mstopTimestamp() = 0;
  FPSManager::SetTargetFPS(30);
  Announce(BattleMessageType::Battle_GameResume);
  co_return;
}

engine::Routine GameManager::GameStop() {
  Announce(BattleMessageType::Battle_GameStop);
  co_return;
}

engine::Routine GameManager::GameOver() {
  PostEffectX::FinishGray();
  Announce(BattleMessageType::Battle_GameOver);
  co_return;
}

engine::Routine GameManager::GameExit() {
  if (const auto& info = BattleManager::Instance()->battleInfo) info->Reset();
  const int32_t frame = engine::Time::frameCount();
  while (engine::Time::frameCount() - frame <= 2) co_yield engine::WaitForEndOfFrame{};
  GameExit_Immediately();
  CloseViews();
  OmbrelScript::Util::CallMethod("OmbrelSceneManager", "BackScene");
}

engine::Routine GameManager::GameRestart() {
  GameExit_Immediately();
  OmbrelScript::Util::CallMethod("OmbrelSceneManager", "ReloadScene");
  co_return;
}

}  // namespace OmbrelClient::Battle
