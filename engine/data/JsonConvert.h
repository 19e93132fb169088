#pragma once
// Conversions between nlohmann's ordered JSON and Variant, for .cpp files that
// already include nlohmann.
#include <nlohmann/json.hpp>

#include "engine/base/Variant.h"

namespace engine {

Variant JsonToVariant(const nlohmann::ordered_json& j);
nlohmann::ordered_json VariantToJson(const Variant& v);

}  // namespace engine
