#pragma once
// UILabel: a widget showing a text. The text may carry the toolkit's inline
// colour marks ("[RRGGBB]" ... "[-]"); headless, the text is only kept.
#include <string>

#include "engine/base/Ref.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UILabel : public UIWidget {
 public:
  std::string text;
  int32_t fontSize = 16;
  Ref<UIFont> bitmapFont;  // the bitmap font it draws with; none: the default font
  int32_t spacingX = 0;     // extra horizontal space between characters
};

}  // namespace engine
