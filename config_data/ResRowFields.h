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

// The first of the five members whose value is neither null, a number nor a
// text, with its kind as in JSON ("\"type\": an array"); "" when every member
// reads.
inline std::string ResRowBadMember(const engine::VariantMap& row) {
  static constexpr std::string_view kMembers[] = {"type", "bundle", "bundle_type", "id", "parent_dir"};
  for (const auto& [name, value] : row) {
    bool member = false;
    for (auto m : kMembers) member = member || name == m;
    if (!member) continue;
    const auto kind = value.kind();
    if (kind == engine::Variant::Kind::Null || kind == engine::Variant::Kind::String || value.isNumber()) continue;
    const char* what = kind == engine::Variant::Kind::Array ? "an array"
                       : kind == engine::Variant::Kind::Map ? "an object"
                       : kind == engine::Variant::Kind::Bool ? "a bool"
                                                             : engine::Variant::KindName(kind);
    return "\"" + name + "\": " + what;
  }
  return std::string();
}

}  // namespace OmbrelClient::Resource
