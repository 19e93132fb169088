#pragma once
// AI_Monster: the AI of monsters: states Wait, Pursue, Fighting, Follow and
// Warning, starting in pursuit; it sees its target within warning range +
// 0.2 and chooses skills as the base does while alive. Main thread only.
#include "ai/AI.h"

namespace OmbrelClient::AI {

class AI_Monster : public AI {
 public:
  void initFSM() override;
  bool CheckAttackTargetWarningRangeReached() override { return WarningRangeReached(0.2f); }
  std::optional<SkillContainer> GetRandomSkill() override;
};

}  // namespace OmbrelClient::AI
