/*
 * Keeps the entries in a plain vector searched from the front, so lookups take linear time,
 * insertion order survives and a key's first point is the one kept.
 */
#include "battle/MapPointIndex.h"

#include "engine/scene/Transform.h"

namespace OmbrelClient::Battle {

bool MapPointIndex::Add(int32_t key, Point point) {
  if (Contains(key)) return false;
  entries_.emplace_back(key, std::move(point));
  return true;
}

MapPointIndex::Point MapPointIndex::Find(int32_t key) const {
  for (const auto& [k, point] : entries_)
    if (k == key) return point;
  return Point();
}

bool MapPointIndex::Contains(int32_t key) const {
  for (const auto& entry : entries_)
    if (entry.first == key) return true;
  return false;
}

}  // namespace OmbrelClient::Battle
