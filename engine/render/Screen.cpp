/*
 * Stores the screen settings in a part of the current engine, so a new engine starts from the
 * defaults. Width and height are atomics that readers load without locking, while the mode and
 * sleep time-out are plain members and need the mutex for reads as well as writes.
 */
#include "engine/render/Screen.h"

#include <atomic>
#include <mutex>
#include <string>

#include "engine/base/EngineContext.h"

namespace engine {

namespace {
struct ScreenPart : EngineContext::Part {
  std::mutex mutex;  // the writers'; the size is read without it (cameras read it per projection)
  std::atomic<int> width = 1920;
  std::atomic<int> height = 1080;
  bool fullScreen = true;
  int sleepTimeout = SleepTimeout::SystemSetting;
};
ScreenPart& P() { return EngineContext::Of<ScreenPart>("Screen"); }
}  // namespace

int Screen::width() { return P().width.load(); }

int Screen::height() { return P().height.load(); }

void Screen::Size(int& width, int& height) {
  ScreenPart& p = P();
  width = p.width.load();
  height = p.height.load();
}

bool Screen::fullScreen() {
  ScreenPart& p = P();
  std::lock_guard lock(p.mutex);
  return p.fullScreen;
}

void Screen::SetResolution(int width, int height, bool fullscreen) {
  // Checked before the look-up and the lock, so a refused size touches no state; 1 x 1 is the
  // smallest accepted.
  if (width < 1 || height < 1)
    throw ArgumentException("a screen resolution needs a width and height of at least 1, got " +
                            std::to_string(width) + " x " + std::to_string(height));
  ScreenPart& p = P();
  // Keeps two writers from mixing their sizes and modes.
  std::lock_guard lock(p.mutex);
  p.width.store(width);
  p.height.store(height);
  p.fullScreen = fullscreen;
}

int Screen::sleepTimeout() {
  ScreenPart& p = P();
  std::lock_guard lock(p.mutex);
  return p.sleepTimeout;
}

void Screen::set_sleepTimeout(int value) {
  ScreenPart& p = P();
  std::lock_guard lock(p.mutex);
  p.sleepTimeout = value;
}

}  // namespace engine
