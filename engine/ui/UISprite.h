#pragma once
// UISprite: a widget drawing a sprite of an atlas by name; a filled sprite
// shows the fraction fillAmount (0..1) of it.
#include <string>

#include "engine/ui/UIWidget.h"

namespace engine {

class UISprite : public UIWidget {
 public:
  std::string spriteName;
  float fillAmount = 1.0f;
};

}  // namespace engine
