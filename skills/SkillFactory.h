#pragma once
// SkillFactory: turns a skill id into a unit's Skill of the right kind, after
// making sure the skill-data pool holds the skill's records. Called by the
// unit's SkillManager when it builds the unit's skills; static, main thread.
// A row with skill type 1 is an attack whatever its trigger; otherwise the
// trigger decides (1, 2, 4 initiative, 3 passive); any other trigger, or a
// missing row, logs " CreateSkill error skillId : " + id and gives none. A row
// that cannot be read is logged and gives none. The records are pooled under
// skin 0, the skin the skills look them up with, whatever skin is given.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Ref.h"

namespace OmbrelClient::Character {
class Entity;
}

namespace OmbrelClient::Skills {

class Skill;

class SkillFactory {
 public:
  static std::shared_ptr<Skill> CreateSkill(const std::string& skill_id, int32_t skin, int32_t skill_level,
                                            int32_t jinjie_level, const engine::Ref<Character::Entity>& e);
};

}  // namespace OmbrelClient::Skills
