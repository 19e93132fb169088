/*
 * Steps a test's engine frame by frame until a condition or a limit decides, and finds the folders
 * that tests work with. ContentDir builds on SourceDir, so setting the source folder in the
 * environment moves the default content folder too.
 */
#include "engine/test/World.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace engine::test {

namespace fs = std::filesystem;

World::World(double dt, std::string contentDir) : engine_(EngineOptions{std::move(contentDir), {}, dt}) {}
World::~World() = default;

::testing::AssertionResult World::RunUntil(const std::function<bool()>& done, Limit limit) {
  // Negative bounds count as absent; with no bound at all, a condition that stays false would loop
  // forever.
  if (limit.frames <= 0 && limit.realSeconds <= 0)
    throw std::invalid_argument("World::RunUntil needs a frame or a time limit");
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(limit.realSeconds));
  for (int frames = 0;; ++frames) {
    // Asked before the limits, so a condition that turns true on the last allowed frame still
    // succeeds: a limit of 5 asks after 0, 1, 2, 3, 4 and 5 frames.
    if (done()) return ::testing::AssertionSuccess() << "held after " << frames << " frames";
    if (limit.frames > 0 && frames >= limit.frames)
      return ::testing::AssertionFailure() << "the condition did not hold within " << frames << " frames";
    if (limit.realSeconds > 0) {
      // The time is read between frames only, so a slow frame can overrun the limit.
      if (Clock::now() >= until) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", limit.realSeconds);
        return ::testing::AssertionFailure() << "the condition did not hold within " << seconds
                                             << " s of real time (" << frames << " frames)";
      }
      // Gives other threads real time to work; the first frame runs without the wait.
      if (frames > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    RunFrames(1);
  }
}

std::string World::SourceDir() {
  if (const char* s = std::getenv("OMBREL_SOURCE_DIR")) return s;
  return OMBREL_SOURCE_DIR_DEFAULT;
}

std::string World::BinaryDir() {
  if (const char* s = std::getenv("OMBREL_BINARY_DIR")) return s;
  return OMBREL_BINARY_DIR_DEFAULT;
}

std::string World::ContentDir() { return (fs::path(SourceDir()) / "content").string(); }

std::string World::TempDir(const std::string& prefix) {
  static std::atomic<int> counter{0};
  // The process id keeps test programs running side by side apart, the counter the calls within
  // one.
  fs::path p = fs::temp_directory_path() /
               (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Process ids can recur, so leftovers under the same name are removed first.
  fs::remove_all(p);
  fs::create_directories(p);
  return p.string();
}

}  // namespace engine::test
