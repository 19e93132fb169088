#include "engine/render/Screen.h"

#include <mutex>
#include <string>

#include "engine/base/EngineContext.h"

namespace engine {

namespace {
struct ScreenPart : EngineContext::Part {
  std::mutex mutex;
  int width = 1920;
  int height = 1080;
  bool fullScreen = true;
  int sleepTimeout = SleepTimeout::SystemSetting;
};
ScreenPart& P() { return EngineContext::Of<ScreenPart>("Screen"); }
}  // namespace

int Screen::width() {
  ScreenPart& p = P();
  std::lock_guard lock(p.mutex);
  return p.width;
}

int Screen::height() {
  ScreenPart& p = P();
  std::lock_guard lock(p.mutex);
  return p.height;
}

bool Screen::fullScreen() {
  ScreenPart& p = P();
  std::lock_guard lock(p.mutex);
  return p.fullScreen;
}

void Screen::SetResolution(int width, int height, bool fullscreen) {
  if (width < 1 || height < 1)
    throw ArgumentException("a screen resolution needs a width and height of at least 1, got " +
                            std::to_string(width) + " x " + std::to_string(height));
  ScreenPart& p = P();
  std::lock_guard lock(p.mutex);
  p.width = width;
  p.height = height;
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
