#pragma once
// The process arguments, program path first, as the host received them; kept
// by the current engine (NoEngineException without one).
#include <string>
#include <vector>

namespace engine {

class CommandLine {
 public:
  static void Set(int argc, const char* const* argv);
  static void Set(std::vector<std::string> args);
  // Until the host sets them in this engine, the arguments the process was started with.
  static std::vector<std::string> GetCommandLineArgs();
};

}  // namespace engine
