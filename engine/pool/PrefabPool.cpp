/*
 * Removes references that have become null from both instance lists, keeping the order of the
 * remaining ones.
 */
#include "engine/pool/PrefabPool.h"

#include <algorithm>

namespace engine::pool {

void PrefabPool::DropDestroyed() {
  auto gone = [](const Ref<Transform>& t) { return !t; };
  spawned_.erase(std::remove_if(spawned_.begin(), spawned_.end(), gone), spawned_.end());
  despawned_.erase(std::remove_if(despawned_.begin(), despawned_.end(), gone), despawned_.end());
}

}  // namespace engine::pool
