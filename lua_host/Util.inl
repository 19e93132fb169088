#pragma once
// Template members of Util (included by Util.h).
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"

namespace OmbrelScript {

template <class T>
engine::Ref<T> Util::Get(const engine::Ref<engine::Transform>& go, const std::string& subnode) {
  if (!go) return engine::Ref<T>();
  auto child = go->Find(subnode);
  if (!child) return engine::Ref<T>();
  return child->template GetComponent<T>();
}

template <class T>
engine::Ref<T> Util::Get(const engine::Ref<engine::GameObject>& go, const std::string& subnode) {
  if (!go) return engine::Ref<T>();
  return Get<T>(go->transformRef(), subnode);
}

template <class T>
engine::Ref<T> Util::Get(const engine::Ref<engine::Component>& go, const std::string& subnode) {
  if (!go) return engine::Ref<T>();
  return Get<T>(engine::Ref<engine::Transform>(go->transform()), subnode);
}

template <class T>
engine::Ref<T> Util::Add(const engine::Ref<engine::GameObject>& go) {
  if (!go) return engine::Ref<T>();
  for (auto& c : go->template GetComponents<T>()) engine::Destroy(c);
  return go->template AddComponent<T>();
}

template <class T>
engine::Ref<T> Util::Add(const engine::Ref<engine::Transform>& go) {
  if (!go) return engine::Ref<T>();
  return Add<T>(go->gameObjectRef());
}

}  // namespace OmbrelScript
