#pragma once
// MapPointType: the kinds of marker points of a battle scene (MapPoints).
#include <cstdint>

namespace OmbrelClient::Battle {

enum class MapPointType : int32_t {
  None = 0,
  CameraPoint = 1,
  LMSpawnPoint = 2,
  BLSpawnPoint = 3,
  NESpawnPoint = 4,
  LMGuidePoint = 5,
  BLGuidePoint = 6,
  CharacterPoint = 7,
  LevelPoint = 8,
  VictoryPoint = 9,
  JJCPoint = 10,
};

}  // namespace OmbrelClient::Battle
