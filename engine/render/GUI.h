#pragma once
// GUI: the immediate-mode controls that components draw in their OnGUI pass.
// There is no display: a control records that it was drawn (its kind, label
// and value) and reports a user action that the host or a test posted for
// its label with Click; a posted click is taken by the next control of that
// label and lasts until then. Only the latest frame's controls are kept. Main thread; NoEngineException without an engine.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

class GUI {
 public:
  struct Drawn {
    std::string kind;   // "Toggle", "Button" or "TextArea"
    std::string label;  // a text area's text
    bool value = false;  // the toggle's value after the call; a button's press
    Rect position;       // where the control was drawn
  };

  // The value after this pass: flipped when a click waits for this label.
  static bool Toggle(const Rect& position, bool value, std::string_view text);
  // True when a click waits for this label.
  static bool Button(const Rect& position, std::string_view text);

  // A text area of that text; it takes no clicks.
  static void TextArea(const Rect& position, std::string_view text);

  // Posts a click for the next control drawn with this label.
  static void Click(std::string_view text);
  // The controls drawn in the latest frame that drew any, in drawing order.
  static std::vector<Drawn> LastDrawn();
};

}  // namespace engine
