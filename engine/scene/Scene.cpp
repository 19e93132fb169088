#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"

namespace engine {

std::vector<Ref<GameObject>> Scene::GetRootGameObjects() const {
  std::vector<Ref<GameObject>> out;
  for (auto& r : roots_)
    if (!r->IsDestroyed()) out.emplace_back(r);
  return out;
}

}  // namespace engine
