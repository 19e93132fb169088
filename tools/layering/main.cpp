// ombrel-layering: checks the include layering of a source tree (see
// LayeringCheck.h). Exit status 0 when it holds, 1 with a line per
// violation, 2 when the tree cannot be read.
#include <cstdio>
#include <exception>

#include "tools/layering/LayeringCheck.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: ombrel-layering SOURCE_ROOT\n", stderr);
    return 2;
  }
  try {
    const auto report = ombrel::tools::LayeringCheck::Run(argv[1]);
    for (const auto& v : report.violations) {
      if (v.include.empty()) std::printf("%s: %s\n", v.file.c_str(), v.rule.c_str());
      else std::printf("%s:%d: #include \"%s\": %s\n", v.file.c_str(), v.line, v.include.c_str(), v.rule.c_str());
    }
    std::printf("ombrel-layering: %zu files, %zu allowed back edges, %zu violations\n", report.files, report.backEdges,
                report.violations.size());
    return report.violations.empty() ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ombrel-layering: %s\n", e.what());
    return 2;
  }
}
