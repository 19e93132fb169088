#pragma once
// Component: something attached to a scene object. Lifecycle callbacks are
// virtual; the scene system calls them on the main thread in the frame loop's
// phases, catching and logging what they throw. A per-frame callback is
// called only for classes that override it (see ClassTraits).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Variant.h"
#include "engine/base/WeakLink.h"

namespace engine {

class GameObject;
class Transform;
class SceneSystem;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class Component : public Object {
 public:
  Component();
  ~Component() override;

  // The owning object and its transform; null once the component or its object
  // is destroyed (client code tests for a gone object this way). The tag and
  // message members below throw MissingReferenceException on a destroyed component.
  GameObject* gameObject() const { return IsDestroyed() ? nullptr : owner_.get(); }
  Ref<GameObject> gameObjectRef() const;
  std::shared_ptr<GameObject> gameObjectShared() const;
  Transform* transform() const;

  const std::string& name() const override;
  void set_name(std::string value) override;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  Ref<T> GetComponentInParent() const;
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;

  // Named messages to the owning object's components (see GameObject).
  void SendMessage(std::string_view method, SendMessageOptions opt = SendMessageOptions::DontRequireReceiver) const;
  void SendMessage(std::string_view method, const Variant& arg,
                   SendMessageOptions opt = SendMessageOptions::DontRequireReceiver) const;
  void BroadcastMessage(std::string_view method, SendMessageOptions opt = SendMessageOptions::DontRequireReceiver) const;
  void BroadcastMessage(std::string_view method, const Variant& arg,
                        SendMessageOptions opt = SendMessageOptions::DontRequireReceiver) const;

  // Lifecycle callbacks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  virtual void OnGUI() {}

  // True for behaviours (components with an enabled switch and per-frame callbacks).
  virtual bool isBehaviour() const { return false; }
  // Awake ran and the component is not destroyed.
  bool awoken() const;
  bool started() const { return started_; }
  uint64_t creationOrder() const { return seq_; }

  // The per-frame passes a class declares a callback for: each pass visits only
  // the components whose class overrides its callback. Found at compile time
  // (AddComponent<T> and the type registry); a class whose callback cannot be
  // seen from here counts as overriding it.
  enum Pass : uint8_t { kFixedUpdatePass = 1, kUpdatePass = 2, kLateUpdatePass = 4, kGUIPass = 8, kAllPasses = 15 };
  template <class T>
  static constexpr uint32_t ClassTraits() {
    // &T::Update names Component's own member unless T or a base between overrides it.
    using Own = void (Component::*)();
    uint32_t passes = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Own>; }) passes |= kFixedUpdatePass;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Own>; }) passes |= kUpdatePass;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Own>; }) passes |= kLateUpdatePass;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnGUI), Own>; }) passes |= kGUIPass;
    return passes;
  }

 private:
  friend class GameObject;
  friend class SceneSystem;
  friend class ObjectCloner;
  friend class Behaviour;
  friend class Transform;
  // The owning object without the destroyed check (engine use); null once it is freed.
  GameObject* owner() const { return owner_.get(); }
  // The lifecycle state is the object's (Object::lifecycle); besides it a
  // component records that Start ran, that a destruction is queued, the
  // passes it takes part in and, for a behaviour, its enabled switch. These
  // come first and small so that they fill the end of Object and a subclass's
  // own fields begin early: a pass reads the vtable pointer and those fields,
  // and a smaller object spreads the components of a frame over fewer cache lines.
  bool started_ : 1 = false;
  bool destroyQueued_ : 1 = false;
  bool enabled_ = true;  // Behaviour's switch (see Behaviour::enabled)
  uint8_t passes_ = kAllPasses;
  WeakLink<GameObject> owner_;  // the owning object
  uint64_t seq_ = 0;
  uint32_t startSlot_ = 0;  // index in the scene system's start list while waiting there
};

}  // namespace engine

// Component's template members are defined with GameObject.
#include "engine/scene/GameObject.h"
