#pragma once
// nlohmann JSON for .cpp files that already include nlohmann: the one parser
// of JSON text for the engine, the tools and the client, and the conversions
// between ordered JSON and Variant.
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/base/Variant.h"
#include "engine/data/JsonVariant.h"

namespace engine {

// The parsed text. Malformed text, and a document nested deeper than
// kMaxJsonDepth arrays and objects (JsonVariant.h), throw FormatException
// "<sourceName>: malformed JSON: <the parser's message>" (without the name and
// its ": " when sourceName is empty).
nlohmann::json ParseJsonText(std::string_view text, std::string_view sourceName);
nlohmann::ordered_json ParseOrderedJsonText(std::string_view text, std::string_view sourceName);

Variant JsonToVariant(const nlohmann::ordered_json& j);
nlohmann::ordered_json VariantToJson(const Variant& v);

}  // namespace engine
