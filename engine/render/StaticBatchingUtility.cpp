/*
 * Flags and counts the mesh renderers not yet batched: with three fresh ones the first call
 * returns 3, a repeat 0.
 */
#include "engine/render/StaticBatchingUtility.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

int StaticBatchingUtility::Combine(const Ref<GameObject>& root) {
  if (!root) return 0;
  int combined = 0;
  for (auto& r : root->GetComponentsInChildren<MeshRenderer>())
    if (r && !r->isPartOfStaticBatch) {
      r->isPartOfStaticBatch = true;
      ++combined;
    }
  return combined;
}

}  // namespace engine
