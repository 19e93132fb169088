#pragma once
// UISkillUpdateItem: one skill button of the battle's skill view: the skill
// id it casts, its slot (0-based) and its lock overlays. Lua fills it
// (SetSkillName) and locks it; SkillControl reads it on a press. The arena
// overlay is looked up under the child "BG_Lock2" when the template does not
// set it. Main thread only.
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class UISprite;
}

namespace OmbrelClient::Framework {

class UISkillUpdateItem : public engine::Behaviour {
 public:
  bool locked = false;
  bool lockedProcessed = false;
  engine::Ref<engine::UISprite> SpriteLock;
  engine::Ref<engine::UISprite> SpriteLock2;
  std::string skillName;
  int32_t itemIndex = 0;

  int32_t GetItemIndex() const { return itemIndex; }
  void SetSkillName(const std::string& name, int32_t index) {
    skillName = name;
    itemIndex = index;
  }
  // The lock overlay shows exactly when locked and the button then takes no
  // clicks; the arena overlay is hidden.
  void SetLock(bool isLocked);
  // The arena overlay shows exactly when locked.
  void SetJJCLock(bool isLocked);

 private:
  engine::Ref<engine::UISprite> ArenaLock();
};

}  // namespace OmbrelClient::Framework
