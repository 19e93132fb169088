#pragma once
// Small enumerations of the unit model: whose unit, which kind of spawn
// record, which AI, who drives it, its formation role.
#include <cstdint>

namespace OmbrelClient::Character {

enum class PlayerType : int32_t { Me = 0, Remote = 1, Rank = 2, Chat = 5 };

enum class EntityType : int32_t { None = 0, Hero = 1, Monster = 2, Tower = 3, Home = 4, Creep = 5, Test = 6 };

enum class CharacterAIType : int32_t { None = 0, AI_Player = 1, AI_Hero = 2, AI_Boss = 3, AI_Monster = 4 };

// Who drives a unit; units driven by Replay or PvpNetControl are not simulated here.
enum class UnitControlType : int32_t {
  None = -1,
  Free = 0,
  Replay = 1,
  PvpMyControl = 2,
  PvpAIControl = 3,
  PvpNetControl = 4,
};

enum class HeroCombatType : int32_t {
  None = 0,
  Combat_LongDistanceFZ = 1,
  Combat_LongDistanceFS = 2,
  Combat_Melee = 3,
  Combat_Strong = 4,
  Center = 5,
};

}  // namespace OmbrelClient::Character
