#pragma once
// The host's view of the update screen on a headless run: after each frame it
// prints the screen's tip line to stdout when it changed ("[update] ..."),
// and, when asked to, answers the screen's download question with its
// confirm button as a player would. Main thread, between frames.
#include <string>

namespace ombrel {

class UpdateConsole {
 public:
  explicit UpdateConsole(bool acceptDownloads) : acceptDownloads_(acceptDownloads) {}
  void AfterFrame();

 private:
  bool acceptDownloads_;
  std::string lastTip_;
  std::string lastQuestion_;
};

}  // namespace ombrel
