#pragma once
// Debug output helpers of the developers.
#include <string>

class PelkDebug {
 public:
  // "pelk:" + 65 hyphens + "> " + str, through ClientLogger.Error.
  static void error(const std::string& str);
  // The same prefix + str, through ClientLogger.Info (written only when the
  // logger level is Info or lower).
  static void log(const std::string& str);
};
