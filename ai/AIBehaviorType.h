#pragma once
// AIBehaviorType: the behaviour kind an AI manager hands to the unit's
// behaviour system when it makes it (the behaviour system does not keep it).
#include <cstdint>

namespace OmbrelClient::AI {

enum class AIBehaviorType : int32_t {
  Hero_Pvp = 1,
  Hero_Pve = 2,
  Guard = 3,
  Monster = 4,
  Creep = 5,
  Tower = 6,
  None = 7
};

}  // namespace OmbrelClient::AI
