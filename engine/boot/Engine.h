#pragma once
// The engine as the host and the tests run it: the frame loop, the scene
// system, the content folder (settings with layer and tag names, scenes, the
// built-in resource folder) and the engine's registered types.
//
// The engine holds the state behind the static facades (EngineContext.h):
// application, preferences, device facts, command line, activity bridge,
// resources, open bundles, tags and layers, the shared random generator, web
// security, input settings and log sinks. It is the current engine from its
// construction until it goes (the newest engine alive is current), and every
// facade works on its state; a new engine starts from the defaults. Main thread.
#include <memory>
#include <string>

#include "engine/base/EngineContext.h"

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

  EngineContext& context() { return context_; }
  FrameLoop& loop() { return *loop_; }
  SceneSystem& scenes() { return *scenes_; }
  const EngineOptions& options() const { return options_; }

  // Loads a scene from Scenes/<name>.json now; false (with an error entry) when missing.
  bool LoadScene(const std::string& name);
  void RunFrames(int n);
  // Ends the engine's run: the scenes go (every object destroyed, OnDestroy
  // run), then the open bundles, the cached resources and the frame loop. The
  // facades' state stays readable until the engine goes (the host saves the
  // preferences after this). The destructor calls it; a second call does nothing.
  void Shutdown();

  // Registers the engine's own component types with the type registry
  // (idempotent; any thread).
  static void RegisterTypes();

 private:
  static void RegisterTypesOnce();
  EngineContext context_;  // first: made before, and destroyed after, everything that uses it
  EngineOptions options_;
  std::unique_ptr<FrameLoop> loop_;
  std::unique_ptr<SceneSystem> scenes_;
};

}  // namespace engine
