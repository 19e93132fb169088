#pragma once
// Native reads of the Lua model data, through the Lua module "ModelTools".
// It stands with the Lua host: the configuration queries below the Lua game
// interface read through it. Main thread; none without a Lua state or result.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Variant.h"

namespace engine::lua {
class LuaTable;
}

namespace OmbrelClient::Framework {

class LuaModelTools {
 public:
  static std::shared_ptr<engine::lua::LuaTable> Get_roleData_X();
  static std::shared_ptr<engine::lua::LuaTable> Get_heroData_ByTeamIndex(int32_t teamIndex);
  // "ModelTools"."Get_heroData_byHeroId"(heroId): the player's hero data
  // table of that hero ("teamindex" 1 for the player's own entry), or none.
  static std::shared_ptr<engine::lua::LuaTable> Get_heroData_byHeroId(int32_t heroId);
  // "ModelTools"."Get_targetHeroData_By_heroId_X"(heroId): the opponent's
  // hero data row of that hero, or none.
  static std::shared_ptr<engine::lua::LuaTable> Get_targetHeroData_By_heroId_X(int32_t heroId);
  // "ModelTools"."Get_targetherodata_ByTeamIndex"(roleId, teamIndex): the
  // opponent role's hero data row of that team slot, or none.
  static std::shared_ptr<engine::lua::LuaTable> Get_targetherodata_ByTeamIndex(int32_t roleId, int32_t teamIndex);
  // "ModelTools"."ClearFakeHeroData"(): drops the test hero records.
  static void ClearFakeHeroData();

  // The first of a Lua call's results when it is a table, else none.
  static std::shared_ptr<engine::lua::LuaTable> FirstTable(const std::vector<engine::Variant>& results);
};

}  // namespace OmbrelClient::Framework
