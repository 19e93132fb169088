#pragma once
// TargetSelectHelper: nearest-by-place choices over the battle's unit
// registry and the map's guide points: the nearest live tower of a side and
// the nearest guide point of a unit's side. Distances are ground distances.
// Each search walks its collection once in order with a running best that
// starts at 999999 and is replaced only by a strictly smaller distance, so
// the first of equally near candidates wins. No battle code calls these yet.
// Main thread; nothing throws, missing lists and points answer null or -1.
#include <cstdint>
#include <memory>

#include "engine/base/Ref.h"
#include "units/EntityList.h"

namespace engine {
class Transform;
}
namespace OmbrelClient::Battle {
class MapPointIndex;
}

namespace OmbrelClient::Character {

class TargetSelectHelper {
 public:
  using Unit = engine::Ref<Entity>;
  using Point = engine::Ref<engine::Transform>;

  static constexpr float kStartDistance = 999999;

  // The live unit of the list nearest to compareTarget; null for a null list
  // or when none is live.
  static Unit GetNearestTowerOfCustom(const Unit& compareTarget, const EntityListRef& towers);
  // Over the towers (tag kind Building) of the target's own side.
  static Unit GetNearestEnemyTowerOfTarget(const Unit& target);
  // Over the towers of the side opposing the unit: BL for an LM unit, LM for
  // any other side.
  static Unit GetNearestEnemyTowerOfSelf(const Unit& self);
  // The number of the point nearest to the target; -1 for a null index or
  // when no point is nearer than the start bound.
  static int32_t GetNearestTransOfTarget(const Unit& target, const std::shared_ptr<Battle::MapPointIndex>& points);
  // -1 when the target's side has no guide points.
  static int32_t GetNearestGuidePointIdx(const Unit& target);
  // The nearest guide point of the target's side; null without guide points,
  // and null when the nearest number is -1 or equals the number of points.
  static Point GetNearestGuidePoint(const Unit& target);
};

}  // namespace OmbrelClient::Character
