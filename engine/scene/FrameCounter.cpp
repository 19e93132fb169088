/*
 * Divides frames counted by unscaled seconds elapsed once these reach 0.5, then restarts both.
 */
#include "engine/scene/FrameCounter.h"

#include "engine/runtime/Time.h"

namespace engine {

void FrameCounter::Update() {
  elapsed_ += Time::unscaledDeltaTime();
  ++frames_;
  if (elapsed_ >= 0.5f) {
    fps_ = static_cast<float>(frames_) / elapsed_;
    elapsed_ = 0;
    frames_ = 0;
  }
}

}  // namespace engine
