#include "battle/BaseSpawner.h"

#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "lua_host/ErrorMessages.h"

namespace OmbrelClient::Battle {

using Message::BattleMessageManager;
using Message::BattleMessageType;

void BaseSpawner::StartSpawn() {
  if (isStartSpawn) return;
  // Each flag is set before its hook runs, so that a hook that comes back
  // here (a disable during the stop, say) finds the step done.
  isStartSpawn = true;
  Framework::CViewHelper::OpenLuaView("HurtView");
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Spawn_Start, {});
  onStartSpawn();
}

void BaseSpawner::StopSpawn() {
  if (isStopSpawn) return;
  isStopSpawn = true;
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Spawn_End, {});
  onStopSpawn();
}

void BaseSpawner::EndSpawn() {
  if (isEndSpawn) return;
  isEndSpawn = true;
  if (!isStopSpawn) StopSpawn();
  onEndSpawn();
}

engine::Routine BaseSpawner::PreLoad_Coroutine() { co_return; }

}  // namespace OmbrelClient::Battle
