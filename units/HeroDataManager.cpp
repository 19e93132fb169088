/*
 * Loads a hero's data when its unit is initialised. InitData looks up the configuration row and
 * the script's attribute table separately, so the failure of one does not keep the other from
 * being used. The pools are filled first, then the row is copied onto the unit, and last the two
 * source speeds are read back from the unit.
 */
#include "units/HeroDataManager.h"

#include "battle/BattleManager.h"
#include "config_data/ConfigRow.h"
#include "config_data/HeroDataTool.h"
#include "config_data/Model_configData.h"
#include "core/log/ClientLogger.h"
#include "engine/lua/LuaError.h"
#include "engine/lua/LuaTable.h"
#include "lua_api/LuaHelper.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

void HeroDataManager::OnInit() {
  InitData();
  InitPropertyFunctions();
}

void HeroDataManager::InitData() {
  auto unit = self();
  if (!unit) return;
  using Core::Model::ConfigRow;
  auto lua = ::Model_configData::Get_configData_byId("SysHeroMainVo", unit->npc_id);
  if (!lua) ::ClientLogger::Error(" Data Error : npc_id = " + unit->npc_id);
  // A script error is logged and counts as no table: the unit still gets its configuration.
  std::shared_ptr<engine::lua::LuaTable> attrs;
  try {
    attrs = Framework::LuaHelper::GetHeroAttr(unit->hero_id, static_cast<int32_t>(unit->playerType), unit->npc_id);
  } catch (const engine::lua::LuaError& e) {
    ::ClientLogger::Error(e.what());
  }
  // Runs whether or not a table arrived: attrs is still null after a script error.
  FillFromAttrTable(attrs);
  if (lua) {
    try {
      const ConfigRow row("SysHeroMainVo", unit->npc_id, lua);
      unit->display_name = row.Text("name");
      unit->combat_positioning = static_cast<HeroCombatType>(row.Int("combat_positioning"));
      if (unit->combat_positioning == HeroCombatType::Center) {
        unit->skills = Core::Model::HeroDataTool::UpdataMainSkill(unit, unit->teamType()).value_or(
            std::vector<std::string>{});
      } else {
        // The first entry is left out, so {"a", "b", "c"} gives {"b", "c"}. The emptiness test
        // must stay: begin() + 1 on an empty list would go past its end.
        if (auto parts = row.List("skill_id"); parts && !parts->empty())
          unit->skills.assign(parts->begin() + 1, parts->end());
        if (auto extra = Battle::BattleManager::Instance()->GetHeroSkill(unit->hero_id))
          unit->skills.push_back(*extra);
      }
      unit->character_type = row.Int("character_type");
      unit->attacks = row.List("attack_id").value_or(std::vector<std::string>{});
      unit->cskills = row.List("common_skill_id").value_or(std::vector<std::string>{});
      unit->avatar_icon = row.Text("avatar_icon");
      unit->model_id = row.Text("model_id");
      unit->effect_id = row.Text("effect_id");
      unit->scale = 1;
    } catch (const Core::Model::ConfigException& e) {
      ::ClientLogger::Error(e.what());
    }
  }
  // Read after the pools are filled, and outside the row's block, so a unit without a row gets
  // them too.
  unit->sourceAnimSpeed = unit->attack_speed();
  unit->sourceMoveSpeed = unit->move_speed();
}

}  // namespace OmbrelClient::Character
