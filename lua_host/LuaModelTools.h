#pragma once
// Native reads of the Lua model data (the player's role, heroes, teams,
// opponents and the current boss), through the Lua module "ModelTools" unless
// a member says otherwise. Each call runs the Lua function to completion and
// reads its first result (LuaCallResult): none, or false, without a Lua state,
// the function or a result; a Lua error reaches the caller. It stands with the
// Lua host: the configuration queries below the Lua game interface read
// through it. Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Variant.h"

namespace engine::lua {
class LuaTable;
}

namespace OmbrelClient::Framework {

class LuaModelTools {
 public:
  using Table = std::shared_ptr<engine::lua::LuaTable>;

  static Table Get_roleData_X();
  static Table Get_battleSceneList_X();
  // The player's hero data table of that hero ("teamindex" 1 for the
  // player's own entry), or none.
  static Table Get_heroData_byHeroId(int32_t heroId);
  static Table Get_heroData_teamArray();
  static Table Get_heroData_ByTeamIndex(int32_t teamIndex);
  // The opponent role's hero data row of that team slot, or none.
  static Table Get_targetherodata_ByTeamIndex(int32_t targetRoleId, int32_t teamIndex);
  // The opponent's hero data row of that hero, or none.
  static Table Get_targetHeroData_By_heroId_X(int32_t heroId);
  static Table Get_jjcTargetHeroData_ByHeroId(int32_t heroId);
  static Table Get_targetHeroId_teamArrayAsListHeroData(int32_t targetRoleId, int32_t heroModelType);
  // "NightExplorTool"."GetBattleHeroList"().
  static Table GetBattleHeroList();
  // "NightExplorTool"."GetNightExplorHeroData"().
  static Table GetBattleHeroDataList();
  static Table Get_bossData_X();
  // "Check_Dayanta_LevelPassed"(scene id as an integer); ArgumentException
  // for a scene id that is not decimal digits.
  static bool Check_DYT_LevelPassed(const std::string& sceneId);
  // Drops the test hero records.
  static void ClearFakeHeroData();
  static void AddFakeHeroData(int32_t id, int32_t roleId, int32_t hero_id, int32_t teamindex, int32_t exp);
  static Table GetFakeHeroData();

  // The first of a Lua call's results when it is a table, else none.
  static Table FirstTable(const std::vector<engine::Variant>& results);
};

}  // namespace OmbrelClient::Framework
