#include "lua_host/LuaModelTools.h"

#include "engine/lua/LuaTable.h"
#include "lua_host/Util.h"

namespace OmbrelClient::Framework {

std::shared_ptr<engine::lua::LuaTable> LuaModelTools::FirstTable(const std::vector<engine::Variant>& results) {
  if (results.empty() || !results[0].is<std::shared_ptr<engine::lua::LuaTable>>()) return nullptr;
  return results[0].as<std::shared_ptr<engine::lua::LuaTable>>();
}

std::shared_ptr<engine::lua::LuaTable> LuaModelTools::Get_roleData_X() {
  return FirstTable(OmbrelScript::Util::CallMethod("ModelTools", "Get_roleData_X"));
}

std::shared_ptr<engine::lua::LuaTable> LuaModelTools::Get_heroData_byHeroId(int32_t heroId) {
  return FirstTable(OmbrelScript::Util::CallMethod("ModelTools", "Get_heroData_byHeroId", {engine::Variant(heroId)}));
}

std::shared_ptr<engine::lua::LuaTable> LuaModelTools::Get_heroData_ByTeamIndex(int32_t teamIndex) {
  return FirstTable(OmbrelScript::Util::CallMethod("ModelTools", "Get_heroData_ByTeamIndex", {engine::Variant(teamIndex)}));
}

std::shared_ptr<engine::lua::LuaTable> LuaModelTools::Get_targetHeroData_By_heroId_X(int32_t heroId) {
  return FirstTable(
      OmbrelScript::Util::CallMethod("ModelTools", "Get_targetHeroData_By_heroId_X", {engine::Variant(heroId)}));
}

std::shared_ptr<engine::lua::LuaTable> LuaModelTools::Get_targetherodata_ByTeamIndex(int32_t roleId, int32_t teamIndex) {
  return FirstTable(OmbrelScript::Util::CallMethod("ModelTools", "Get_targetherodata_ByTeamIndex",
                                                   {engine::Variant(roleId), engine::Variant(teamIndex)}));
}

void LuaModelTools::ClearFakeHeroData() { OmbrelScript::Util::CallMethod("ModelTools", "ClearFakeHeroData"); }

}  // namespace OmbrelClient::Framework
