#pragma once
// AlphaTexture: a texture with one 8-bit alpha channel and no mipmaps whose
// pixels code writes (SetPixel into the pixel copy) and then uploads (Apply:
// the pixel copy becomes what the device shows). Headless, the uploaded
// pixels are kept so that callers can read what a shader would see; the
// number of uploads is counted. A colour's alpha is clamped to 0..1 and
// stored in 8 bits (rounded). Points outside the texture are ignored by
// SetPixel and read 0. Main thread only; a width or height below 1 throws
// ArgumentException.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/math/Color.h"

namespace engine {

class AlphaTexture : public Texture {
 public:
  AlphaTexture(int32_t width, int32_t height, std::string name = "");

  void SetPixel(int32_t x, int32_t y, const Color& color);
  // The alpha of the pixel copy (0..1).
  float GetPixelAlpha(int32_t x, int32_t y) const { return Read(pixels_, x, y); }
  // Uploads the pixel copy.
  void Apply();
  // The alpha as last uploaded (0 before the first upload).
  float GetUploadedAlpha(int32_t x, int32_t y) const { return Read(uploaded_, x, y); }
  int32_t uploads() const { return uploads_; }

 private:
  float Read(const std::vector<uint8_t>& from, int32_t x, int32_t y) const;
  std::vector<uint8_t> pixels_;
  std::vector<uint8_t> uploaded_;
  int32_t uploads_ = 0;
};

}  // namespace engine
