#pragma once
// VictoryConditionType: what ends a battle (BattleInfo::condition, the scene row's "victory_conditions").
#include <cstdint>

namespace OmbrelClient::Battle {

enum class VictoryConditionType : int32_t {
  GuardDeath = 1,
  HerosDeath = 2,
  PlayerDeath = 3,
  AllEntityDeath = 4,
};

}  // namespace OmbrelClient::Battle
