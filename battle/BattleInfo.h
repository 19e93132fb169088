#pragma once
// BattleInfo: the description of the current battle, held by BattleManager.
// The table queries read both sides' heroes from it. A plain record, main thread.
#include <memory>
#include <vector>

#include "units/EntityVo.h"

namespace OmbrelClient::Battle {

class BattleInfo {
 public:
  using Heroes = std::vector<std::shared_ptr<Character::EntityVo>>;
  // The player's side, in start-table order; a hero id of -1 is an empty slot.
  Heroes selfHeros;
  // The enemy heroes of a battle against heroes.
  Heroes enemyHeros;
  // Factors on every unit's attack range, attack speed and skill cooldowns.
  float attackRangeAffect = 1;
  float attackSpeedAffect = 1;
  float skillCDAffect = 1;
  // The battle restores its heroes at the end of each round.
  bool isRecoverRoundEnd = false;
};

}  // namespace OmbrelClient::Battle
