#pragma once
// Letter case of names, ids and paths: the one lower-casing and case-blind
// comparison of the engine and the client. Only the ASCII letters A to Z are
// mapped; every other byte (digits, punctuation, UTF-8 sequences) stays as it
// is, so a UTF-8 text stays valid. Pure functions, any thread, no failure.
#include <string>
#include <string_view>

namespace engine {

constexpr char ToLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char ToUpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The text with A to Z lower-cased.
std::string ToLowerAscii(std::string_view text);
// Equal when lower-cased; StartsWith compares the first prefix.size() bytes.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);

}  // namespace engine
