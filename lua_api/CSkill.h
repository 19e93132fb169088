#pragma once
// CSkill: the summary of one of the controlled hero's skills handed to Lua, a
// plain record Lua can read and write. A new one is made for every query, so
// changing it changes nothing else; the facades never fill skillKey.
#include <cstdint>
#include <string>

#include "config_data/SkillDataKey.h"

class CSkill {
 public:
  std::string skillMainId;
  int32_t level = 0;
  std::string skilll_icon1;
  std::string skillName;
  SkillDataKey skillKey{""};
};
