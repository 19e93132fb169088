#pragma once
// MonsterTargetingSystem: the targeting kind of BL units: attack target = the
// live selected target, else the first visible hostile by hatred (no map
// target, no clearing). A charm beginning or ending on the unit clears the
// memory and refills it from the map, tag priorities included, so that the
// charmed unit re-evaluates friend and foe. Messages as the hero kind.
// Main thread only.
#include "ai/HeroTargetingSystem.h"

namespace OmbrelClient::AI {

class MonsterTargetingSystem : public HeroTargetingSystem {
 public:
  using HeroTargetingSystem::HeroTargetingSystem;
  void UpdateAttackTarget() override;
  void OnSpecialSKillEffBegin(SpecialSkillEff eff) override;
  void OnSpecialSkillEffEnd(SpecialSkillEff eff) override;

 private:
  void Recollect(SpecialSkillEff eff);
};

}  // namespace OmbrelClient::AI
