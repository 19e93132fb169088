#include "config_data/SkillInfo.h"

#include "engine/runtime/Time.h"
#include "units/Entity.h"

std::shared_ptr<SkillInfo> SkillInfo::Create(const std::string& skill_id,
                                             const engine::Ref<OmbrelClient::Character::Entity>& casterUnit) {
  auto info = std::make_shared<SkillInfo>();
  info->skill_id = skill_id;
  if (casterUnit) {
    info->c_uid = casterUnit->hero_id;
    info->c_nid = casterUnit->npc_id;
    info->uniqueId = casterUnit->unique_id;
  }
  info->time = engine::Time::time();
  return info;
}
