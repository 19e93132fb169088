#pragma once
// Colour texts of the UI toolkit's inline colour marks.
#include <string>

#include "engine/math/Color.h"

namespace OmbrelClient::Utils {

class ColorUtils {
 public:
  // "RRGGBB" in upper-case hexadecimal, each channel x 255 rounded half to
  // even; alpha is left out.
  static std::string EncodeColor(const engine::Color& c);
  // "[RRGGBB]".
  static std::string GetColorString(const engine::Color& color);
};

}  // namespace OmbrelClient::Utils
