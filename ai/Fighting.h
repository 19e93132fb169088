#pragma once
// Fighting: attack and cast while the live attack target is within attack
// range + 0.2. Each step that may act counts its skill wait down by one and
// asks the AI for a skill; with the wait below 0 and a skill chosen it uses
// the skill (a BL boss's skill with a warning opens the Warning state
// instead), else it strikes a basic attack, so at most every second step
// casts. The wait is not reset on entry: a skill that becomes available in a
// later fight is used at once. The transition fights on within range (and
// reports Entity_Combating), pursues a target that fled beyond range + 0.5,
// waits in between, and waits or follows without a target, with a combat
// end (LM units). Main thread only.
#include <string>

#include "ai/State.h"
#include "ai/SkillContainer.h"

namespace OmbrelClient::AI {

class Fighting : public State {
 public:
  static constexpr int32_t SKILL_WAIT_TIME = 1;
  static constexpr float MOVING_INTERVAL_TIME = 2.0f;
  static constexpr float MAX_MOVING_TIME = 2.0f;

  explicit Fighting(AI& owner);
  void OnTransitIn() override {}
  void Action() override;
  AIStateType CheckTransition() override;

  // Hands the skill to the machine's Warning state.
  void SetWarning(const std::string& skillId);
  // The skill's "SysSkillMainVo" row has a "warning_type" above 0.
  static bool CheckSkillWarning(const std::string& skillId);

  bool isWarningOpen = false;
  float waitTime = 0;
  int32_t last_skill_index = 0;
  float skill_wait_time = 0;
  float moving_time = 0, moving_interval_time = 0;
  bool isMoving = false;

 private:
  void UseSkill(const SkillContainer& c);
};

}  // namespace OmbrelClient::AI
