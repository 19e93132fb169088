#pragma once
// Warning: a BL boss's telegraphed skill. Entering it reads the skill's
// warning type and effect ("SysSkillMainVo" "warning_type", "warning_res"),
// picks the warning point (type 1: the attack target's position, turning the
// unit fast toward it; other types and a type 1 without a target: one unit
// ahead of the unit), raises it once by the scene's ground height, freezes
// the unit (movement stopped, actions off, AI control kept on so the machine
// steps, animation locked on idle), shows the effect for the warning time and
// sends Battle_BossStartWarning. It stays until more than warningTime (3 s of
// engine time) has passed, then releases the unit, hides the effect and
// casts the skill by force at the warning point without a target, and waits.
// Main thread only.
#include <string>

#include "ai/State.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace OmbrelClient::AI {

class Warning : public State {
 public:
  explicit Warning(AI& owner) : State(owner, AIStateType::Warning) {}
  void OnTransitIn() override;
  void Action() override {}
  AIStateType CheckTransition() override;
  void SetSkillId(const std::string& id) { skillId = id; }

  engine::Ref<engine::GameObject> skilleffmove;
  float warningTime = 3;
  std::string skillId;
  engine::Vector3 skillPos{};
  float waitTimer = 0;
};

}  // namespace OmbrelClient::AI
