#pragma once
// Test fixture: an engine on the simulated clock with the host's content
// folder, a log capture, and frame stepping.
#include <string>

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

  Engine& engine() { return engine_; }
  FrameLoop& loop() { return engine_.loop(); }
  SceneSystem& scenes() { return engine_.scenes(); }
  LogCapture& log() { return log_; }
  void RunFrames(int n = 1) { engine_.RunFrames(n); }

  // The content folder of the source tree and a fresh temporary folder.
  static std::string ContentDir();
  static std::string SourceDir();
  static std::string TempDir(const std::string& prefix = "ombrel");

 private:
  LogCapture log_;
  Engine engine_;
};

}  // namespace engine::test
