/*
 * Switches a skill button's two lock overlays and its ability to take clicks. SetLock hides the
 * arena overlay whatever its argument, so a caller that wants that overlay has to call SetJJCLock
 * after SetLock.
 */
#include "ui/UISkillUpdateItem.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"

namespace OmbrelClient::Framework {

// The sprite found is kept in SpriteLock2. While none is found the result is null and the next
// call searches again, so callers check it.
engine::Ref<engine::UISprite> UISkillUpdateItem::ArenaLock() {
  if (!SpriteLock2) {
    if (auto t = transform()->Find("BG_Lock2")) SpriteLock2 = t->gameObject()->GetComponent<engine::UISprite>();
  }
  return SpriteLock2;
}

void UISkillUpdateItem::SetLock(bool isLocked) {
  locked = isLocked;
  // Every SetLock call clears this flag, even when the lock state stays the same.
  lockedProcessed = false;
  if (SpriteLock) SpriteLock->gameObject()->SetActive(isLocked);
  if (auto button = gameObject()->GetComponent<engine::UIButton>()) button->set_enabled(!isLocked);
  if (auto arena = ArenaLock()) arena->gameObject()->SetActive(false);
}

// Changes the overlay alone: locked and the button's enabled state stay as SetLock left them.
void UISkillUpdateItem::SetJJCLock(bool isLocked) {
  if (auto arena = ArenaLock()) arena->gameObject()->SetActive(isLocked);
}

}  // namespace OmbrelClient::Framework
