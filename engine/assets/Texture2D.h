#pragma once
// A 2D texture: its size (read from the PNG or JPEG header) and the encoded
// file bytes as loaded. No pixels are decoded.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D : public Texture {
 public:
  Texture2D() = default;
  Texture2D(std::string name, int32_t width, int32_t height, std::vector<uint8_t> encoded = {})
      : Texture(std::move(name), width, height), bytes_(std::move(encoded)) {}

  // The encoded image as it came from its file (empty for a texture made in code).
  const std::vector<uint8_t>& bytes() const { return bytes_; }

  struct ImageHeader {
    enum class Format { Png, Jpeg } format;
    int32_t width;
    int32_t height;
  };
  // The size of a PNG or JPEG image from its header; std::nullopt for anything
  // else, a truncated header or a zero size.
  static std::optional<ImageHeader> ReadHeader(const std::vector<uint8_t>& bytes);
  // A texture of the image's size holding its bytes; FormatException when the
  // bytes are not a PNG or JPEG image.
  static Ref<Texture2D> FromImage(std::string name, std::vector<uint8_t> bytes);

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace engine
