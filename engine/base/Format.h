#pragma once
// Invariant-culture text forms of numbers, as the client's runtime writes them.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Variant;

// Default text forms: integers in decimal, double in the general format with up
// to 15 significant digits ("1" for 1.0, "0.1", "1E+16", "NaN", "Infinity"),
// float with up to 7, bool as "True" / "False".
std::string ToString(int32_t value);
std::string ToString(int64_t value);
std::string ToString(uint32_t value);
std::string ToString(uint64_t value);
std::string ToString(double value);
std::string ToString(float value);
std::string ToString(bool value);

// Standard and custom numeric format strings: "F", "F2", "N", "N0", "D", "D2",
// "G", "G15", "E", "X", "P", and custom patterns such as "0.00", "#0", "#0.0".
std::string Format(double value, std::string_view format);
std::string Format(float value, std::string_view format);
std::string Format(int64_t value, std::string_view format);
inline std::string Format(int32_t value, std::string_view format) {
  return Format(static_cast<int64_t>(value), format);
}

// Composite formatting: "{0}", "{1:F2}", "{0,-15}", "{{" and "}}" as braces.
// A malformed format or an index past the arguments throws FormatException.
std::string FormatComposite(std::string_view format, std::span<const Variant> args);
std::string FormatComposite(std::string_view format, std::initializer_list<Variant> args);

}  // namespace engine
