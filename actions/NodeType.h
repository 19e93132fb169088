#pragma once
// The kinds of an action's scene node; each kind is cloned from its own
// built-in template (BaseAction::CreateNode).
#include <cstdint>

namespace OmbrelClient::Character {

enum class NodeType : int32_t {
  None = 0,
  SkillNode = 1,
  EffectNode = 2,
  DamageNode = 3,
};

}  // namespace OmbrelClient::Character
