#pragma once
// SkillUtility: single questions about a skill's "SysSkillMainVo" row,
// answered without building a record, and the default-value tests of skill
// texts. Static, main thread; a missing row gives the stated default.
#include <cstdint>
#include <memory>
#include <string>

#include "config_data/ConfigRow.h"

class SkillUtility {
 public:
  static inline const std::string sLevelPreFix = "_lv";
  static inline const std::string sSkinPreFix = "_skin";

  // The row to use for the skill at a level: the base row below level 2,
  // otherwise the row of the last "skill_level" item of "SysSkillLevelupVo"
  // whose level is at most `level`. A missing row is logged
  // ("GetSkillData Error : " + id) and gives an empty row. `skin` is unused.
  static OmbrelClient::Core::Model::ConfigRow GetSkillData(const std::string& skillID, int32_t level, int32_t skin);
  static bool IsSkillCanLevelUp(const std::string& skillID);
  static bool IsSkillPassive(const std::string& skillID);
  static int32_t GetSkillTrigger(const std::string& skillID);
  static int32_t GetSkillType(const std::string& skillID);
  // "07" for 7, "42" for 42; "" (logged) outside 0..99.
  static std::string IntToString(int32_t index);
  static bool CheckStringDefault(const std::string& str) { return str == "[]"; }
  static bool CheckIntDefault(int32_t i) { return i == -999; }
  static bool CheckFloatDefault(float f);
};
