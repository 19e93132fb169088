#pragma once
// JSON text to and from Variant values, keeping member order. Integers that fit
// 32 bits read as Int, larger ones as Long, other numbers as Double.
#include <string>
#include <string_view>

#include "engine/base/Variant.h"

namespace engine {

// Throws FormatException with the parser's message (and the source name when given).
Variant ParseJson(std::string_view text, std::string_view sourceName = {});
// Compact JSON; engine objects and shared objects write as null.
std::string ToJson(const Variant& value);

}  // namespace engine
