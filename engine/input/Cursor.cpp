/*
 * Keeps two plain values in one engine part; each getter and setter goes through P(), which looks
 * the part up anew, so no reference is held between calls.
 */
#include "engine/input/Cursor.h"

#include "engine/base/EngineContext.h"

namespace engine {

namespace {
struct CursorPart : EngineContext::Part {
  bool visible = true;
  CursorLockMode lockState = CursorLockMode::None;
};
CursorPart& P() { return EngineContext::Of<CursorPart>("Cursor"); }
}  // namespace

bool Cursor::visible() { return P().visible; }
void Cursor::set_visible(bool value) { P().visible = value; }
CursorLockMode Cursor::lockState() { return P().lockState; }
void Cursor::set_lockState(CursorLockMode value) { P().lockState = value; }

}  // namespace engine
