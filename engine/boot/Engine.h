#pragma once
// The engine as the host and the tests run it: the frame loop, the scene
// system, the content folder (settings with layer and tag names, scenes, the
// built-in resource folder) and the engine's registered types.
#include <memory>
#include <string>

namespace engine {

class FrameLoop;
class SceneSystem;

struct EngineOptions {
  std::string contentDir;     // holds settings.json, Scenes/ and Resources/
  std::string dataDir;        // persistent data; empty: a folder beside the content
  double simulatedDelta = 0;  // > 0: simulated clock advancing this much per frame; else real clock
};

class Engine {
 public:
  // Throws IOException / FormatException for a missing content folder or bad settings.
  explicit Engine(const EngineOptions& options);
  ~Engine();

  FrameLoop& loop() { return *loop_; }
  SceneSystem& scenes() { return *scenes_; }
  const EngineOptions& options() const { return options_; }

  // Loads a scene from Scenes/<name>.json now; false (with an error entry) when missing.
  bool LoadScene(const std::string& name);
  void RunFrames(int n);

  // Registers the engine's own component types with the type registry (idempotent).
  static void RegisterTypes();

 private:
  EngineOptions options_;
  std::unique_ptr<FrameLoop> loop_;
  std::unique_ptr<SceneSystem> scenes_;
};

}  // namespace engine
