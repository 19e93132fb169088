#include "engine/scene/Objects.h"

#include <unordered_map>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/TypeRegistry.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Transform.h"

namespace engine {

// Builds the clone of an object tree without waking it.
class ObjectCloner {
 public:
  std::shared_ptr<GameObject> Clone(const GameObject& original) {
    auto root = CloneTree(original);
    for (auto& [orig, clone] : pendingFields_) CopyFields(*orig, *clone);
    return root;
  }

  static void Place(const std::shared_ptr<GameObject>& go, Transform* parent) {
    auto& sys = SceneSystem::Require();
    if (!parent) {
      go->SetSceneRecursive(&sys.activeScene());
      sys.activeScene().roots_.push_back(go);
      return;
    }
    go->transform_->parent_ = std::static_pointer_cast<Transform>(parent->shared_from_this());
    parent->children_.push_back(go);
    go->SetSceneRecursive(parent->gameObject()->scene());
  }

  // Checked before anything is made, so that a refused clone leaves nothing behind.
  static void RequireOpenParent(const Transform& parent) {
    parent.RequireAlive();
    if (GameObject* pgo = parent.owner()) pgo->RequireOpen("take a new child");
  }

  static void Wake(const std::shared_ptr<GameObject>& go) {
    go->Refresh();
  }

 private:
  std::shared_ptr<GameObject> CloneTree(const GameObject& original) {
    if (original.IsDestroyed()) throw MissingReferenceException("The object to instantiate has been destroyed.");
    auto go = GameObject::Make(original.name());
    go->tag_ = original.tag_;
    go->layer_ = original.layer_;
    go->activeSelf_ = original.activeSelf_;
    const Transform& ot = *original.transform_;
    go->transform_->localPosition_ = ot.localPosition_;
    go->transform_->localRotation_ = ot.localRotation_;
    go->transform_->localScale_ = ot.localScale_;
    map_[&original] = go;
    map_[&ot] = go->transform_;
    auto& sys = SceneSystem::Require();
    for (auto& c : original.components_) {
      if (c.get() == &ot || c->IsDestroyed()) continue;
      const Component& component = *c;
      const TypeInfo* type = TypeRegistry::Find(typeid(component));
      if (!type || !type->factory)
        throw ArgumentException("cannot instantiate '" + original.name() + "': its component " +
                                FullTypeName(typeid(component)) + " is not a registered type");
      auto clone = std::dynamic_pointer_cast<Component>(type->factory());
      clone->owner_ = go;
      clone->seq_ = sys.NextSequence();
      clone->passes_ = static_cast<uint8_t>(type->traits & Component::kAllPasses);
      if (c->isBehaviour()) static_cast<Behaviour&>(*clone).enabled_ = static_cast<Behaviour&>(*c).enabled();
      go->components_.push_back(clone);
      map_[c.get()] = clone;
      pendingFields_.emplace_back(c.get(), clone.get());
    }
    for (auto& child : ot.children_) {
      if (child->IsDestroyed()) continue;
      auto cc = CloneTree(*child);
      cc->transform_->parent_ = go->transform_;
      go->transform_->children_.push_back(cc);
    }
    return go;
  }

  Variant Remap(const Variant& v) const {
    switch (v.kind()) {
      case Variant::Kind::Object: {
        auto it = map_.find(v.objectRef()->raw());
        return it == map_.end() ? v : Variant(Ref<Object>(it->second));
      }
      case Variant::Kind::Array: {
        VariantArray a;
        for (auto& x : v.array()) a.push_back(Remap(x));
        return Variant(std::move(a));
      }
      case Variant::Kind::Map: {
        VariantMap m;
        for (auto& [k, x] : v.map()) m.emplace_back(k, Remap(x));
        return Variant(std::move(m));
      }
      default:
        return v;
    }
  }

  void CopyFields(const Component& orig, Component& clone) {
    const TypeInfo* type = TypeRegistry::Find(typeid(orig));
    for (auto* f : type->AllFields()) {
      if (!f->get || !f->set) continue;
      f->set(type->FieldTarget(f, clone), Remap(f->get(type->FieldTarget(f, const_cast<Component&>(orig)))));
    }
  }

  std::unordered_map<const Object*, std::shared_ptr<Object>> map_;
  std::vector<std::pair<const Component*, Component*>> pendingFields_;
};

namespace {
Ref<GameObject> DoInstantiate(const Ref<GameObject>& original, Transform* parent, bool worldPositionStays,
                              const Vector3* position, const Quaternion* rotation) {
  if (!original.raw()) throw ArgumentException("The Object you want to instantiate is null.");
  if (parent) ObjectCloner::RequireOpenParent(*parent);
  ObjectCloner cloner;
  auto clone = cloner.Clone(*original);
  clone->set_name(original->name() + "(Clone)");
  Vector3 wp = original->transform()->position();
  Quaternion wr = original->transform()->rotation();
  ObjectCloner::Place(clone, parent);
  if (position) {
    clone->transform()->set_position(*position);
    clone->transform()->set_rotation(*rotation);
  } else if (parent && worldPositionStays) {
    clone->transform()->set_position(wp);
    clone->transform()->set_rotation(wr);
  }
  ObjectCloner::Wake(clone);
  return Ref<GameObject>(clone);
}
}  // namespace

Ref<GameObject> Instantiate(const Ref<GameObject>& original, Transform* parent, bool worldPositionStays) {
  return DoInstantiate(original, parent, worldPositionStays, nullptr, nullptr);
}

Ref<GameObject> Instantiate(const Ref<GameObject>& original, Vector3 position, Quaternion rotation,
                            Transform* parent) {
  return DoInstantiate(original, parent, false, &position, &rotation);
}

void Destroy(const Ref<Object>& obj, float delay) {
  if (!obj) return;
  if (auto* sys = SceneSystem::Current()) sys->Destroy(obj, delay);
  else ObjectAccess::MarkDestroyed(*obj.raw());
}

void DestroyImmediate(const Ref<Object>& obj) {
  if (!obj) return;
  if (auto* sys = SceneSystem::Current()) sys->DestroyImmediate(*obj.raw());
  else ObjectAccess::MarkDestroyed(*obj.raw());
}

void DontDestroyOnLoad(const Ref<Object>& obj) {
  if (!obj) return;
  GameObject* go = dynamic_cast<GameObject*>(obj.raw());
  if (!go)
    if (auto* c = dynamic_cast<Component*>(obj.raw())) go = c->gameObject();
  if (go) SceneSystem::Require().DontDestroyOnLoad(*go);
}

std::vector<Ref<Component>> AllActiveComponents() {
  std::vector<Ref<Component>> out;
  auto* sys = SceneSystem::Current();
  if (!sys) return out;
  for (Scene* s : sys->loadedScenes())
    for (auto& root : s->roots())
      for (auto& c : root->GetComponentsInChildren<Component>(false))
        if (!c->isBehaviour() || c->awoken()) out.push_back(c);
  return out;
}

}  // namespace engine
