#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

void Scene::DropDetached() const {
  // Only a destruction batch leaves a destroyed object in the list.
  auto& list = const_cast<Scene*>(this)->roots_;
  list.erase(std::remove_if(list.begin(), list.end(), [](const std::shared_ptr<GameObject>& r) { return r->IsDestroyed(); }),
             list.end());
  detachedRoots_ = 0;
}

std::vector<Ref<GameObject>> Scene::GetRootGameObjects() const {
  std::vector<Ref<GameObject>> out;
  for (auto& r : roots_)
    if (!r->IsDestroyed()) out.emplace_back(r);
  return out;
}

}  // namespace engine
