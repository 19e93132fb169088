#pragma once
// GameObject: a scene object with a transform, components and children.
// Objects live in a scene (woken, updated, found) or stand alone as templates
// loaded from files (never woken; cloned by Instantiate). Main thread only.
// Activation and destruction go through the scene system's one propagation
// function; members of a destroyed object throw MissingReferenceException, and
// one being destroyed takes no new component, child or parent. A destroyed
// object lets go of its components and children (outside Refs keep memory).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/PoolAllocator.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform;
class Scene;

class GameObject : public Object {
 public:
  // Use Create or Instantiate; the constructor is public for the allocation helpers only.
  explicit GameObject(std::string name);
  ~GameObject() override;

  // A new active object at the root of the active scene.
  static Ref<GameObject> Create(std::string name = "New Game Object");
  // A new object outside any scene (a template); never woken.
  static Ref<GameObject> CreateTemplate(std::string name);

  // Members below throw MissingReferenceException once the object is destroyed.
  Transform* transform() const {
    RequireAlive();
    return transform_.get();
  }
  Ref<Transform> transformRef() const;

  bool activeSelf() const {
    RequireAlive();
    return activeSelf_;
  }
  bool activeInHierarchy() const {
    RequireAlive();
    return lifecycle() == Lifecycle::Enabled;
  }
  void SetActive(bool value);

  const std::string& tag() const {
    RequireAlive();
    return tag_;
  }
  void set_tag(std::string_view tag);  // unknown tags throw ArgumentException
  bool CompareTag(std::string_view tag) const { return this->tag() == tag; }
  int32_t layer() const {
    RequireAlive();
    return layer_;
  }
  void set_layer(int32_t layer);

  // The scene the object belongs to; null for templates.
  Scene* scene() const;
  bool isTemplate() const;

  // Components. AddComponent on an active object wakes the component inside the call.
  template <class T>
  Ref<T> AddComponent();
  Ref<Component> AddComponent(const TypeInfo& type);
  // By registered full or short class name; null with an error entry when unknown.
  Ref<Component> AddComponent(std::string_view typeName);
  template <class T>
  Ref<T> GetComponent() const;
  Ref<Component> GetComponent(std::string_view typeName) const;
  template <class T>
  std::vector<Ref<T>> GetComponents() const;
  // Self first, then descendants depth-first; inactive objects only when asked.
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  Ref<T> GetComponentInParent() const;
  const std::vector<std::shared_ptr<Component>>& components() const {
    RequireAlive();
    return components_;
  }

  // Named messages: every component of this object whose class answers the
  // name is called; no receiver is not an error unless asked for.
  void SendMessage(std::string_view method, SendMessageOptions opt = SendMessageOptions::DontRequireReceiver);
  void SendMessage(std::string_view method, const Variant& arg,
                   SendMessageOptions opt = SendMessageOptions::DontRequireReceiver);
  // The same for this object and every active descendant.
  void BroadcastMessage(std::string_view method, SendMessageOptions opt = SendMessageOptions::DontRequireReceiver);
  void BroadcastMessage(std::string_view method, const Variant& arg,
                        SendMessageOptions opt = SendMessageOptions::DontRequireReceiver);
  void SendMessageUpwards(std::string_view method, const Variant* arg = nullptr,
                          SendMessageOptions opt = SendMessageOptions::DontRequireReceiver);
  // SendMessage for senders of many messages a frame (the physics step): id is
  // TypeRegistry::MessageId(method), looked up once by the caller.
  void SendMessage(uint32_t id, std::string_view method, const Variant& arg);

  // Searches over the loaded scenes; active objects only.
  // A name with "/" is a path from a root object.
  static Ref<GameObject> Find(std::string_view name);
  static Ref<GameObject> FindWithTag(std::string_view tag);
  static Ref<GameObject> FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
  static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class Transform;
  friend class SceneSystem;
  friend class ObjectCloner;
  friend class SceneManager;
  static std::shared_ptr<GameObject> Make(std::string name);
  // Throws MissingReferenceException when the object is destroyed or being
  // destroyed: such an object takes no new component, child or parent.
  void RequireOpen(const char* what) const;
  // passes: the per-frame passes of the component's class (Component::ClassTraits).
  Ref<Component> Attach(std::shared_ptr<Component> c, uint32_t passes);
  // Brings the object's tree to the activation its flags and its parent call for.
  void Refresh();
  void DetachFromParent();
  void RemoveComponent(Component& c);
  void SetSceneRecursive(Scene* scene);
  void SendTo(std::string_view method, const Variant* arg, bool& received);
  void SendTo(uint32_t id, std::string_view method, const Variant* arg, bool& received);
  void Broadcast(std::string_view method, const Variant* arg, bool& received);

  std::shared_ptr<Transform> transform_;
  std::vector<std::shared_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  int32_t layer_ = 0;
  // The lifecycle state is the object's (Object::lifecycle): Enabled while
  // active in its scene's hierarchy; Created until it first is.
  bool activeSelf_ = true;
  bool destroyQueued_ = false;
  Scene* scene_ = nullptr;  // roots and children alike; null for templates
};

template <class T>
Ref<T> GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
  // Pooled, so that a class's components lie side by side for the per-frame walk.
  return Attach(MakePooled<T>(), Component::ClassTraits<T>()).template As<T>();
}

template <class T>
Ref<T> GameObject::GetComponent() const {
  RequireAlive();
  for (auto& c : components_)
    if (!c->IsDestroyed())
      if (auto p = std::dynamic_pointer_cast<T>(c)) return Ref<T>(std::move(p));
  return Ref<T>();
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponents() const {
  RequireAlive();
  std::vector<Ref<T>> out;
  for (auto& c : components_)
    if (!c->IsDestroyed())
      if (auto p = std::dynamic_pointer_cast<T>(c)) out.emplace_back(std::move(p));
  return out;
}

}  // namespace engine

#include "engine/scene/Transform.h"
#include "engine/scene/SceneTemplates.h"
