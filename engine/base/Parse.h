#pragma once
// Invariant-culture parsing with the runtime's rules. White space is the ASCII
// set (space, tab, line feed, vertical tab, form feed, carriage return).
#include <cstdint>
#include <string_view>

namespace engine {

// Integers: surrounding white space and one leading "+" or "-", then decimal
// digits only; anything else throws FormatException ("Input string was not in
// a correct format."), a value outside the type's range OverflowException
// ("Value was either too large or too small for an Int32." / "an Int64.").
// A malformed text is a format error even when its digits also overflow.
int32_t ParseInt32(std::string_view text);
int64_t ParseInt64(std::string_view text);
// Floats: surrounding white space, a leading sign, digits with "," thousands
// separators before the point, "." as the decimal point (".5" and "5." are
// numbers), an exponent ("1e5", "2.5E-3"); also "NaN", "Infinity",
// "-Infinity" and "∞" in any letter case, with an optional sign. Values too
// large for the type give infinity, too small ones zero (with its sign).
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);
// "True" / "False" in any letter case, surrounding white space allowed; else
// FormatException ("String was not recognized as a valid Boolean.").
bool ParseBool(std::string_view text);

// As above, returning false (and 0 / false in `out`) instead of throwing.
bool TryParseInt32(std::string_view text, int32_t& out);
bool TryParseInt64(std::string_view text, int64_t& out);
bool TryParseFloat(std::string_view text, float& out);
bool TryParseDouble(std::string_view text, double& out);
bool TryParseBool(std::string_view text, bool& out);

}  // namespace engine
