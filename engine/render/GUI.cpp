#include "engine/render/GUI.h"

#include <algorithm>

#include "engine/base/EngineContext.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

struct GuiPart : EngineContext::Part {
  std::vector<std::string> clicks;
  std::vector<GUI::Drawn> drawn;
  int32_t frame = -1;  // the frame the drawn list belongs to
};

GuiPart& P() { return EngineContext::Of<GuiPart>("GUI"); }

// The drawn list of this frame: a new frame starts it afresh, so it never grows past one pass.
void Record(GuiPart& p, GUI::Drawn d) {
  const int32_t frame = Time::frameCount();
  if (frame != p.frame) {
    p.drawn.clear();
    p.frame = frame;
  }
  p.drawn.push_back(std::move(d));
}

bool TakeClick(GuiPart& p, std::string_view text) {
  auto it = std::find(p.clicks.begin(), p.clicks.end(), text);
  if (it == p.clicks.end()) return false;
  p.clicks.erase(it);
  return true;
}

}  // namespace

bool GUI::Toggle(const Rect& position, bool value, std::string_view text) {
  GuiPart& p = P();
  const bool now = TakeClick(p, text) ? !value : value;
  Record(p, {"Toggle", std::string(text), now, position});
  return now;
}

bool GUI::Button(const Rect& position, std::string_view text) {
  GuiPart& p = P();
  const bool pressed = TakeClick(p, text);
  Record(p, {"Button", std::string(text), pressed, position});
  return pressed;
}

void GUI::TextArea(const Rect& position, std::string_view text) {
  Record(P(), {"TextArea", std::string(text), false, position});
}

void GUI::Click(std::string_view text) { P().clicks.emplace_back(text); }

std::vector<GUI::Drawn> GUI::LastDrawn() { return P().drawn; }

}  // namespace engine
