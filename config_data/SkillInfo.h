#pragma once
// SkillInfo: the record of one paid cast that the skill code posts on the
// battle bus (Battle_AddSkill): the skill, the caster's ids and the engine
// time of the cast. Main thread.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Ref.h"

namespace OmbrelClient::Character {
class Entity;
}

class SkillInfo {
 public:
  std::string skill_id;
  int32_t c_uid = 0;   // the caster's hero id
  std::string c_nid;   // the caster's npc id
  int32_t uniqueId = 0;
  float time = 0;      // engine time at creation

  // A record of the caster's ids and the current engine time; a missing
  // caster leaves its ids empty.
  static std::shared_ptr<SkillInfo> Create(const std::string& skill_id,
                                           const engine::Ref<OmbrelClient::Character::Entity>& casterUnit);
};
