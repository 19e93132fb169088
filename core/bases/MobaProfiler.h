#pragma once
// Profiling section markers around the target search and the perception and
// steering passes; they record nothing.
#include <string_view>

class MobaProfiler {
 public:
  static void StartProfile(std::string_view) {}
  static void EndProfile(std::string_view) {}
};
