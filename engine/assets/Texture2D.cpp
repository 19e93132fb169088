/*
 * Finds the size of an encoded image without decoding any pixels. ReadHeader tries the PNG layout
 * first and then walks the JPEG segments, and FromImage turns the size found and the untouched
 * bytes into a texture. The readers report bad input as an empty optional; only FromImage turns
 * that into an exception.
 */
#include "engine/assets/Texture2D.h"

#include "engine/base/Exceptions.h"

namespace engine {

namespace {

// Neither reader checks bounds, so the caller must have checked the size first.
uint32_t Be16(const std::vector<uint8_t>& b, size_t at) { return (uint32_t(b[at]) << 8) | b[at + 1]; }
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) { return (Be16(b, at) << 16) | Be16(b, at + 2); }

std::optional<Texture2D::ImageHeader> ReadPng(const std::vector<uint8_t>& b) {
  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // The height ends at byte 23, so 24 bytes cover every read below.
  if (b.size() < 24) return std::nullopt;
  for (int i = 0; i < 8; ++i)
    if (b[i] != sig[i]) return std::nullopt;
  // The first chunk is IHDR: width and height, big-endian, below 2^31.
  if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return std::nullopt;
  uint32_t w = Be32(b, 16), h = Be32(b, 20);
  // A larger value would turn negative in the int32_t fields.
  if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return std::nullopt;
  return Texture2D::ImageHeader{Texture2D::ImageHeader::Format::Png, int32_t(w), int32_t(h)};
}

std::optional<Texture2D::ImageHeader> ReadJpeg(const std::vector<uint8_t>& b) {
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
  size_t at = 2;
  while (at + 1 < b.size()) {
    if (b[at] != 0xFF) return std::nullopt;
    uint8_t marker = b[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    at += 2;
    // Markers without a length field.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // end of image or scan before any frame
    if (at + 2 > b.size()) return std::nullopt;
    uint32_t length = Be16(b, at);
    if (length < 2) return std::nullopt;
    // Start of frame (every kind but DHT C4, JPG C8 and DAC CC): precision, height, width.
    bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (sof) {
      // Length (2), precision (1), height (2) and width (2) make 7 bytes.
      if (length < 7 || at + 7 > b.size()) return std::nullopt;
      uint32_t h = Be16(b, at + 3), w = Be16(b, at + 5);
      if (w == 0 || h == 0) return std::nullopt;
      return Texture2D::ImageHeader{Texture2D::ImageHeader::Format::Jpeg, int32_t(w), int32_t(h)};
    }
    // The length counts its own two bytes, so this lands on the next marker; a length past the end
    // just ends the loop.
    at += length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Texture2D::ImageHeader> Texture2D::ReadHeader(const std::vector<uint8_t>& bytes) {
  if (auto png = ReadPng(bytes)) return png;
  return ReadJpeg(bytes);
}

Ref<Texture2D> Texture2D::FromImage(std::string name, std::vector<uint8_t> bytes) {
  // The size must be read before the bytes are moved into the texture.
  auto header = ReadHeader(bytes);
  if (!header) throw FormatException("\"" + name + "\" is not a PNG or JPEG image");
  return New<Texture2D>(std::move(name), header->width, header->height, std::move(bytes));
}

}  // namespace engine
