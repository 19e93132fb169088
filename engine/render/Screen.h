#pragma once
// The screen's resolution and full-screen mode as the client last set them.
// There is no display: SetResolution only records the values, which the UI
// code reads back. Starts at 1920 x 1080, full screen. Any thread;
// NoEngineException without an engine; a width or height below 1 throws
// ArgumentException and changes nothing.
namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static bool fullScreen();
  static void SetResolution(int width, int height, bool fullscreen);
};

}  // namespace engine
