#pragma once
// UITexture: a widget drawing one texture (mainTexture, null when none).
#include "engine/assets/Texture.h"
#include "engine/base/Ref.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UITexture : public UIWidget {
 public:
  Ref<Texture> mainTexture;
};

}  // namespace engine
