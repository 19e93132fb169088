#pragma once
// Command-line options of the host.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ombrel {

struct HostOptions {
  std::string command;        // "run" or "help"
  std::string contentDir;     // --content
  std::optional<long> frames;     // --frames
  std::optional<double> seconds;  // --seconds
  double simDt = 0;           // --sim-dt; 0: the real clock
  std::string logLevel = "log";   // --log-level: log, warning, error
  std::string appDir;         // --app: the application data folder (its StreamingAssets/ is the packaged content)
  bool devServer = false;     // --dev-server
  std::string serverRoot;     // --server-root: the content-server tree the development server serves
  bool acceptDownloads = false;  // --accept-downloads: answer the update screen's download question with yes
  std::optional<int32_t> seed;   // --seed: the engine's generator seeded with it at the battle's start
  bool untilBattleEnd = false;   // --until-battle-end: end the run once a battle has ended and been left
  std::string journal;           // --journal: the battle's journal written to this file
};

// Parses the arguments after the program name. Throws std::invalid_argument
// with a one-line message for anything it does not accept, an empty value
// included.
HostOptions ParseHostOptions(const std::vector<std::string>& args);

// Numbers of the command line, read whole and strictly: an optional "-",
// decimal digits, and for ParseHostNumber a fraction and an exponent ("0.5",
// "2e-3"). White space, "+", "," and words such as "inf" are no numbers; an
// out-of-range or non-finite value neither. Both throw std::invalid_argument.
double ParseHostNumber(const std::string& text);
long ParseHostWholeNumber(const std::string& text);
const char* HostUsage();

}  // namespace ombrel
