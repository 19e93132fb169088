/*
 * Gathers the obstacle components of one object into a list, then switches, resizes and forgets
 * them through that list. Both CreateObstacle forms set the layer and fill the list but leave the
 * enabled and carving flags alone, so EnableObstacle(true) has to follow to switch carving on.
 * Awake makes both calls itself when isAutoCreate is set, and the two teardown paths disable the
 * components before dropping them.
 */
#include "ai/NavgationMeshObstacle.h"

#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"

namespace OmbrelClient::Character {

namespace {

// The obstacles in the object and its active children, also while they are
// still waking with their parent (the active flags up to the object count).
std::vector<engine::Ref<engine::NavMeshObstacle>> ObstaclesIn(const engine::Ref<engine::GameObject>& go) {
  std::vector<engine::Ref<engine::NavMeshObstacle>> out;
  for (auto& o : go->GetComponentsInChildren<engine::NavMeshObstacle>(true)) {
    bool active = true;
    // Reads the flags from the obstacle up to go itself and stops there, so an inactive parent
    // above go does not count. An active obstacle under an inactive child of go is left out.
    for (const engine::Transform* t = o->transform(); t && active; t = t->parentRaw()) {
      active = t->gameObject()->activeSelf();
      if (t->gameObject() == go.raw()) break;
    }
    if (active) out.push_back(o);
  }
  return out;
}

}  // namespace

void NavgationMeshObstacle::Awake() {
  if (!isAutoCreate) return;
  CreateObstacle();
  EnableObstacle(true);
}

void NavgationMeshObstacle::OnDestroy() {
  // Has to come before the list is cleared, as EnableObstacle reaches the components only through
  // it.
  EnableObstacle(false);
  mobstacle = nullptr;
  obstacle_components.clear();
}

void NavgationMeshObstacle::CreateObstacle() {
  mobstacle = gameObjectRef();
  mobstacle->set_layer(engine::LayerMask::NameToLayer(kLayer));
  obstacle_components = ObstaclesIn(mobstacle);
}

void NavgationMeshObstacle::CreateObstacle(const engine::Ref<engine::Transform>& root, float radius) {
  engine::Ref<engine::Transform> child;
  for (int i = 0; i < transform()->childCount(); ++i) {
    auto c = transform()->GetChild(i);
    if (c && c->gameObject()->name() == kChildName) {
      child = c;
      break;
    }
  }
  if (child) {
    mobstacle = child->gameObjectRef();
    mobstacle->set_layer(engine::LayerMask::NameToLayer(kLayer));
    obstacle_components = ObstaclesIn(mobstacle);
  } else {
    auto go = engine::GameObject::Create(kChildName);
    go->set_layer(engine::LayerMask::NameToLayer(kLayer));
    engine::Transform* t = go->transform();
    t->SetParent(root.raw(), false);
    t->set_localPosition(engine::Vector3(0, 0, 0));
    t->set_localRotation(engine::Quaternion::identity);
    obstacle_components = {go->AddComponent<engine::NavMeshObstacle>()};
  }
  if (radius > 0) SetObstacleRadius(radius);
}

void NavgationMeshObstacle::EnableObstacle(bool enabled) {
  for (const auto& o : obstacle_components) {
    // An entry tests false once its component has been destroyed elsewhere, for instance together
    // with a child object.
    if (!o) continue;
    o->set_enabled(enabled);
    if (enabled) o->carving = true;
  }
}

void NavgationMeshObstacle::SetObstacleRadius(float radius) {
  for (const auto& o : obstacle_components)
    if (o) o->radius = radius;
}

void NavgationMeshObstacle::DestroyObstacle() {
  EnableObstacle(false);
  mobstacle = nullptr;
  obstacle_components.clear();
}

}  // namespace OmbrelClient::Character
