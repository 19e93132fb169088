#include "core/text/ColorUtils.h"

#include "engine/base/Format.h"
#include "engine/math/Mathf.h"

namespace OmbrelClient::Utils {

std::string ColorUtils::EncodeColor(const engine::Color& c) {
  auto hex = [](float channel) { return engine::Format(engine::Mathf::RoundToInt(channel * 255.0f), "X2"); };
  return hex(c.r) + hex(c.g) + hex(c.b);
}

std::string ColorUtils::GetColorString(const engine::Color& color) { return "[" + EncodeColor(color) + "]"; }

}  // namespace OmbrelClient::Utils
