#pragma once
// Input settings, kept by the current engine (NoEngineException without one).
// Headless: no device; touches and the pointer are injected by the host or a test.
namespace engine {

class Input {
 public:
  // Whether several touches are reported at once (default true).
  static bool multiTouchEnabled();
  static void set_multiTouchEnabled(bool value);
};

}  // namespace engine
