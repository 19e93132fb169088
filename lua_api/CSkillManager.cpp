/*
 * Two of the queries pass straight on to CMapManager, so both facades give the same answers. The
 * third is worked out here, from the controlled hero's skill and that skill's record in the data
 * pool.
 */
#include "lua_api/CSkillManager.h"

#include "battle/MapManager.h"
#include "config_data/SkillData.h"
#include "config_data/SkillDataPool.h"
#include "core/log/ClientLogger.h"
#include "lua_api/CMapManager.h"
#include "lua_api/CSkill.h"
#include "skills/Skill.h"
#include "units/Entity.h"

namespace OmbrelScript {

std::optional<std::vector<std::string>> CSkillManager::GetPlayerInitiativeSkills() {
  return CMapManager::GetPlayerInitiativeSkills();
}

std::shared_ptr<CSkill> CSkillManager::GetSkillById(const std::string& skill_id) {
  return CMapManager::GetSkillById(skill_id);
}

float CSkillManager::GetTotalCdTime(const std::string& _skillName) {
  auto player = OmbrelClient::Battle::MapManager::Instance()->GetPlayer();
  // Each lookup runs only if the one before it found something, so one test of data covers all
  // three failures.
  auto skill = player ? player->getSkillById(_skillName) : nullptr;
  auto data = skill ? SkillDataPool::Instance()->GetData(skill->skillKey()) : nullptr;
  if (!data) {
    ClientLogger::Error("GetTotalCdTime: no " + std::string(!player ? "controlled hero" : !skill ? "skill" : "record") +
                        " for the skill " + _skillName);
    return 0;
  }
  // The sum holds cast phases alone, no cooldown: 0.2, 0.5 and 0.3 give 1.0.
  return data->castBefore + data->castIn + data->castEnd;
}

}  // namespace OmbrelScript
