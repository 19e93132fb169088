#pragma once
// SpriteRenderer: a renderer that draws one sprite tinted by `color`, as
// state only. Main thread only, like every component.
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  Color color = Color::white;
};

}  // namespace engine
