// Template members of GameObject and Component that need Transform complete.
// Included at the end of GameObject.h and Transform.h; emitted once, after
// Transform is defined, whichever header comes first.
#if defined(ENGINE_SCENE_TRANSFORM_COMPLETE) && !defined(ENGINE_SCENE_TEMPLATES_DONE)
#define ENGINE_SCENE_TEMPLATES_DONE

namespace engine {

// Searches depth-first: the object's own component wins, then each child's whole subtree in
// sibling order, and the first match ends the search. An object that is not enabled gives null at
// once, so nothing below it is looked at either, unless includeInactive is set or the object is a
// template.
template <class T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && lifecycle() != Lifecycle::Enabled && !isTemplate()) return Ref<T>();
  if (auto c = GetComponent<T>()) return c;
  for (auto& child : transform_->children_) {
    if (child->IsDestroyed()) continue;
    if (!includeInactive && !child->activeInHierarchy() && !child->isTemplate()) continue;
    if (auto c = child->GetComponentInChildren<T>(includeInactive)) return c;
  }
  return Ref<T>();
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<Ref<T>> out;
  if (!includeInactive && lifecycle() != Lifecycle::Enabled && !isTemplate()) return out;
  for (auto& c : GetComponents<T>()) out.push_back(c);
  for (auto& child : transform_->children_) {
    if (child->IsDestroyed()) continue;
    // No activity test is needed before this call: a child that is not enabled returns an empty
    // list from its own first check.
    for (auto& c : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
  }
  return out;
}

template <class T>
Ref<T> GameObject::GetComponentInParent() const {
  for (const Transform* t = transform_.get(); t; t = t->parentRaw()) {
    auto* go = t->gameObject();
    // The climb starts at this object itself, and an inactive object on the way is passed over
    // without ending it.
    if (!go->activeInHierarchy() && !go->isTemplate()) continue;
    if (auto c = go->GetComponent<T>()) return c;
  }
  return Ref<T>();
}

template <class T>
Ref<T> Component::GetComponent() const {
  // Null once the component is destroyed; the lookup then gives an empty Ref.
  auto* go = gameObject();
  return go ? go->GetComponent<T>() : Ref<T>();
}
template <class T>
Ref<T> Component::GetComponentInParent() const {
  auto* go = gameObject();
  return go ? go->GetComponentInParent<T>() : Ref<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
  auto* go = gameObject();
  return go ? go->GetComponentInChildren<T>(includeInactive) : Ref<T>();
}

}  // namespace engine
#endif
