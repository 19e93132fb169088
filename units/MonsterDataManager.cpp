/*
 * Builds a monster's data from two sources that can fail separately: a script-side attribute table
 * for the pools and a configuration row copied onto the unit. A LuaError from the first or a
 * ConfigException from the second is logged and the set-up goes on, with the attribute handlers
 * registered last.
 */
#include "units/MonsterDataManager.h"

#include "config_data/ConfigRow.h"
#include "config_data/Model_configData.h"
#include "core/log/ClientLogger.h"
#include "engine/lua/LuaError.h"
#include "engine/lua/LuaTable.h"
#include "lua_api/LuaHelper.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

void MonsterDataManager::OnInit() {
  InitData();
  InitPropertyFunctions();
}

void MonsterDataManager::InitData() {
  auto unit = self();
  if (!unit) return;
  using Core::Model::ConfigRow;
  auto lua = ::Model_configData::Get_configData_byId("SysMonsterMainVo", unit->npc_id);
  if (!lua) ::ClientLogger::Error(" Data Error : npc_id = " + unit->npc_id);
  // A script error is logged and counts as no table: the unit still gets its configuration.
  std::shared_ptr<engine::lua::LuaTable> attrs;
  try {
    attrs = Framework::LuaHelper::GetMonsterAttr(unit->npc_id);
  } catch (const engine::lua::LuaError& e) {
    ::ClientLogger::Error(e.what());
  }
  // Called even when attrs is null after a script error, so the fill has to cope with no table.
  FillFromAttrTable(attrs);
  if (lua) {
    try {
      const ConfigRow row("SysMonsterMainVo", unit->npc_id, lua);
      unit->display_name = row.Text("name");
      unit->item_type = row.Int("item_type");
      // An absent list becomes an empty one, replacing whatever list the unit held before.
      unit->attacks = row.List("attack_id").value_or(std::vector<std::string>{});
      unit->skills = row.List("skill_id").value_or(std::vector<std::string>{});
      unit->avatar_icon = row.Text("avatar_icon");
      unit->model_id = row.Text("model_id");
      unit->effect_id = row.Text("effect_id");
      unit->scale = row.Float("scale");
      unit->attack_type = row.Int("atk_type");
      unit->cskills = row.List("common_skill_id").value_or(std::vector<std::string>{});
    } catch (const Core::Model::ConfigException& e) {
      ::ClientLogger::Error(e.what());
    }
  }
  // Taken after the fill and the row copy, and also when the row is missing.
  unit->sourceAnimSpeed = unit->attack_speed();
  unit->sourceMoveSpeed = unit->move_speed();
}

}  // namespace OmbrelClient::Character
