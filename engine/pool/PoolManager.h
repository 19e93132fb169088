#pragma once
// PoolManager: the spawn pools of the current engine by name. Pools add and
// remove themselves (SpawnPool wake and destruction); a name registered again
// while its first pool lives points at the newer pool (with a warning entry).
// Main thread only; the table belongs to the current engine and goes with it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"

namespace engine::pool {

class SpawnPool;

class PoolManager {
 public:
  // The live pool of that name, or null.
  static Ref<SpawnPool> Get(std::string_view name);
  static bool Contains(std::string_view name) { return static_cast<bool>(Get(name)); }
  static std::vector<std::string> Names();

  static void Add(const Ref<SpawnPool>& pool);
  // Removes the entry when it is this pool.
  static void Remove(const SpawnPool& pool);
};

}  // namespace engine::pool
