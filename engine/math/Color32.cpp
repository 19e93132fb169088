#include "engine/math/Color32.h"

namespace engine {

namespace {

uint8_t ToByte(float channel) { return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f)); }

// The runtime's unchecked byte cast: truncate to an integer, keep the low 8
// bits (a value without an int32 counterpart gives 0).
uint8_t CastToByte(float v) {
  if (!(v > -2147483649.0f && v < 2147483648.0f)) return 0;
  return static_cast<uint8_t>(static_cast<uint32_t>(static_cast<int32_t>(v)) & 0xFFu);
}

}  // namespace

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::LerpUnclamped(Color32 x, Color32 y, float t) {
  auto mix = [t](uint8_t p, uint8_t q) { return CastToByte(p + (q - p) * t); };
  return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
}

}  // namespace engine
