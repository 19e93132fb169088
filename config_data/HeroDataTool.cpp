#include "config_data/HeroDataTool.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "config_data/ConfigRow.h"
#include "core/log/ClientLogger.h"
#include "core/text/StringUtils.h"
#include "engine/base/Parse.h"
#include "engine/lua/LuaTable.h"
#include "lua_api/LuaHelper.h"
#include "lua_host/Util.h"
#include "units/Entity.h"

namespace OmbrelClient::Core::Model {

using OmbrelClient::Utils::StringUtils;

namespace {

constexpr const char* kHero = "SysHeroMainVo";
constexpr const char* kMonster = "SysMonsterMainVo";

std::vector<std::string> NpcIds(const Battle::BattleInfo::Heroes& heroes, bool skipEmpty) {
  std::vector<std::string> ids;
  for (const auto& vo : heroes)
    if (vo && !(skipEmpty && vo->hero_id == -1)) ids.push_back(vo->npc_id);
  return ids;
}

}  // namespace

const char* HeroDataTool::UnitTable(const std::string& configid) {
  if (configid == "player" || configid == "player2") return kHero;
  int32_t id = 0;
  if (engine::TryParseInt32(configid, id) && id >= 0 && id <= 9999) return kHero;
  return kMonster;
}

std::string HeroDataTool::GetSkill_id(const std::string& configid) {
  ConfigRow row = ConfigRow::Find(UnitTable(configid), configid);
  if (!row) {
    ClientLogger::Error("GetSkill_id Error : skill_id = " + configid);
    return "";
  }
  return row.Text("skill_id");
}

int32_t HeroDataTool::GetPinzhi(const std::string& configid) {
  if (!StringUtils::CheckValid(configid)) return 0;
  ConfigRow row = ConfigRow::Find(UnitTable(configid), configid);
  if (!row) {
    ClientLogger::Error("GetPinzhi Error : skill_id = " + configid);
    return 0;
  }
  return row.Int("pinzhi");
}

int32_t HeroDataTool::GetEffect_pos_type(const std::string& skillId) {
  ConfigRow row = ConfigRow::Find("SysSkillMainVo", skillId);
  return row ? row.Int("skill_trigger") : 0;
}

int32_t HeroDataTool::GetHeroLevelNeedExp(int32_t level, int32_t pinzhi) {
  if (pinzhi < 1 || pinzhi > 5) return 0;
  ConfigRow row = ConfigRow::Find("SysHeroExpVo", std::to_string(std::min(level, 100)));
  return row ? row.Int("count_" + std::to_string(pinzhi)) : 0;
}

int32_t HeroDataTool::GetExp(const std::string& configid, int32_t level) {
  return GetHeroLevelNeedExp(level, GetPinzhi(configid));
}

int32_t HeroDataTool::GetHeroLevel(int64_t exp, int32_t pinzhi) {
  return LevelFromExp(exp, [pinzhi](int32_t level) { return GetHeroLevelNeedExp(level, pinzhi); });
}

float HeroDataTool::GetConfigAttackSpeed(const engine::Ref<Character::Entity>& entity) {
  if (!entity) return -1;
  const std::string& id = entity->npc_id;
  if (entity->isHero()) {
    ConfigRow row = ConfigRow::Find(kHero, id);
    if (!row) {
      ClientLogger::Error("heromain表configid报错" + id);
      return -1;
    }
    return row.Float("atk_speed");
  }
  if (entity->isMonster() || entity->isBoss()) {
    ConfigRow row = ConfigRow::Find(kMonster, id);
    if (!row) {
      ClientLogger::Error("monstermain表configid报错" + id);
      return -1;
    }
    return row.Float("atk_speed");
  }
  ClientLogger::Error("entity 类型错误" + id);
  return -1;
}

float HeroDataTool::GetHateFactor(const std::string& configid, bool isNPC) {
  ConfigRow row = ConfigRow::Find(isNPC ? kMonster : kHero, configid);
  if (!row) {
    ClientLogger::Error("GetHatredFactor Error : " + configid);
    return 0;
  }
  return row.Float("hate_coefficient");
}

int32_t HeroDataTool::GetHatePoint(const std::string& configid, bool isNPC) {
  ConfigRow row = ConfigRow::Find(isNPC ? kMonster : kHero, configid);
  if (!row) {
    ClientLogger::Error("GetHatredFactor Error : " + configid);
    return 0;
  }
  return row.Int(isNPC ? "monster_hatepoint" : "hero_hatepoint");
}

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
  if (ids.empty()) ids = NpcIds(Battle::BattleManager::Instance()->battleInfo->selfHeros, true);
  return ids;
}

std::optional<std::vector<std::string>> HeroDataTool::UpdataMainSkill(const engine::Ref<Character::Entity>& player,
                                                                      int32_t type) {
  if (!player) return std::nullopt;
  const std::vector<std::string> heroes =
      type == 0 ? GetHeroList() : NpcIds(Battle::BattleManager::Instance()->battleInfo->enemyHeros, false);
  std::vector<std::string> skills;
  for (const auto& id : heroes) {
    if (id == player->npc_id) continue;
    skills.push_back(ConfigText::Cut(GetSkill_id(id), ',')[0]);
  }
  return skills;
}

}  // namespace OmbrelClient::Core::Model
