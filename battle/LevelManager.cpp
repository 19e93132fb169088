/*
 * Turns the rows of one Lua configuration table into two maps in a single pass, then answers every
 * lookup from those maps. The lookup from a level back to its battle joins them: the battle type
 * gives a list of battle ids, and each id gives the scenes to search. The first map stores a row's
 * table key and the second is keyed by its battle_id field, so the join finds a row only where
 * both have the same text. Before the index is built the maps are empty and lookups answer none.
 */
#include "battle/LevelManager.h"

#include <algorithm>

#include "config_data/Model_configData.h"
#include "core/log/ClientLogger.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/lua/LuaTable.h"
#include "lua_host/Util.h"

namespace OmbrelClient::Battle {

using OmbrelScript::Util;

void LevelManager::InitBattlesConfig() {
  if (isInitLevel) return;
  auto table = Model_configData::Get_configData_X("SysBattleConfigVo");
  if (!table) return;
  for (const auto& [key, value] : table->Entries()) {
    if (!value.is<std::shared_ptr<engine::lua::LuaTable>>()) continue;
    auto row = value.as<std::shared_ptr<engine::lua::LuaTable>>();
    const engine::Variant scenes = row->Get("scene_id");
    if (!scenes.is<std::shared_ptr<engine::lua::LuaTable>>()) {
      ClientLogger::Error("SysBattleConfigVo " + key.ToString() + ": scene_id is not a table");
      continue;
    }
    battleList[Util::LuaInt(row->Get("battle_type"))].push_back(key.ToString());
    Texts levels;
    // Scene ids become decimal text, 9003 giving "9003", because GetBattleIdByLevelId compares
    // them with a text level id.
    for (const auto& [index, scene] : scenes.as<std::shared_ptr<engine::lua::LuaTable>>()->Entries())
      levels.push_back(engine::ToString(Util::LuaInt(scene)));
    sceneList[Util::LuaString(row->Get("battle_id"))] = std::move(levels);
  }
  // Set only after the walk: a second walk would append every battle id to battleList again.
  isInitLevel = true;
}

std::optional<LevelManager::Texts> LevelManager::GetConfigBattles(int32_t battle_type) const {
  auto it = battleList.find(battle_type);
  if (it == battleList.end()) return std::nullopt;
  return it->second;
}

std::optional<LevelManager::Texts> LevelManager::GetConfigLevels(const std::string& battle_id) const {
  auto it = sceneList.find(battle_id);
  if (it == sceneList.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> LevelManager::GetBattleIdByLevelId(const std::string& levelId, BattleType battleType) const {
  if (auto battles = battleList.find(static_cast<int32_t>(battleType)); battles != battleList.end()) {
    for (const auto& battle : battles->second) {
      auto levels = sceneList.find(battle);
      // A listed battle without a scene entry is passed over, and the search goes on to the next.
      if (levels != sceneList.end() &&
          std::find(levels->second.begin(), levels->second.end(), levelId) != levels->second.end())
        return battle;
    }
  }
  ClientLogger::Error("关卡" + levelId + ", 类型" + BattleTypeName(battleType) + "没有对应的battleconfig");
  return std::nullopt;
}

void LevelManager::SingletonCreate() {
  thInistance = Instance();
  engine::Debug::LogError(
      "=========================================>>>"
      "OmbrelClient.Battle.LevelManager");
}

}  // namespace OmbrelClient::Battle
