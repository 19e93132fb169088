/*
 * Creates children under a parent and gives them a neutral local transform, whether cloned or new.
 * Both paths share one placement step, which overwrites any placement the template had.
 */
#include "engine/ui/UITools.h"

#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
void Place(const Ref<GameObject>& parent, const Ref<GameObject>& child) {
  Transform* t = child->transform();
  t->set_localPosition(Vector3(0, 0, 0));
  t->set_localRotation(Quaternion(0, 0, 0, 1));
  t->set_localScale(Vector3(1, 1, 1));
  // Without a parent the child keeps its own layer.
  if (parent) child->set_layer(parent->layer());
}
}  // namespace

Ref<GameObject> UITools::AddChild(const Ref<GameObject>& parent, const Ref<GameObject>& prefab) {
  if (!prefab) return Ref<GameObject>();
  auto go = Instantiate(prefab, parent ? parent->transform() : nullptr, false);
  if (go) Place(parent, go);
  return go;
}

Ref<GameObject> UITools::AddChild(const Ref<GameObject>& parent) {
  auto go = GameObject::Create();
  if (parent) go->transform()->SetParent(parent->transform(), false);
  Place(parent, go);
  return go;
}

}  // namespace engine
