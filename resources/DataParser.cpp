/*
 * Cuts a text at its commas in one pass from left to right.
 */
#include "resources/DataParser.h"

namespace OmbrelClient::Core::Model {

std::vector<std::string> DataParser::splitCommaStrings(const std::string& raw) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t comma = raw.find(','); comma != std::string::npos; comma = raw.find(',', start)) {
    out.push_back(raw.substr(start, comma - start));
    start = comma + 1;
  }
  // The tail is added even when empty, so "a," gives "a" and "".
  out.push_back(raw.substr(start));
  return out;
}

}  // namespace OmbrelClient::Core::Model
