/*
 * Holds two byte arrays of equal size, stored row by row: SetPixel writes one, Apply copies it
 * over the other, and Read serves both with the same bounds check.
 */
#include "engine/render/AlphaTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"

namespace engine {

AlphaTexture::AlphaTexture(int32_t width, int32_t height, std::string name) : Texture(std::move(name), width, height) {
  // Checked before the casts below, where a negative size would turn into a huge one.
  if (width < 1 || height < 1) throw ArgumentException("An alpha texture needs a width and height of at least 1");
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  uploaded_ = pixels_;
}

void AlphaTexture::SetPixel(int32_t x, int32_t y, const Color& color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // NaN is caught first because clamp would pass it through to lround. An alpha of 0.5 gives
  // 127.5, stored as 128.
  const float a = std::isnan(color.a) ? 0.0f : std::clamp(color.a, 0.0f, 1.0f);
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] =
      static_cast<uint8_t>(std::lround(a * 255.0f));
}

void AlphaTexture::Apply() {
  uploaded_ = pixels_;
  ++uploads_;
}

float AlphaTexture::Read(const std::vector<uint8_t>& from, int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return from[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] / 255.0f;
}

}  // namespace engine
