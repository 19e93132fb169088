/*
 * Answers two questions about the player: which level an experience total reaches, and whether a
 * guide group counts as passed. The level comes from HeroDataTool, which is handed GetMaxExp as
 * its per-level lookup; the guide check follows dependencies from the last finished group.
 */
#include "config_data/RoleDataTool.h"

#include <algorithm>
#include <unordered_set>

#include "config_data/ConfigRow.h"
#include "config_data/GuideDataTool.h"
#include "config_data/HeroDataTool.h"
#include "core/text/StringUtils.h"
#include "engine/lua/LuaTable.h"
#include "lua_host/LuaModelTools.h"
#include "lua_host/Util.h"

namespace OmbrelClient::Core::Model {

using OmbrelClient::Utils::StringUtils;

int32_t RoleDataTool::GetMaxExp(int32_t level) {
  ConfigRow row = ConfigRow::Find("SysSummonersLevelVo", std::to_string(std::min(level, 100)));
  return row ? row.Int("experience_count") : 0;
}

int32_t RoleDataTool::GetLevel(int64_t exp) { return HeroDataTool::LevelFromExp(exp, GetMaxExp); }

bool RoleDataTool::CheckGuidePassed(const std::string& guide_id) {
  if (!StringUtils::CheckValid(guide_id)) return true;
  auto role = Framework::LuaModelTools::Get_roleData_X();
  const engine::Variant finishedValue = role ? role->Get("guide_id_finished") : engine::Variant();
  // Null covers both missing role data and role data without a finished group.
  if (finishedValue.kind() == engine::Variant::Kind::Null) return false;
  const std::string finished = OmbrelScript::Util::LuaString(finishedValue);
  if (!StringUtils::CheckValid(finished)) return false;
  if (finished == guide_id) return true;
  auto g = GuideDataTool::GetDepMasterGuide(finished);
  if (!StringUtils::CheckValid(g)) return true;
  // A chain that comes back to a group already seen ends the walk.
  std::unordered_set<std::string> seen = {finished};
  // Walks from the finished group towards its dependencies. If g3 depends on g2 and g2 on g1,
  // finishing g3 makes g1 passed after two lookups.
  while (*g != guide_id) {
    if (!seen.insert(*g).second) return false;
    g = GuideDataTool::GetDepMasterGuide(*g);
    if (!StringUtils::CheckValid(g)) return false;
  }
  return true;
}

}  // namespace OmbrelClient::Core::Model
