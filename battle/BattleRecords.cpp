// What the configuration queries read of the current battle: they stand
// below the battle flow, so the operations of theirs that read it are
// defined here.
#include "battle/BattleManager.h"
#include "config_data/ConfigRow.h"
#include "config_data/HeroDataTool.h"
#include "core/text/StringUtils.h"
#include "engine/base/Parse.h"
#include "engine/lua/LuaTable.h"
#include "lua_host/LuaModelTools.h"
#include "lua_host/Util.h"
#include "units/Entity.h"

namespace OmbrelClient::Core::Model {

using OmbrelClient::Utils::StringUtils;

namespace {

// Keeps the order of the list and passes over null entries. A hero_id of -1 marks an empty slot,
// which is dropped only on request. A null list gives an empty result.
std::vector<std::string> NpcIds(const Battle::BattleInfo::HeroList& heroes, bool skipEmpty) {
  std::vector<std::string> ids;
  if (!heroes) return ids;
  for (const auto& vo : *heroes)
    if (vo && !(skipEmpty && vo->hero_id == -1)) ids.push_back(vo->npc_id);
  return ids;
}

}  // namespace

// The role's skill_order decides the order: "3,1" gives the configid of team slot 3, then that of
// slot 1. Slots without a hero are left out.
std::vector<std::string> HeroDataTool::GetHeroList() {
  std::vector<std::string> ids;
  auto role = Framework::LuaModelTools::Get_roleData_X();
  const std::string order = role ? OmbrelScript::Util::LuaString(role->Get("skill_order")) : std::string();
  if (StringUtils::CheckValid(order)) {
    for (const auto& index : StringUtils::GetStringSubVo(order, ',')) {
      auto hero = Framework::LuaModelTools::Get_heroData_ByTeamIndex(engine::ParseInt32(index));
      if (hero) ids.push_back(OmbrelScript::Util::LuaString(hero->Get("configid")));
    }
  }
  // Used when there is no valid order or none of its slots has a hero; the current battle's own
  // team then stands in.
  if (ids.empty()) ids = NpcIds(Battle::BattleManager::Instance()->battleInfo->selfHeros, true);
  return ids;
}

// Collects the first skill id of each teammate, for type 0 from the player's own side and for
// other types from the enemy list. No player gives nullopt, which differs from an empty list.
std::optional<std::vector<std::string>> HeroDataTool::UpdataMainSkill(const engine::Ref<Character::Entity>& player,
                                                                      int32_t type) {
  if (!player) return std::nullopt;
  const std::vector<std::string> heroes =
      type == 0 ? GetHeroList() : NpcIds(Battle::BattleManager::Instance()->battleInfo->enemyHeros, false);
  std::vector<std::string> skills;
  for (const auto& id : heroes) {
    // Compares npc ids, so every entry with the player's npc id is left out.
    if (id == player->npc_id) continue;
    skills.push_back(ConfigText::Cut(GetSkill_id(id), ',')[0]);
  }
  return skills;
}

}  // namespace OmbrelClient::Core::Model
