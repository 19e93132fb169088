#pragma once
// Base of the texture assets: a name and a size in pixels. Headless, a texture
// holds state only, never pixels on a device.
#include <cstdint>
#include <string>

#include "engine/base/Object.h"

namespace engine {

class Texture : public Object {
 public:
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }

 protected:
  Texture() = default;
  Texture(std::string name, int32_t width, int32_t height)
      : Object(std::move(name)), width_(width), height_(height) {}

  int32_t width_ = 0;
  int32_t height_ = 0;
};

}  // namespace engine
