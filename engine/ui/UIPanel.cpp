/*
 * Climbs from the given transform towards the root, so the nearest panel wins.
 */
#include "engine/ui/UIPanel.h"

#include "engine/scene/GameObject.h"

namespace engine {

Ref<UIPanel> UIPanel::Find(const Transform* t) {
  for (; t; t = t->parentRaw())
    if (auto p = t->gameObject()->GetComponent<UIPanel>()) return p;
  return Ref<UIPanel>();
}

}  // namespace engine
