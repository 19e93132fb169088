#pragma once
// NewMono: a behaviour that caches its transform and the components of its
// object, finds children by name and draws a debug text at its screen position.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/base/Variant.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class pelkAnim;
namespace engine {
class AudioSource;
class Animation;
class Animator;
class Rigidbody;
class Renderer;
}  // namespace engine

class NewMono : public engine::Behaviour {
 public:
  // The object's transform; none when the object is gone. Fetched again when
  // the cached one is gone.
  engine::Ref<engine::Transform> trans();
  // The cached component of each kind; when the cache is empty or its
  // component is gone, the object's one, added when it has none.
  engine::Ref<engine::AudioSource> audioSource();
  engine::Ref<engine::Animation> anim();
  engine::Ref<engine::Animator> mator();
  engine::Ref<engine::Rigidbody> rb();
  engine::Ref<::pelkAnim> pelkAnim();
  engine::Ref<engine::Renderer> rd();

  // Draws the text of `log` in a width x height text area centred on the
  // object's screen position under the main camera; nothing without a main
  // camera.
  void guiLog(int32_t width, int32_t height, const engine::Variant& log);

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
  engine::Ref<engine::AudioSource> _as;
  engine::Ref<engine::Animation> _anim;
  engine::Ref<engine::Animator> _mator;
  engine::Ref<engine::Rigidbody> _rb;
  engine::Ref<::pelkAnim> _pelkAnim;
  engine::Ref<engine::Renderer> _rd;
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
