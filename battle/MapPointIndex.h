#pragma once
// MapPointIndex: the points of one marker kind of a battle scene, by integer
// key, in the order they were added (the order of the scene's list). Built by
// MapPoints when it wakes and handed out to the registry, the spawner and the
// cameras, which read it; the points are scene nodes owned by the scene (a
// destroyed marker reads as null). Main thread only.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class Transform;
}

namespace OmbrelClient::Battle {

class MapPointIndex {
 public:
  using Point = engine::Ref<engine::Transform>;
  using Entry = std::pair<int32_t, Point>;

  // Adds the point under the key at the end; false (nothing added) when the
  // key is already there.
  bool Add(int32_t key, Point point);
  // The point of the key; null when the key is missing.
  Point Find(int32_t key) const;
  bool Contains(int32_t key) const;
  void Clear() { entries_.clear(); }
  // The first point added; null when the index is empty.
  Point First() const { return entries_.empty() ? Point() : entries_.front().second; }
  size_t Count() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // The keys and points in the order they were added.
  const std::vector<Entry>& Entries() const { return entries_; }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace OmbrelClient::Battle
