#pragma once
// AI_Boss: the AI of bosses: states Wait, Follow, Pursue, Fighting and
// Warning, starting in Wait; it sees its target within warning range + 0.2.
// During the first-chapter guide (Lua "GuideManager"
// "isGuidingInFubenFirstChapter" answers true) it draws any active skill at
// random through the engine's generator, the last one included, without the
// locks and checks; otherwise it chooses as the base does. Main thread only.
#include "ai/AI.h"

namespace OmbrelClient::AI {

class AI_Boss : public AI {
 public:
  void initFSM() override;
  bool CheckAttackTargetWarningRangeReached() override { return WarningRangeReached(0.2f); }
  std::optional<SkillContainer> GetRandomSkill() override;
};

}  // namespace OmbrelClient::AI
