/*
 * Turns native queries into calls of named Lua functions and converts their first result to a
 * table or a flag. Table queries on "ModelTools" go through the Model helper, while the two
 * "NightExplorTool" queries and the calls without a table result use CallMethod directly. No state
 * is kept here, so each query runs its Lua function again.
 */
#include "lua_host/LuaModelTools.h"

#include <charconv>

#include "engine/base/Exceptions.h"
#include "engine/lua/LuaTable.h"
#include "lua_host/LuaCallResult.h"
#include "lua_host/Util.h"

namespace OmbrelClient::Framework {

namespace {
using Args = std::vector<engine::Variant>;

// The function name is passed on unchanged, and results after the first are dropped.
LuaModelTools::Table Model(const char* func, const Args& args = {}) {
  return LuaCallResult::Table(OmbrelScript::Util::CallMethod("ModelTools", func, args));
}
}  // namespace

LuaModelTools::Table LuaModelTools::FirstTable(const std::vector<engine::Variant>& results) {
  return LuaCallResult::Table(results);
}

// The string, not the C++ member name, selects the Lua function, so renaming a member must leave
// the string alone unless the Lua side changes too.
LuaModelTools::Table LuaModelTools::Get_roleData_X() { return Model("Get_roleData_X"); }
LuaModelTools::Table LuaModelTools::Get_battleSceneList_X() { return Model("Get_battleSceneList_X"); }
LuaModelTools::Table LuaModelTools::Get_heroData_byHeroId(int32_t heroId) {
  return Model("Get_heroData_byHeroId", {engine::Variant(heroId)});
}
LuaModelTools::Table LuaModelTools::Get_heroData_teamArray() { return Model("Get_heroData_teamArray"); }
LuaModelTools::Table LuaModelTools::Get_heroData_ByTeamIndex(int32_t teamIndex) {
  return Model("Get_heroData_ByTeamIndex", {engine::Variant(teamIndex)});
}
LuaModelTools::Table LuaModelTools::Get_targetherodata_ByTeamIndex(int32_t targetRoleId, int32_t teamIndex) {
  // Arguments are positional in Lua: the role id comes first, then the team slot.
  return Model("Get_targetherodata_ByTeamIndex", {engine::Variant(targetRoleId), engine::Variant(teamIndex)});
}
LuaModelTools::Table LuaModelTools::Get_targetHeroData_By_heroId_X(int32_t heroId) {
  return Model("Get_targetHeroData_By_heroId_X", {engine::Variant(heroId)});
}
LuaModelTools::Table LuaModelTools::Get_jjcTargetHeroData_ByHeroId(int32_t heroId) {
  return Model("Get_jjcTargetHeroData_ByHeroId", {engine::Variant(heroId)});
}
LuaModelTools::Table LuaModelTools::Get_targetHeroId_teamArrayAsListHeroData(int32_t targetRoleId,
                                                                             int32_t heroModelType) {
  return Model("Get_targetHeroId_teamArrayAsListHeroData", {engine::Variant(targetRoleId), engine::Variant(heroModelType)});
}
LuaModelTools::Table LuaModelTools::GetBattleHeroList() {
  // Model is tied to "ModelTools", so this query names its module itself.
  return LuaCallResult::Table(OmbrelScript::Util::CallMethod("NightExplorTool", "GetBattleHeroList"));
}
LuaModelTools::Table LuaModelTools::GetBattleHeroDataList() {
  // The Lua function's name differs from the member's here.
  return LuaCallResult::Table(OmbrelScript::Util::CallMethod("NightExplorTool", "GetNightExplorHeroData"));
}
LuaModelTools::Table LuaModelTools::Get_bossData_X() { return Model("Get_bossData_X"); }

bool LuaModelTools::Check_DYT_LevelPassed(const std::string& sceneId) {
  int32_t id = 0;
  const char* end = sceneId.data() + sceneId.size();
  // The whole text must parse: "12" gives 12, "12a" stops before the end and throws, and
  // "99999999999" overflows 32 bits and throws. Spaces and a leading "+" are refused too, while a
  // leading "-" is accepted.
  auto [at, ec] = std::from_chars(sceneId.data(), end, id);
  if (sceneId.empty() || ec != std::errc() || at != end)
    throw engine::ArgumentException("Check_DYT_LevelPassed: the scene id \"" + sceneId + "\" is not a 32-bit decimal number");
  return LuaCallResult::Flag(OmbrelScript::Util::CallMethod("ModelTools", "Check_Dayanta_LevelPassed", {engine::Variant(id)}));
}

void LuaModelTools::ClearFakeHeroData() { OmbrelScript::Util::CallMethod("ModelTools", "ClearFakeHeroData"); }

void LuaModelTools::AddFakeHeroData(int32_t id, int32_t roleId, int32_t hero_id, int32_t teamindex, int32_t exp) {
  // The hero id goes over as text while the other values stay numbers, so 1001 arrives as "1001".
  // Lua does not treat these as equal or as the same table key, so keep the conversion unless the
  // Lua code changes with it.
  OmbrelScript::Util::CallMethod("ModelTools", "AddFakeHeroData",
                                 {engine::Variant(id), engine::Variant(roleId), engine::Variant(std::to_string(hero_id)),
                                  engine::Variant(teamindex), engine::Variant(exp)});
}

LuaModelTools::Table LuaModelTools::GetFakeHeroData() { return Model("GetFakeHeroData"); }

}  // namespace OmbrelClient::Framework
