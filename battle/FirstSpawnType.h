#pragma once
// FirstSpawnType: when the first enemies of a battle come
// (BattleInfo::firstSpawnType, the second number of the scene row's "spawn_type").
#include <cstdint>

namespace OmbrelClient::Battle {

enum class FirstSpawnType : int32_t {
  COMMON = 1,  // with the player's side
  TIMER = 2,   // after the first timed delay
};

}  // namespace OmbrelClient::Battle
