#pragma once
// SkillContainer: an AI's skill choice: the skill's id and the unit to cast
// it at (none: the caster's attack target or no target). Plain value.
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/WeakRef.h"

namespace OmbrelClient::Character {
class Entity;
}

namespace OmbrelClient::AI {

struct SkillContainer {
  std::string skillId;
  engine::WeakRef<Character::Entity> skillTarget;
};

}  // namespace OmbrelClient::AI
