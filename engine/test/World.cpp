#include "engine/test/World.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace engine::test {

namespace fs = std::filesystem;

World::World(double dt, std::string contentDir) : engine_(EngineOptions{std::move(contentDir), {}, dt}) {}
World::~World() = default;

std::string World::SourceDir() {
  if (const char* s = std::getenv("OMBREL_SOURCE_DIR")) return s;
  return OMBREL_SOURCE_DIR_DEFAULT;
}

std::string World::ContentDir() { return (fs::path(SourceDir()) / "content").string(); }

std::string World::TempDir(const std::string& prefix) {
  static std::atomic<int> counter{0};
  fs::path p = fs::temp_directory_path() /
               (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(p);
  fs::create_directories(p);
  return p.string();
}

}  // namespace engine::test
