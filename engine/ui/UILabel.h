#pragma once
// UILabel: a widget showing a text. The text may carry the toolkit's inline
// colour marks ("[RRGGBB]" ... "[-]"); headless, the text is only kept.
#include <string>

#include "engine/ui/UIWidget.h"

namespace engine {

class UILabel : public UIWidget {
 public:
  std::string text;
  int32_t fontSize = 16;
};

}  // namespace engine
