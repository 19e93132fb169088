/*
 * Finds the tower or guide point nearest to a unit by scanning lists held by the map manager. The
 * tower methods choose a team and share one scan; the guide point methods share another, which
 * returns the point's key. Both scans accept only a distance strictly below the best so far,
 * beginning with kStartDistance, so anything at or beyond that limit is never chosen. A search
 * without a match gives null, or -1 where a key is returned.
 */
#include "skills/TargetSelectHelper.h"

#include "battle/MapManager.h"
#include "battle/MapPointIndex.h"
#include "units/Entity.h"
#include "units/UnitFeature.h"

namespace OmbrelClient::Character {

namespace {

std::shared_ptr<Battle::MapPointIndex> GuidePointsOf(const TargetSelectHelper::Unit& target) {
  if (!target) return nullptr;
  return Battle::MapManager::Instance()->GetGuidePoints(static_cast<TeamType>(target->teamType()));
}

}  // namespace

TargetSelectHelper::Unit TargetSelectHelper::GetNearestTowerOfCustom(const Unit& compareTarget,
                                                                    const EntityListRef& towers) {
  if (!towers) return nullptr;
  Unit best;
  float bestDistance = kStartDistance;
  for (const Unit& tower : *towers) {
    if (!tower || !tower->isLive()) continue;
    const float d = UnitFeature::DistanceToTarget(compareTarget, tower);
    // Of equally near towers the first in the list wins: with distances 12, 8 and 8, all under the
    // limit, the second tower is returned.
    if (d < bestDistance) {
      bestDistance = d;
      best = tower;
    }
  }
  return best;
}

TargetSelectHelper::Unit TargetSelectHelper::GetNearestEnemyTowerOfTarget(const Unit& target) {
  if (!target) return nullptr;
  // The query uses the target's own team, not the opposite one as in GetNearestEnemyTowerOfSelf.
  auto towers = Battle::MapManager::Instance()->GetMapEntity(static_cast<TeamType>(target->teamType()),
                                                             TargetTag::Building, true);
  return GetNearestTowerOfCustom(target, towers);
}

TargetSelectHelper::Unit TargetSelectHelper::GetNearestEnemyTowerOfSelf(const Unit& self) {
  if (!self) return nullptr;
  // LM maps to BL, and every other team value maps to LM.
  const TeamType enemy = self->teamType() == static_cast<int32_t>(TeamType::LM) ? TeamType::BL : TeamType::LM;
  return GetNearestTowerOfCustom(self, Battle::MapManager::Instance()->GetMapEntity(enemy, TargetTag::Building, true));
}

int32_t TargetSelectHelper::GetNearestTransOfTarget(const Unit& target,
                                                    const std::shared_ptr<Battle::MapPointIndex>& points) {
  if (!points || !target) return -1;
  int32_t best = -1;
  float bestDistance = kStartDistance;
  for (const auto& [key, point] : *points) {
    if (!point) continue;
    const float d = UnitFeature::DistanceToTarget(target->transform(), point.get());
    if (d < bestDistance) {
      bestDistance = d;
      // The map key is kept, not a running position, because GetNearestGuidePoint uses it to look
      // the point up.
      best = key;
    }
  }
  return best;
}

int32_t TargetSelectHelper::GetNearestGuidePointIdx(const Unit& target) {
  auto points = GuidePointsOf(target);
  if (!points || points->empty()) return -1;
  return GetNearestTransOfTarget(target, points);
}

TargetSelectHelper::Point TargetSelectHelper::GetNearestGuidePoint(const Unit& target) {
  auto points = GuidePointsOf(target);
  if (!points || points->empty()) return nullptr;
  const int32_t index = GetNearestTransOfTarget(target, points);
  // A key equal to the number of points counts as no match too: with five points, 5 gives null
  // while 4 is looked up.
  if (index == -1 || index == static_cast<int32_t>(points->Count())) return nullptr;
  return Battle::MapManager::Instance()->GetGuidePoint(static_cast<TeamType>(target->teamType()), index);
}

}  // namespace OmbrelClient::Character
