/*
 * Passes Lua's battle set-up calls straight on to the BattleManager and LevelManager singletons,
 * keeping no state of its own.
 */
#include "lua_api/CBattleManager.h"

#include "battle/BattleManager.h"
#include "battle/LevelManager.h"
#include "lua_host/LuaModelTools.h"

namespace OmbrelScript {

bool CBattleManager::StartBattle(const std::shared_ptr<engine::lua::LuaTable>& param) {
  return OmbrelClient::Battle::BattleManager::Instance()->InitBattleInfo(param);
}

void CLevelManager::InitBattlesConfig() { OmbrelClient::Battle::LevelManager::Instance()->InitBattlesConfig(); }

void CLevelManager::SetEnemyHero(int32_t targetRoleId) {
  // The team is fetched from Lua first, and the resulting list goes directly to the level manager.
  OmbrelClient::Battle::LevelManager::Instance()->SetEnemyHeroWithHeroDataList(
      OmbrelClient::Framework::LuaModelTools::Get_targetHeroId_teamArrayAsListHeroData(targetRoleId, 1));
}

}  // namespace OmbrelScript
