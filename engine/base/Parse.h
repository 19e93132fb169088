#pragma once
// Invariant-culture parsing with the runtime's rules: surrounding white space is
// allowed, a leading sign is allowed; anything else throws FormatException, a
// value outside the type's range throws OverflowException.
#include <cstdint>
#include <string_view>

namespace engine {

int32_t ParseInt32(std::string_view text);
int64_t ParseInt64(std::string_view text);
// Floats accept a decimal point, an exponent, thousands separators, "NaN",
// "Infinity" and "-Infinity".
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);
// "True" / "False" in any letter case, surrounding white space allowed.
bool ParseBool(std::string_view text);

bool TryParseInt32(std::string_view text, int32_t& out);
bool TryParseInt64(std::string_view text, int64_t& out);
bool TryParseFloat(std::string_view text, float& out);
bool TryParseDouble(std::string_view text, double& out);
bool TryParseBool(std::string_view text, bool& out);

}  // namespace engine
