#pragma once
// MapInfo: an extra object a battle scene places (MapPoints::InitMapObject):
// the resource id of its template, its world position, its rotation as Euler
// angles in degrees (x, y, z) and its local scale ((0, 0, 0) places it at
// scale 1). A plain record of the scene's data.
#include <string>

#include "engine/math/Vector3.h"

namespace OmbrelClient::Battle {

class MapInfo {
 public:
  std::string mapName;
  engine::Vector3 mapPosition;
  engine::Vector3 mapRotation;
  engine::Vector3 mapScale;
};

}  // namespace OmbrelClient::Battle
