#pragma once
// The battle's team sides; LM is the player's side.
#include <cstdint>

namespace OmbrelClient::Character {

enum class TeamType : int32_t { None = -1, LM = 0, BL = 1, Neutral = 2 };

}  // namespace OmbrelClient::Character
