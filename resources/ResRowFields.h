#pragma once
// Reads the members of a resource-table row with the Lua value conversions:
// an absent member reads as 0 or "", a number read as text gives its decimal
// text, an integer is the number truncated toward zero; a text that is not a
// number makes the integer read fail (engine::FormatException).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Convert.h"
#include "engine/base/Variant.h"

namespace OmbrelClient::Resource {

inline int32_t ResRowInt(const engine::VariantMap& row, std::string_view key) {
  for (const auto& [name, value] : row)
    if (name == key) return engine::ToInt32(value.ToDouble());
  return 0;
}

inline std::string ResRowText(const engine::VariantMap& row, std::string_view key) {
  for (const auto& [name, value] : row)
    if (name == key) return value.ToString();
  return std::string();
}

}  // namespace OmbrelClient::Resource
