/*
 * Waits one second, then combines the object for static batching.
 */
#include "scene_control/ModelMarkers.h"

#include "engine/render/StaticBatchingUtility.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/scene/GameObject.h"

engine::Routine StaticBatching::Step() {
  co_yield engine::WaitForSeconds(1.0f);
  // The object may be destroyed during the wait.
  if (!IsDestroyed()) engine::StaticBatchingUtility::Combine(gameObjectRef());
}
