#pragma once
// HitSkillAction: the hit presentation on the units a perform hit, made by
// ActionManager::HitSkill from the behaviour's hit report. For each index of
// the record's hit_actions it plays, on each present unit of its list, the
// friendly id (friend_hit_actions at that index, else the hostile one) when
// the caster may assist the unit, else the hostile id, as a hit action
// (ActionManager::Hit) held as a sub-action.
// With nothing to play it destroys itself at once. Main thread only.
#include "actions/BaseSkillAction.h"

namespace OmbrelClient::Skills {

class HitSkillAction : public Character::BaseSkillAction {
 public:
  void OnPlay() override;
  void doAction() override;
};

}  // namespace OmbrelClient::Skills
