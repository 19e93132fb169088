#pragma once
// UIFont: a bitmap font as the toolkit keeps it, a component on a font
// template; labels that draw with it hold it as their bitmapFont. Headless,
// only its identity matters (which font a label draws with).
#include "engine/scene/Behaviour.h"

namespace engine {

class UIFont : public Behaviour {};

}  // namespace engine
