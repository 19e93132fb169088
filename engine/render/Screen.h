#pragma once
// The screen's resolution, full-screen mode and sleep time-out as the client
// last set them. There is no display: SetResolution and set_sleepTimeout only
// record the values, which the client reads back. Starts at 1920 x 1080, full
// screen, with the system's sleep setting. Any thread;
// NoEngineException without an engine; a width or height below 1 throws
// ArgumentException and changes nothing.
namespace engine {

// Values of Screen::sleepTimeout besides a number of seconds.
struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

class Screen {
 public:
  static int width();
  static int height();
  // Both, with one look-up (a resolution set at the same time from another
  // thread may show as one new and one old value, as with two calls).
  static void Size(int& width, int& height);
  static bool fullScreen();
  static void SetResolution(int width, int height, bool fullscreen);
  static int sleepTimeout();
  static void set_sleepTimeout(int value);
};

}  // namespace engine
