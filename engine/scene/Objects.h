#pragma once
// Object operations of the runtime: instantiate, destroy, keep across scene
// loads, find by type.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Transform;

// Clones an object tree (a scene object or a template): names, tags, layers,
// active flags, transforms, and components with their registered fields, where
// references into the cloned tree point at the clone. The clone's root is named
// "<name>(Clone)", placed under `parent` (or at the scene root) and woken
// before the call returns.
Ref<GameObject> Instantiate(const Ref<GameObject>& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
Ref<GameObject> Instantiate(const Ref<GameObject>& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
// Cloning a component clones its whole object and gives the clone's component.
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
Ref<T> Instantiate(const Ref<T>& original, Transform* parent = nullptr) {
  if (!original) return Ref<T>();
  auto go = original->gameObjectRef();
  int index = 0;
  for (auto& c : go->components()) {
    if (c.get() == original.raw()) break;
    ++index;
  }
  auto clone = Instantiate(go, parent);
  if (!clone) return Ref<T>();
  auto& comps = clone->components();
  return static_cast<size_t>(index) < comps.size() ? Ref<T>(std::dynamic_pointer_cast<T>(comps[index])) : Ref<T>();
}

// Destruction in the frame's destruction phase, or after `delay` scaled seconds.
void Destroy(const Ref<Object>& obj, float delay = 0.0f);
template <class T>
void Destroy(const Ref<T>& obj, float delay = 0.0f) {
  Destroy(Ref<Object>(obj), delay);
}
void DestroyImmediate(const Ref<Object>& obj);
template <class T>
void DestroyImmediate(const Ref<T>& obj) {
  DestroyImmediate(Ref<Object>(obj));
}
void DontDestroyOnLoad(const Ref<Object>& obj);
template <class T>
void DontDestroyOnLoad(const Ref<T>& obj) {
  DontDestroyOnLoad(Ref<Object>(obj));
}

// Active objects' components of type T over the loaded scenes.
std::vector<Ref<Component>> AllActiveComponents();
template <class T>
Ref<T> FindObjectOfType() {
  for (auto& c : AllActiveComponents())
    if (auto p = c.As<T>()) return p;
  return Ref<T>();
}
template <class T>
std::vector<Ref<T>> FindObjectsOfType() {
  std::vector<Ref<T>> out;
  for (auto& c : AllActiveComponents())
    if (auto p = c.As<T>()) out.push_back(p);
  return out;
}

}  // namespace engine
