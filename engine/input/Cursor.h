#pragma once
// The pointer cursor's visibility and lock state, kept by the current engine
// (NoEngineException without one). Headless: there is no cursor to draw or
// confine; the values are recorded and read back. Starts visible and
// unlocked. Main thread only.
#include <cstdint>

namespace engine {

enum class CursorLockMode : int32_t { None = 0, Locked = 1, Confined = 2 };

class Cursor {
 public:
  static bool visible();
  static void set_visible(bool value);
  static CursorLockMode lockState();
  static void set_lockState(CursorLockMode value);
};

}  // namespace engine
