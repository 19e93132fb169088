#pragma once
// NewMono: a behaviour that caches its transform and finds children by name.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class pelkAnim;

class NewMono : public engine::Behaviour {
 public:
  // The object's transform; none when the object is gone. Fetched again when
  // the cached one is gone.
  engine::Ref<engine::Transform> trans();
  // The cached ease-in-out helper; added to the object when it has none.
  engine::Ref<::pelkAnim> pelkAnim();

  // The component T of the object; when there is none and addIfNull is set, a
  // new T is added and returned.
  template <class T>
  engine::Ref<T> getComponent(bool addIfNull);
  // The first T on the object or, one parent at a time, on its ancestors.
  template <class T>
  engine::Ref<T> getComponentInParent();

  // The object named exactly childName among the object and its active
  // descendants (self first, depth-first); the first match is cached for the
  // component's life. Throws NotFoundException when nothing matches.
  engine::Ref<engine::GameObject> getChild(const std::string& childName);

  // time × frameRate rounded up; frame ÷ frameRate.
  static int32_t time2Frame(float time, float frameRate);
  static float frame2Time(int32_t frame, float frameRate);

  engine::Ref<engine::Transform> _trans;
  engine::Ref<::pelkAnim> _pelkAnim;
  // Held weakly: the object itself may be among them, and a strong reference
  // from its own component would keep it forever. A cached child that is gone
  // still reads as null, as a destroyed one does.
  std::unordered_map<std::string, std::weak_ptr<engine::GameObject>> _cachedChildren;
};

template <class T>
engine::Ref<T> NewMono::getComponent(bool addIfNull) {
  engine::GameObject* go = gameObject();
  if (!go) return engine::Ref<T>();
  auto c = go->GetComponent<T>();
  if (!c && addIfNull) c = go->AddComponent<T>();
  return c;
}

template <class T>
engine::Ref<T> NewMono::getComponentInParent() {
  for (engine::Transform* t = transform(); t; t = t->parentRaw())
    if (auto c = t->gameObject()->GetComponent<T>()) return c;
  return engine::Ref<T>();
}
