// ombrel-clientstate: checks that the client's libraries keep no writable
// state of their own (see ClientStateCheck.h). Exit status 0 when they keep
// none beyond the allow-list, 1 with a line per symbol (and per allow-list
// entry that no longer matches anything), 2 when a library cannot be read.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tools/clientstate/ClientStateCheck.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: ombrel-clientstate ALLOW_LIST LIBRARY...\n", stderr);
    return 2;
  }
  try {
    const std::vector<std::string> libraries(argv + 2, argv + argc);
    const auto report = ombrel::tools::ClientStateCheck::Run(libraries, argv[1]);
    for (const auto& v : report.violations)
      std::printf("%s(%s): %s in %s: client state outside the client context\n", v.library.c_str(),
                  v.object.c_str(), v.name.c_str(), v.section.c_str());
    for (const auto& a : report.unusedAllows) std::printf("%s: allow-list entry \"%s\" matches nothing\n", argv[1], a.c_str());
    std::printf("ombrel-clientstate: %zu libraries, %zu writable client symbols, %zu outside the context\n",
                libraries.size(), report.symbols, report.violations.size());
    return report.violations.empty() && report.unusedAllows.empty() ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ombrel-clientstate: %s\n", e.what());
    return 2;
  }
}
