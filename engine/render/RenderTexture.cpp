/*
 * Refuses a width or height below 1 only after the Texture base is built with it, so the throw
 * abandons a half-constructed object.
 */
#include "engine/render/RenderTexture.h"

#include <string>

#include "engine/base/Exceptions.h"

namespace engine {

RenderTexture::RenderTexture(int32_t width, int32_t height, int32_t depthBits)
    : Texture("RenderTexture", width, height), depth_(depthBits) {
  if (width < 1 || height < 1)
    throw ArgumentException("a render texture needs a positive size, not " + std::to_string(width) + " x " +
                            std::to_string(height));
}

}  // namespace engine
