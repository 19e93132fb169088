#pragma once
// The widget toolkit's object helpers. Main thread only.
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/scene/GameObject.h"

namespace engine {

class UITools {
 public:
  // A clone of the template as the last child of parent, at local position
  // zero, no rotation and unit scale, on the parent's layer; woken before the
  // call returns. Null when the template is null.
  static Ref<GameObject> AddChild(const Ref<GameObject>& parent, const Ref<GameObject>& prefab);
  // A new empty child of parent, placed and layered as above.
  static Ref<GameObject> AddChild(const Ref<GameObject>& parent);
  // The component T on the object at the path below go (inactive objects
  // too), or on go itself for an empty path; null when either is missing.
  template <class T>
  static Ref<T> FindInChild(const Ref<GameObject>& go, std::string_view path) {
    if (!go) return Ref<T>();
    if (path.empty()) return go->GetComponent<T>();
    auto t = go->transform()->Find(path);
    return t ? t->gameObject()->template GetComponent<T>() : Ref<T>();
  }
};

}  // namespace engine
