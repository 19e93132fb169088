/*
 * Answers a component's questions about its object through a weak link, so the link does not keep
 * the object in memory. On a destroyed component the object and transform lookups give null, while
 * the tag and message calls stop at RequireAlive. The name calls make neither check and work for
 * as long as the owner can still be locked.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Transform.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

bool Component::awoken() const {
  const Lifecycle s = lifecycle();
  // Disabled counts because Awake has run by then; without it, Behaviour::set_enabled would return
  // early and could not switch a disabled behaviour back on.
  return s == Lifecycle::Awake || s == Lifecycle::Enabled || s == Lifecycle::Disabled;
}

Ref<GameObject> Component::gameObjectRef() const { return Ref<GameObject>(gameObjectShared()); }

std::shared_ptr<GameObject> Component::gameObjectShared() const {
  return IsDestroyed() ? nullptr : owner_.lock();
}

Transform* Component::transform() const {
  GameObject* go = gameObject();
  return go ? go->transform() : nullptr;
}

// A component shares its object's name.
const std::string& Component::name() const {
  static const std::string empty;
  auto go = owner_.lock();
  return go ? go->name() : empty;
}

void Component::set_name(std::string value) {
  if (auto go = owner_.lock()) go->set_name(std::move(value));
}

const std::string& Component::tag() const {
  RequireAlive();
  static const std::string untagged = "Untagged";
  auto go = owner_.lock();
  return go ? go->tag() : untagged;
}

bool Component::CompareTag(std::string_view t) const { return tag() == t; }

void Component::SendMessage(std::string_view method, SendMessageOptions opt) const {
  RequireAlive();
  // The locked pointer keeps the object's memory until the handlers return, even if one of them
  // destroys it.
  if (auto go = owner_.lock()) go->SendMessage(method, opt);
}
void Component::SendMessage(std::string_view method, const Variant& arg, SendMessageOptions opt) const {
  RequireAlive();
  if (auto go = owner_.lock()) go->SendMessage(method, arg, opt);
}
void Component::BroadcastMessage(std::string_view method, SendMessageOptions opt) const {
  RequireAlive();
  if (auto go = owner_.lock()) go->BroadcastMessage(method, opt);
}
void Component::BroadcastMessage(std::string_view method, const Variant& arg, SendMessageOptions opt) const {
  RequireAlive();
  if (auto go = owner_.lock()) go->BroadcastMessage(method, arg, opt);
}

}  // namespace engine
