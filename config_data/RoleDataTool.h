#pragma once
// RoleDataTool: the player's summoner level from experience
// ("SysSummonersLevelVo", by level) and whether a guide group counts as
// passed (the role data's last finished group and the groups' dependency
// chain). Static, main thread.
#include <cstdint>
#include <string>

namespace OmbrelClient::Core::Model {

class RoleDataTool {
 public:
  // "experience_count" of the level's row (capped at 100); 0 when missing.
  static int32_t GetMaxExp(int32_t level);
  static int32_t GetLevel(int64_t exp);
  // An absent id counts as passed; otherwise passed when it is the last
  // finished group or lies on that group's dependency chain.
  static bool CheckGuidePassed(const std::string& guide_id);
};

}  // namespace OmbrelClient::Core::Model
