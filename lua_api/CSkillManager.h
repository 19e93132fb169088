#pragma once
// CSkillManager: the controlled hero's skills as Lua reads them: the
// initiative skill ids and skill summaries (as CMapManager gives them) and a
// skill's full cast time. Static, main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CSkill;

namespace OmbrelScript {

class CSkillManager {
 public:
  static std::optional<std::vector<std::string>> GetPlayerInitiativeSkills();
  static std::shared_ptr<CSkill> GetSkillById(const std::string& skill_id);
  // Before, in and end phase times of the record of the hero's skill (its
  // advancement level or the nearest lower one); 0, with an error logged,
  // without a controlled hero, such a skill or a record.
  static float GetTotalCdTime(const std::string& _skillName);
};

}  // namespace OmbrelScript
