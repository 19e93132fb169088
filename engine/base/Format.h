#pragma once
// Invariant-culture text forms of numbers, as the client's runtime writes them.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Variant;

// Default text forms: integers in decimal; double in the general format with
// up to 15 significant digits ("G15": 0.1 + 0.2 gives "0.3", 1.0 gives "1",
// 1e15 gives "1E+15"), float with up to 7 ("G7"); "NaN", "Infinity",
// "-Infinity". bool is "True" / "False". "R" gives the shortest round-trip form.
std::string ToString(int32_t value);
std::string ToString(int64_t value);
std::string ToString(uint32_t value);
std::string ToString(uint64_t value);
std::string ToString(double value);
std::string ToString(float value);
std::string ToString(bool value);

// Standard format strings, a letter and an optional precision:
//   "F"/"Fn" fixed (2 decimals by default), "N"/"Nn" fixed with "," groups,
//   "P"/"Pn" percent ("12.50 %"), "E"/"En" exponent ("1.234560E+003"),
//   "G"/"Gn" general, "R" shortest, "C" currency ("¤1,234.00"),
//   "D"/"Dn" zero-padded decimal and "X"/"Xn" hexadecimal (integers only).
// Anything else is a custom pattern: "0.00", "#0.0", "#,##0", "0%", "0.0E+00",
// sections "pos;neg;zero", quoted literals and "\" escapes.
// Doubles are rounded from their exact binary value for the standard formats
// (2.675 "F2" gives "2.67"), and exact midpoints round away from zero (0.125
// "F2" gives "0.13"); custom patterns round the value's 15 significant digits
// (7 for float) first, so 2.675 "0.00" gives "2.68". A letter that is not a
// format for the type ("D" for a double, "Q") throws FormatException.
std::string Format(double value, std::string_view format);
std::string Format(float value, std::string_view format);
std::string Format(int64_t value, std::string_view format);
// As the 64-bit form; "X" of a negative value gives 8 hex digits.
std::string Format(int32_t value, std::string_view format);

// Composite formatting: "{0}", "{1:F2}", "{0,-15}" (width counted in UTF-16
// code units; negative aligns left), "{0,5:D2}", "{{" and "}}" as braces.
// Numbers take their format string; other arguments their default text (bool
// "True"/"False", null the empty text). A malformed format or an index past
// the arguments throws FormatException.
std::string FormatComposite(std::string_view format, std::span<const Variant> args);
std::string FormatComposite(std::string_view format, std::initializer_list<Variant> args);

}  // namespace engine
