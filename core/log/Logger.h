#pragma once
// The small face of the client logger that Lua scripts call.
#include <string>

namespace OmbrelClient::Utils {

class Logger {
 public:
  // Writes nothing at any level.
  static void Debug(const std::string& tag, const std::string& str);
  static void Warn(const std::string& str);
  static void Error(const std::string& str);
};

}  // namespace OmbrelClient::Utils
