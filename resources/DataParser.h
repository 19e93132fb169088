#pragma once
// Comma splitting of raw configuration texts.
#include <string>
#include <vector>

namespace OmbrelClient::Core::Model {

class DataParser {
 public:
  // `raw` split at every ",", empty pieces kept ("" gives one empty piece).
  static std::vector<std::string> splitCommaStrings(const std::string& raw);
};

}  // namespace OmbrelClient::Core::Model
