#pragma once
// Component: something attached to a scene object. Lifecycle callbacks are
// virtual; the scene layer calls them in the frame loop's phases.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Variant.h"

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
  GameObject* gameObject() const;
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
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnGUI() {}
  virtual void OnRenderObject() {}

  // True for behaviours (components with an enabled switch and per-frame callbacks).
  virtual bool isBehaviour() const { return false; }
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  uint64_t creationOrder() const { return seq_; }

 private:
  friend class GameObject;
  friend class SceneSystem;
  friend class ObjectCloner;
  friend class Behaviour;
  friend class Transform;
  // The owning object without the destroyed check (engine use); null once it is freed.
  GameObject* owner() const { return owner_.lock().get(); }
  std::weak_ptr<GameObject> owner_;
  uint64_t seq_ = 0;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledActive_ = false;   // OnEnable ran and OnDisable has not yet
  bool destroyQueued_ = false;
  int32_t updateSlot_ = -1;      // index in the scene system's behaviour list
  size_t startSlot_ = 0;         // index in the scene system's start list while waiting there
};

}  // namespace engine

// Component's template members are defined with GameObject.
#include "engine/scene/GameObject.h"
