/*
 * Keeps one argument list per engine and falls back to the arguments of the process itself. Both
 * setters end in the same locked store. The getter fills a store that was never set, then returns
 * a copy.
 */
#include "engine/platform/CommandLine.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>

#include "engine/base/EngineContext.h"

namespace engine {

namespace {

// The engine's arguments.
struct ArgsPart : EngineContext::Part {
  std::mutex mutex;
  // Unset differs from an empty list: after a host sets zero arguments, the getter returns none.
  std::optional<std::vector<std::string>> args;
};

ArgsPart& P() { return EngineContext::Of<ArgsPart>("CommandLine"); }

// /proc/self/cmdline: the arguments separated by NUL bytes.
std::vector<std::string> ProcessArgs() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    // A NUL ends an argument, so two in a row give an empty one.
    if (all[i] != '\0') continue;
    out.push_back(all.substr(start, i - start));
    start = i + 1;
  }
  // Keeps a last argument that has no closing NUL.
  if (start < all.size()) out.push_back(all.substr(start));
  return out;
}

}  // namespace

void CommandLine::Set(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  Set(std::move(args));
}

void CommandLine::Set(std::vector<std::string> args) {
  ArgsPart& p = P();
  std::lock_guard lock(p.mutex);
  p.args = std::move(args);
}

std::vector<std::string> CommandLine::GetCommandLineArgs() {
  ArgsPart& p = P();
  std::lock_guard lock(p.mutex);
  if (!p.args) p.args = ProcessArgs();
  return *p.args;
}

}  // namespace engine
