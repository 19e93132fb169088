/*
 * Turns a battle type into its name by indexing a table with the enum's number.
 */
#include "battle/BattleType.h"

#include <array>

#include "engine/base/Format.h"

namespace OmbrelClient::Battle {

std::string BattleTypeName(BattleType type) {
  // Position is the enum value, so a new member needs its name at the same index and a larger
  // array size.
  static constexpr std::array<const char*, 26> kNames = {
      "None",      "PUTONG",       "KUNNAN",      "LIANYU",  "JJC",      "DFDJ",      "DYT",
      "Guide",     "TONG_TIAN_LU", "SHENMI",      "GANG",    "XZ",       "GoldDaily", "ExDaily",
      "AdvDaily",  "JLDaily",      "SkillDaily",  "PelkExp", "PelkJL",   "DREAMLAND", "FULLSERVICEBOSS",
      "NightMare", "BeheadDemon",  "NIGHTEXPLOR", "TOUR",    "DailyCopy"};
  const auto value = static_cast<int32_t>(type);
  // Checked before indexing: 26 gives "26" and -1 gives "-1".
  if (value < 0 || value >= static_cast<int32_t>(kNames.size())) return engine::ToString(value);
  return kNames[static_cast<size_t>(value)];
}

}  // namespace OmbrelClient::Battle
