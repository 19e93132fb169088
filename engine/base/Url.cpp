/*
 * Decodes percent escapes and classifies addresses from their text alone; the http check takes the
 * scheme first, then requires "//" and a non-empty part after it.
 */
#include "engine/base/Url.h"

namespace engine {

namespace {
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::string PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Both digits must be present, so a final "%4" is copied as it is. "%41" gives 4 * 16 + 1 =
    // 65, 'A'.
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::string UrlScheme(std::string_view url) {
  // RFC 3986: a letter, then letters, digits, "+", "-" or ".", then ":".
  std::string scheme;
  for (char c : url) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (c == ':') return scheme;
    if (!letter && (scheme.empty() || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) return {};
    scheme.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return {};
}

bool IsHttpUrl(std::string_view url) {
  const std::string scheme = UrlScheme(url);
  if (scheme != "http" && scheme != "https") return false;
  // The scheme has as many characters as its source text, so one more skips the colon.
  std::string_view rest = url.substr(scheme.size() + 1);
  if (rest.substr(0, 2) != "//") return false;
  rest.remove_prefix(2);
  const size_t end = rest.find_first_of("/?#");
  return !rest.substr(0, end).empty();
}

}  // namespace engine
