/*
 * Looks up config rows by id and returns single columns from them, keeping nothing between calls.
 * UnitTable maps an id to the hero or monster table, except in the hate queries, where the
 * caller's flag picks the table. Experience questions chain: an id gives a quality, the quality
 * picks a column, and the level search runs over that column.
 */
#include "config_data/HeroDataTool.h"

#include <algorithm>

#include "config_data/ConfigRow.h"
#include "core/log/ClientLogger.h"
#include "core/text/StringUtils.h"
#include "engine/base/Parse.h"
#include "engine/lua/LuaTable.h"
#include "lua_host/Util.h"

namespace OmbrelClient::Core::Model {

using OmbrelClient::Utils::StringUtils;

namespace {


}  // namespace

const char* HeroDataTool::UnitTable(const std::string& configid) {
  if (configid == "player" || configid == "player2") return kHero;
  int32_t id = 0;
  // Text that is no integer fails to parse and ends in the monster table, as do -1 and 10000.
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
  // Returns before the lookup, so an absent id is not logged while a missing row is.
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
  // Only the upper end is capped: level 250 reads row "100", while level 0 looks for a row "0".
  ConfigRow row = ConfigRow::Find("SysHeroExpVo", std::to_string(std::min(level, 100)));
  return row ? row.Int("count_" + std::to_string(pinzhi)) : 0;
}

int32_t HeroDataTool::GetExp(const std::string& configid, int32_t level) {
  return GetHeroLevelNeedExp(level, GetPinzhi(configid));
}

int32_t HeroDataTool::GetHeroLevel(int64_t exp, int32_t pinzhi) {
  // With needs of 0, 100 and 300 for levels 1 to 3, experience 299 gives level 2.
  return LevelFromExp(exp, [pinzhi](int32_t level) { return GetHeroLevelNeedExp(level, pinzhi); });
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


}  // namespace OmbrelClient::Core::Model
