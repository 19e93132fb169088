#pragma once
// StaticBatchingUtility: combines the rigid meshes under a root into static
// batches. Headless nothing is drawn, so combining only marks each mesh
// renderer of the root and its active descendants as part of a static batch
// (Renderer::isPartOfStaticBatch); a destroyed or null root combines nothing.
// Main thread only.
#include "engine/base/Ref.h"

namespace engine {

class GameObject;

class StaticBatchingUtility {
 public:
  // The number of renderers newly taken into a batch.
  static int Combine(const Ref<GameObject>& root);
};

}  // namespace engine
