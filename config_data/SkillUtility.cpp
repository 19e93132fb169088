/*
 * Answers questions about a skill by looking up its row by id; nothing is kept between calls, so
 * each query does its own lookup. GetSkillData is the one with two steps: it may follow the
 * level-up table to a second id and return that row instead. The remaining functions format small
 * numbers and recognise the config's default values.
 */
#include "config_data/SkillUtility.h"

#include <cmath>

#include "core/log/ClientLogger.h"
#include "core/text/StringUtils.h"

using OmbrelClient::Core::Model::ConfigRow;
namespace T = OmbrelClient::Core::Model::ConfigText;

namespace {
constexpr const char* kMain = "SysSkillMainVo";
}

ConfigRow SkillUtility::GetSkillData(const std::string& skillID, int32_t level, int32_t) {
  ConfigRow row = ConfigRow::Find(kMain, skillID);
  if (!row) {
    ClientLogger::Error("GetSkillData Error : " + skillID);
    return {};
  }
  if (level < 2) return row;
  ConfigRow levelup = ConfigRow::Find("SysSkillLevelupVo", skillID);
  if (!levelup || !levelup.Valid("skill_level")) return row;
  // With "2|a,4|b", level 3 gives "a" and level 5 gives "b". The last match wins, not the highest,
  // so the items must stand in ascending level order.
  std::string replacement = levelup.Read("skill_level", [level](const std::string& text) {
    std::string id;
    for (const auto& item : OmbrelClient::Utils::StringUtils::GetStringValue(text, ',')) {
      auto v = T::Cut(item, '|');
      if (T::Int(T::At(v, 0)) <= level) id = T::At(v, 1);
    }
    return id;
  });
  // No item at or below the level: the base row stays the one to use.
  if (replacement.empty()) return row;
  ConfigRow chosen = ConfigRow::Find(kMain, replacement);
  // A replacement id without a row gives the empty row; there is no return to the base row here.
  if (!chosen) ClientLogger::Error("GetSkillData Error : " + replacement);
  return chosen;
}

bool SkillUtility::IsSkillCanLevelUp(const std::string& skillID) {
  ConfigRow row = ConfigRow::Find(kMain, skillID);
  return row && row.Int("skill_levelmax") > 0;
}

bool SkillUtility::IsSkillPassive(const std::string& skillID) {
  ConfigRow row = ConfigRow::Find(kMain, skillID);
  return row && row.Int("skill_trigger") == 3;
}

int32_t SkillUtility::GetSkillTrigger(const std::string& skillID) {
  ConfigRow row = ConfigRow::Find(kMain, skillID);
  return row ? row.Int("skill_trigger") : 0;
}

int32_t SkillUtility::GetSkillType(const std::string& skillID) {
  ConfigRow row = ConfigRow::Find(kMain, skillID);
  return row ? row.Int("skill_type") : 0;
}

std::string SkillUtility::IntToString(int32_t index) {
  if (index >= 0 && index < 10) return "0" + std::to_string(index);
  if (index >= 10 && index < 100) return std::to_string(index);
  ClientLogger::Error("Convert integate value [" + std::to_string(index) + "] is out of range[0:100]");
  return "";
}

// Floats near 999 lie about 0.00006 apart, so the tolerance accepts -999 and its direct
// neighbours.
bool SkillUtility::CheckFloatDefault(float f) { return std::fabs(f + 999.0f) < 0.0001f; }
