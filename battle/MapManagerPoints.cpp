// MapManager: the scene's map points, found when the registry is set up; the
// spawn- and guide-point queries forward to them.
#include "battle/MapManager.h"
#include "battle/MapPoints.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"

namespace OmbrelClient::Battle {

void MapManager::FindMapPoints() { mMapPoints = engine::FindObjectOfType<MapPoints>(); }

MapManager::Node MapManager::GetSpawnPos(TeamType type, int32_t keyIndex) const {
  return mMapPoints ? mMapPoints->GetSpawnPos(type, keyIndex) : nullptr;
}

MapManager::Node MapManager::GetGuidePoint(TeamType type, int32_t keyIndex) const {
  return mMapPoints ? mMapPoints->GetGuidePoint(type, keyIndex) : nullptr;
}

std::shared_ptr<MapPointIndex> MapManager::GetGuidePoints(TeamType type) const {
  return mMapPoints ? mMapPoints->GetGuidePoints(type) : nullptr;
}

}  // namespace OmbrelClient::Battle
