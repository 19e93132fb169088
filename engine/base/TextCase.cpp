/*
 * Folds ASCII case byte by byte; equality is the prefix test on texts of equal length, so both
 * comparisons share one loop.
 */
#include "engine/base/TextCase.h"

namespace engine {

std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ToLowerAscii(c);
  return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsWithIgnoreCase(a, b);
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  // Keeps text[i] in range below.
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (ToLowerAscii(text[i]) != ToLowerAscii(prefix[i])) return false;
  return true;
}

}  // namespace engine
