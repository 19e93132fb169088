// ombrel-pack: builds asset bundles from folders (see BundlePacker.h).
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "tools/packer/BundlePacker.h"

namespace {

// Printed to stdout when asked for with --help, and to stderr after a mistake on the command line.
const char* kUsage =
    "usage: ombrel-pack [--dependencies FILE] [--main NAME] [--quiet] SOURCE OUTPUT\n"
    "  SOURCE  a folder with one sub-folder per bundle (and dependencies.json)\n"
    "  OUTPUT  the folder that receives the bundle files and the main bundle\n"
    "  --dependencies FILE  the bundle dependency file (default SOURCE/dependencies.json)\n"
    "  --main NAME          the main bundle's name (default assetbundles)\n"
    "  --quiet              no summary line\n";

// Returns the exit code for main to pass on: 2 for a wrong command line, as opposed to 1 for a
// packing that failed. A null problem prints the usage text alone.
int Usage(const char* problem) {
  if (problem) std::fprintf(stderr, "ombrel-pack: %s\n", problem);
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  engine::packer::PackOptions options;
  bool quiet = false;
  std::string positional[2];
  int count = 0;
  // Options may stand before, between or after the two folders, because only the other arguments
  // are counted. Arguments are handled from left to right, so --help wins only over mistakes that
  // come after it.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--dependencies" || arg == "--main") {
      // Checked before the index moves on, so argv is not read past its last argument. The value
      // is taken as it stands, even when it begins with '-'.
      if (i + 1 >= argc) return Usage((arg + " needs a value").c_str());
      (arg == "--main" ? options.mainBundle : options.dependencies) = argv[++i];
    } else if (arg == "--quiet") {
      quiet = true;
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage(("unknown option " + arg).c_str());
    } else if (count < 2) {
      positional[count++] = arg;
    } else {
      return Usage("too many arguments");
    }
  }
  if (count != 2) return Usage("SOURCE and OUTPUT are needed");
  options.source = positional[0];
  options.output = positional[1];
  try {
    auto result = engine::packer::BundlePacker::Pack(options);
    if (!quiet)
      std::printf("ombrel-pack: %zu bundles, %zu assets into %s (%zu files written, %zu removed)\n",
                  result.bundles.size(), result.assets, options.output.c_str(), result.written,
                  result.removed.size());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ombrel-pack: error: %s\n", e.what());
    return 1;
  }
}
