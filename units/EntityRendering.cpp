// The unit's rendering delegations, in their least form: the render manager
// that they forward to is not in this build yet. What is missing: the model's
// materials (the dissolve shader's progress, petrification, outlines) and
// showing the model again.
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/GameObject.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

void Entity::HideSelf() {
  auto* go = gameObject();
  if (!go) return;
  for (auto& renderer : go->GetComponentsInChildren<engine::Renderer>(true)) {
    auto* owner = renderer ? renderer->gameObject() : nullptr;
    if (owner && owner != go) owner->SetActive(false);
  }
}

void Entity::Dissolve(float time) {
  if (!mCoroutineManager) return;
  std::weak_ptr<Entity> weak = std::static_pointer_cast<Entity>(shared_from_this());
  auto end = [](std::weak_ptr<Entity> weak, float time) -> engine::Routine {
    co_yield engine::WaitForSeconds(time > 0 ? time : 0.0f);  // not a number: no wait
    auto unit = weak.lock();
    if (!unit || unit->IsDestroyed() || unit->isBuilding() || unit->isLive()) co_return;
    unit->HideSelf();
    unit->RemoveSelf(2);
  };
  mCoroutineManager->StartCoroutine(end(weak, time));
}

}  // namespace OmbrelClient::Character
