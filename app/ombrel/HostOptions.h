#pragma once
// Command-line options of the host.
#include <optional>
#include <string>
#include <vector>

namespace ombrel {

struct HostOptions {
  std::string command;        // "run" or "help"
  std::string contentDir;     // --content
  std::string dataDir;        // --data
  std::optional<long> frames;     // --frames
  std::optional<double> seconds;  // --seconds
  double simDt = 0;           // --sim-dt; 0: the real clock
  std::string logLevel = "log";   // --log-level: log, warning, error
};

// Parses the arguments after the program name. Throws std::invalid_argument
// with a one-line message for anything it does not accept.
HostOptions ParseHostOptions(const std::vector<std::string>& args);
const char* HostUsage();

}  // namespace ombrel
