#pragma once
// Text is UTF-8 in the engine; the client's runtime counts and indexes text in
// UTF-16 code units. These helpers bridge the two. Malformed UTF-8 decodes as
// U+FFFD for each maximal invalid subsequence (a stray byte, a truncated or
// overlong sequence, an encoded surrogate), as the runtime's decoder does.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Whether the text is well-formed UTF-8 (no stray, truncated or overlong
// sequence, no encoded surrogate, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);
// Number of UTF-16 code units of UTF-8 text (a character above U+FFFF counts 2).
size_t Utf16Length(std::string_view utf8);
std::u16string ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string FromUtf16(std::u16string_view utf16);
// Substring by UTF-16 code-unit index and length, as the runtime's Substring:
// throws ArgumentOutOfRangeException when `start` is past the end or
// `start` + `length` runs past it (npos means "to the end"). Cutting through a
// surrogate pair leaves its half as U+FFFD.
std::string Utf16Substring(std::string_view utf8, size_t start, size_t length = std::string::npos);

}  // namespace engine
