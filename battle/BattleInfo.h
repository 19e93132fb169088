#pragma once
// BattleInfo: the description of the current battle, held by BattleManager.
// The table queries read both sides' heroes from it. A plain record, main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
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
  // The battle plays itself: the player gives no orders.
  bool isOnlyAuto = false;
  // The skill text a hero carries over into this battle, by hero id; absent
  // when the battle gives none.
  std::optional<std::map<int32_t, std::string>> heroSkills;

  // The carried-over skill text of the hero, or none.
  std::optional<std::string> GetHeroSkill(int32_t heroId) const {
    if (!heroSkills) return std::nullopt;
    auto it = heroSkills->find(heroId);
    if (it == heroSkills->end()) return std::nullopt;
    return it->second;
  }
};

}  // namespace OmbrelClient::Battle
