#pragma once
// RenderTexture: a texture that cameras draw into, as state only (a size in
// pixels and the bits of its depth buffer; nothing is drawn headless). A
// camera whose targetTexture is set takes its pixel size from it. Main thread
// only; a width or height below 1 throws ArgumentException.
#include <cstdint>

#include "engine/assets/Texture.h"

namespace engine {

class RenderTexture : public Texture {
 public:
  RenderTexture(int32_t width, int32_t height, int32_t depthBits);
  int32_t depth() const { return depth_; }

 private:
  int32_t depth_ = 0;
};

}  // namespace engine
