/*
 * Fills a Registry with the classes that Lua scripts use to reach objects, components, game
 * objects, transforms, scene loading and the clock. Each chain names a type, links it to its base
 * and attaches accessors that forward to the native object. A property given one callable has a
 * getter alone; a second callable is its setter. The chains run base first: Object precedes
 * Component and GameObject, and Component precedes Transform.
 */
#include "engine/lua/EngineLuaTypes.h"

#include "engine/lua/Registry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Transform.h"

namespace engine::lua {

void RegisterEngineLuaTypes(Registry& r) {
  // The name setter sits on the root class, so a script that writes t.gameObject.name reaches it
  // through GameObject's base link.
  r.Class<Object>("OrvaneEngine.Object")
      .Property("name", [](Object& o) { return o.name(); }, [](Object& o, const std::string& v) { o.set_name(v); })
      .Method("GetInstanceID", &Object::GetInstanceID);
  r.Class<Component>("OrvaneEngine.Component")
      .Base<Object>()
      .Property("gameObject", [](Component& c) { return c.gameObjectRef(); })
      .Property("transform", [](Component& c) { return Ref<Transform>(c.transform()); })
      .Property("tag", [](Component& c) { return c.tag(); });
  // activeSelf has no setter: scripts change it through SetActive, and activeInHierarchy is
  // likewise read-only. Unlike Component, which only reads tag, this class can also write it.
  r.Class<GameObject>("OrvaneEngine.GameObject")
      .Base<Object>()
      .Property("transform", [](GameObject& g) { return g.transformRef(); })
      .Property("activeSelf", [](GameObject& g) { return g.activeSelf(); })
      .Property("activeInHierarchy", [](GameObject& g) { return g.activeInHierarchy(); })
      .Property("tag", [](GameObject& g) { return g.tag(); }, [](GameObject& g, const std::string& t) { g.set_tag(t); })
      .Property("layer", [](GameObject& g) { return g.layer(); }, [](GameObject& g, int32_t l) { g.set_layer(l); })
      .Method("SetActive", &GameObject::SetActive)
      // The component of a registered type name ("engine.UISprite"), or nil.
      .Method("GetComponent", [](GameObject& g, const std::string& type) { return g.GetComponent(type); })
      .StaticMethod("Find", [](const std::string& name) { return GameObject::Find(name); });
  // parent is read-only here, so a script reparents through SetParent, which takes a Ref and can
  // thereby tell a destroyed transform from nil.
  r.Class<Transform>("OrvaneEngine.Transform")
      .Base<Component>()
      .Property("position", &Transform::position, &Transform::set_position)
      .Property("localPosition", &Transform::localPosition, &Transform::set_localPosition)
      .Property("localScale", &Transform::localScale, &Transform::set_localScale)
      .Property("rotation", &Transform::rotation, &Transform::set_rotation)
      .Property("parent", [](Transform& t) { return t.parent(); })
      .Property("childCount", &Transform::childCount)
      .Method("GetChild", &Transform::GetChild)
      .Method("Find", [](Transform& t, const std::string& path) { return t.Find(path); })
      // A destroyed parent is refused as in native code; nil moves the object to the root.
      .Method("SetParent", [](Transform& t, const Ref<Transform>& p) { t.SetParent(p); });
  // The scene change takes effect at the end of the frame; false when no scene has the name.
  r.Class<SceneManager>("OrvaneEngine.SceneManagement.SceneManager")
      .StaticMethod("LoadScene", [](const std::string& name) { return SceneSystem::Require().RequestLoad(name); });
  // The getters call Time on each read, so a script sees the current values and not those at
  // registration.
  r.Class<Time>("OrvaneEngine.Time")
      .StaticProperty("time", [] { return Time::time(); })
      .StaticProperty("frameCount", [] { return Time::frameCount(); });
}

}  // namespace engine::lua
