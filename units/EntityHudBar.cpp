// The unit's side of its HUD health bar: the bar itself (mHpBar) is made and
// destroyed by the render manager through the Lua view; the refresh is the
// render manager's.
#include "units/Entity.h"
#include "units/RenderManager.h"

namespace OmbrelClient::Character {

void Entity::UpdateHUDBar() {
  if (surface) surface->UpdateHUDBar();
}

}  // namespace OmbrelClient::Character
