#include "ai/MonsterTargetingSystem.h"

namespace OmbrelClient::AI {

void MonsterTargetingSystem::UpdateAttackTarget() {
  if (SelectOutTarget()) return;
  SelectVisiableTarget();
}

void MonsterTargetingSystem::OnSpecialSKillEffBegin(SpecialSkillEff eff) { Recollect(eff); }

void MonsterTargetingSystem::OnSpecialSkillEffEnd(SpecialSkillEff eff) { Recollect(eff); }

void MonsterTargetingSystem::Recollect(SpecialSkillEff eff) {
  if (eff != SpecialSkillEff::Skill_Meihuo || !mSensoryMemory) return;
  mSensoryMemory->ClearMemory();
  // Clearing empties the tag priorities too: fill them again, or every tag
  // would sort as priority 0 for the rest of the unit's life.
  mSensoryMemory->InitTargetPorityValue();
  mSensoryMemory->UpdateBotsWithSpawned();
}

}  // namespace OmbrelClient::AI
