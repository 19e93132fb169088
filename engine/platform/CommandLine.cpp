#include "engine/platform/CommandLine.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>

namespace engine {

namespace {

std::mutex& Mutex() {
  static std::mutex m;
  return m;
}

std::optional<std::vector<std::string>>& Args() {
  static std::optional<std::vector<std::string>> args;
  return args;
}

// /proc/self/cmdline: the arguments separated by NUL bytes.
std::vector<std::string> ProcessArgs() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i] != '\0') continue;
    out.push_back(all.substr(start, i - start));
    start = i + 1;
  }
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
  std::lock_guard lock(Mutex());
  Args() = std::move(args);
}

std::vector<std::string> CommandLine::GetCommandLineArgs() {
  std::lock_guard lock(Mutex());
  if (!Args()) Args() = ProcessArgs();
  return *Args();
}

}  // namespace engine
