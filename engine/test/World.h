#pragma once
// Test fixture: a fresh engine on the simulated clock with the host's content
// folder, a log capture, and frame stepping. Every facade works on this
// world's engine while it lives, so each World starts from the engine's
// defaults and leaves nothing behind for the next. Main thread only.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/boot/Engine.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/SceneSystem.h"

namespace engine::test {

class World {
 public:
  // dt: simulated real seconds per frame.
  explicit World(double dt = 1.0 / 30.0, std::string contentDir = ContentDir());
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Engine& engine() { return engine_; }
  FrameLoop& loop() { return engine_.loop(); }
  SceneSystem& scenes() { return engine_.scenes(); }
  LogCapture& log() { return log_; }
  void RunFrames(int n = 1) { engine_.RunFrames(n); }

  // How long RunUntil may run: a number of frames, real seconds (for work on
  // other threads, such as loopback peers: the frames are then paced a
  // millisecond apart), or both (whichever passes first).
  struct Limit {
    int frames = 0;          // 0: no frame limit
    double realSeconds = 0;  // 0: no time limit
  };
  static constexpr Limit Frames(int n) { return {n, 0}; }
  static constexpr Limit RealSeconds(double s) { return {0, s}; }

  // Runs frames until `done` holds (checked before each frame, so none runs
  // when it holds already) or the limit passes. Success says after how many
  // frames; failure says which limit passed, for ASSERT_TRUE to show. A limit
  // with neither bound throws std::invalid_argument.
  ::testing::AssertionResult RunUntil(const std::function<bool()>& done, Limit limit);
  ::testing::AssertionResult RunUntil(const std::function<bool()>& done, int frames) {
    return RunUntil(done, Frames(frames));
  }

  // The content folder of the source tree, the source and build trees (from
  // OMBREL_SOURCE_DIR / OMBREL_BINARY_DIR when set, else the trees this test
  // program was configured in, so a test program also runs on its own) and a
  // fresh temporary folder.
  static std::string ContentDir();
  static std::string SourceDir();
  static std::string BinaryDir();
  static std::string TempDir(const std::string& prefix = "ombrel");

 private:
  Engine engine_;   // first: the log capture installs itself in this engine
  LogCapture log_;
};

}  // namespace engine::test
