#pragma once
// Text is UTF-8 in the engine; the client's runtime counts and indexes text in
// UTF-16 code units. These helpers bridge the two.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Number of UTF-16 code units of UTF-8 text (a character above U+FFFF counts 2).
size_t Utf16Length(std::string_view utf8);
std::u16string ToUtf16(std::string_view utf8);
std::string FromUtf16(std::u16string_view utf16);
// Substring by UTF-16 code-unit index and length (clamped to the text).
std::string Utf16Substring(std::string_view utf8, size_t start, size_t length = std::string::npos);

}  // namespace engine
