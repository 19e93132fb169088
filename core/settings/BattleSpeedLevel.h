#pragma once
// The battle speed levels the player chooses from; FPSManager maps each to a
// time scale of the camera settings.
#include <cstdint>

namespace OmbrelClient::Framework {

enum class BattleSpeedLevel : int32_t { LevelSlow = 0, Level1 = 1, Level2 = 2, Level3 = 3 };

}  // namespace OmbrelClient::Framework
