#include "engine/input/Input.h"

#include "engine/base/EngineContext.h"

namespace engine {

namespace {
// The engine's input settings.
struct InputPart : EngineContext::Part {
  bool multiTouchEnabled = true;
};
InputPart& P() { return EngineContext::Of<InputPart>("Input"); }
}  // namespace

bool Input::multiTouchEnabled() { return P().multiTouchEnabled; }
void Input::set_multiTouchEnabled(bool value) { P().multiTouchEnabled = value; }

}  // namespace engine
