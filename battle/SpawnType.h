#pragma once
// SpawnType: how the enemy side of a battle comes (BattleInfo::spawnType,
// the first number of the scene row's "spawn_type").
#include <cstdint>

namespace OmbrelClient::Battle {

enum class SpawnType : int32_t {
  PVP = 0,        // the opponent's heroes (or a robot opponent as one wave)
  PVE_TIMER = 1,  // monster waves on a timer
  PVE = 2,        // monster waves, the next one when the last is cleared
};

}  // namespace OmbrelClient::Battle
