#pragma once
// JSON text to and from Variant values, keeping member order. Integers that fit
// 32 bits read as Int, larger ones as Long, other numbers as Double.
//
// Every reader of outside JSON (server replies, downloaded and packaged tables,
// templates, scenes, bundle indexes and manifests) parses through ParseJson,
// ParseJsonText or ParseOrderedJsonText (JsonConvert.h), which refuse a
// document nested deeper than kMaxJsonDepth arrays and objects: the walks over
// a parsed document recurse once per level, so the limit bounds their stack.
#include <string>
#include <string_view>

#include "engine/base/Variant.h"

namespace engine {

// Far above any real file (templates nest a few dozen levels).
inline constexpr int kMaxJsonDepth = 512;

// Throws FormatException "<source>: malformed JSON: ..." with the parser's
// message, also for a document nested deeper than kMaxJsonDepth.
Variant ParseJson(std::string_view text, std::string_view sourceName = {});
// Compact JSON; engine objects and shared objects write as null.
std::string ToJson(const Variant& value);

}  // namespace engine
