#pragma once
// Text forms of addresses.
#include <string>
#include <string_view>

namespace engine {

// Replaces each "%XY" (two hexadecimal digits) by its byte; other text, and a
// "%" not followed by two hexadecimal digits, stays as it is.
std::string PercentDecode(std::string_view text);

// The scheme of an absolute address in lower case ("https" for
// "HTTPS://host/x"); "" when the text starts with no scheme and ':'.
std::string UrlScheme(std::string_view url);
// Whether the text is an http or https address with a host: the only kind of
// address the client accepts from a server or a redirect.
bool IsHttpUrl(std::string_view url);

}  // namespace engine
