#pragma once
// Debug output helpers of the developers.
#include <string>

class PelkDebug {
 public:
  // "pelk:" + 65 hyphens + "> " + str, through ClientLogger.Error.
  static void error(const std::string& str);
};
