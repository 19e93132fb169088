// ombrel-navbake: bakes the navigation mesh of a scene file from its walkable
// geometry and writes it into the file (see NavBake.h). With --check it only
// tells whether the stored mesh is current. Exit status 0 when baked or
// current, 1 when stale, 2 on a failure.
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <sstream>

#include "tools/navbake/NavBake.h"

int main(int argc, char** argv) {
  const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
  if (argc != 2 && !check) {
    std::fputs("usage: ombrel-navbake [--check] SCENE.json\n", stderr);
    return 2;
  }
  const char* file = argv[argc - 1];
  try {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read the file");
    std::stringstream ss;
    ss << in.rdbuf();
    auto scene = ombrel::tools::NavBake::Json::parse(ss.str());
    std::string error;
    if (check) {
      bool current = false;
      if (!ombrel::tools::NavBake::Current(scene, current, error)) throw std::runtime_error(error);
      std::printf("ombrel-navbake: %s: %s\n", file, current ? "current" : "stale: run ombrel-navbake on it");
      return current ? 0 : 1;
    }
    if (!ombrel::tools::NavBake::Bake(scene, error)) throw std::runtime_error(error);
    const std::string text = scene.dump(1) + "\n";
    std::ofstream out(file, std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write the file");
    std::printf("ombrel-navbake: %s: baked\n", file);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ombrel-navbake: %s: %s\n", file, e.what());
    return 2;
  }
}
