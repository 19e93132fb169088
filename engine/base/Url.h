#pragma once
// Text forms of addresses.
#include <string>
#include <string_view>

namespace engine {

// Replaces each "%XY" (two hexadecimal digits) by its byte; other text, and a
// "%" not followed by two hexadecimal digits, stays as it is.
std::string PercentDecode(std::string_view text);

}  // namespace engine
