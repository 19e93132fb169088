#include "engine/scene/Objects.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/TypeRegistry.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Transform.h"

namespace engine {

// Builds the clone of an object tree without waking it. One pass makes the
// objects, transforms and components; a second copies the components' fields,
// with references into the original tree pointed at the clone's objects. The
// original -> clone table is a flat list sorted once between the passes. Each
// component type's registry entry and field list are looked up once and kept
// by the scene system between clones, until a registration changes them.
class ObjectCloner {
 public:
  std::shared_ptr<GameObject> Clone(const GameObject& original) {
    size_t objects = 0, components = 0;
    Count(original, objects, components);
    map_.reserve(2 * objects + components);
    pendingFields_.reserve(components);
    auto root = CloneTree(original);
    for (const Pending& p : pendingFields_) CopyFields(p);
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
    go->transform_->Changed();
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
  // A registered type with its copyable fields, each with the registry entry
  // that declares it (whose cast gives the field's object).
  struct Field {
    const FieldDescriptor* descriptor;
    const TypeInfo* owner;
    // The declaring class's address from the object's, once known: fixed
    // for objects of one most-derived type.
    mutable std::optional<std::ptrdiff_t> offset;
  };
  struct Kind {
    const TypeInfo* info = nullptr;
    std::vector<Field> fields;
    // The field lists the fields came from, class and bases: a list that grew
    // since (a registration still adding fields) makes the kind stale.
    std::vector<std::pair<const TypeInfo*, std::pair<const FieldDescriptor*, size_t>>> sources;
    bool Current() const {
      const TypeInfo* t = info;
      for (const auto& [from, list] : sources) {
        if (t != from || t->fields.data() != list.first || t->fields.size() != list.second) return false;
        t = t->base;
      }
      return t == nullptr;
    }
  };
  // By the address of the class's type_info (one per class within a binary;
  // a second one would only make a second, equal kind).
  using KindMap = std::unordered_map<const std::type_info*, std::unique_ptr<Kind>>;
  struct KindCache {
    uint32_t generation = 0;
    KindMap kinds;
  };
  // A registration makes a new cache; a clone under way keeps the one it uses.
  static std::shared_ptr<KindCache> Kinds() {
    auto& slot = SceneSystem::Require().cloneCache();
    auto cache = std::static_pointer_cast<KindCache>(slot);
    const uint32_t generation = TypeRegistry::Generation();
    if (!cache || cache->generation != generation) {
      cache = std::make_shared<KindCache>();
      cache->generation = generation;
      slot = cache;
    }
    return cache;
  }
  struct Pending {
    const Component* orig;
    Component* clone;
    const Kind* kind;
  };

  static void Count(const GameObject& go, size_t& objects, size_t& components) {
    ++objects;
    components += go.components_.size();
    for (auto& child : go.transform_->children_) Count(*child, objects, components);
  }

  const Kind& KindOf(const Component& component) {
    const std::type_info& type = typeid(component);
    if (!kinds_) kinds_ = Kinds();
    auto& k = kinds_->kinds[&type];
    if (k && k->Current()) return *k;
    if (k) retired_.push_back(std::move(k));  // clones pending in this call may point at it
    k = MakeKind(type);
    return *k;
  }

  static std::unique_ptr<Kind> MakeKind(const std::type_info& type) {
    auto k = std::make_unique<Kind>();
    k->info = TypeRegistry::Find(std::type_index(type));
    for (const TypeInfo* t = k->info; t; t = t->base) k->sources.push_back({t, {t->fields.data(), t->fields.size()}});
    if (k->info)
      for (const FieldDescriptor* f : k->info->AllFields()) {
        if (!f->get || !f->set) continue;
        const TypeInfo* owner = k->info;
        for (const TypeInfo* t = k->info; t; t = t->base)
          if (std::any_of(t->fields.begin(), t->fields.end(), [f](const FieldDescriptor& own) { return &own == f; })) {
            owner = t;
            break;
          }
        k->fields.push_back({f, owner, std::nullopt});
      }
    return k;
  }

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
    go->transform_->Changed();
    map_.emplace_back(&original, go.get());
    map_.emplace_back(&ot, go->transform_.get());
    auto& sys = SceneSystem::Require();
    go->components_.reserve(original.components_.size());
    for (auto& c : original.components_) {
      if (c.get() == &ot || c->IsDestroyed()) continue;
      const Component& component = *c;
      const Kind& kind = KindOf(component);
      const TypeInfo* type = kind.info;
      if (!type || !type->factory)
        throw ArgumentException("cannot instantiate '" + original.name() + "': its component " +
                                FullTypeName(typeid(component)) + " is not a registered type");
      // The factory makes the original's own type, a component.
      auto clone = std::static_pointer_cast<Component>(type->factory());
      clone->owner_ = go;
      clone->seq_ = sys.NextSequence();
      clone->passes_ = static_cast<uint8_t>(type->traits & Component::kAllPasses);
      if (c->isBehaviour()) static_cast<Behaviour&>(*clone).enabled_ = static_cast<Behaviour&>(*c).enabled();
      go->components_.push_back(clone);
      map_.emplace_back(c.get(), clone.get());
      pendingFields_.push_back({c.get(), clone.get(), &kind});
    }
    go->transform_->children_.reserve(ot.children_.size());
    for (auto& child : ot.children_) {
      if (child->IsDestroyed()) continue;
      auto cc = CloneTree(*child);
      cc->transform_->parent_ = go->transform_;
      cc->transform_->Changed();
      go->transform_->children_.push_back(cc);
    }
    return go;
  }

  Variant Remap(const Variant& v) {
    switch (v.kind()) {
      case Variant::Kind::Object: {
        if (!sorted_) {
          std::sort(map_.begin(), map_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
          sorted_ = true;
        }
        const Object* from = v.objectRef()->raw();
        auto it = std::lower_bound(map_.begin(), map_.end(), from,
                                   [](const auto& entry, const Object* key) { return entry.first < key; });
        return it == map_.end() || it->first != from ? v : Variant(Ref<Object>(it->second));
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

  static void* Target(const Field& f, Object& obj) {
    if (!f.owner->cast) return &obj;
    char* base = reinterpret_cast<char*>(&obj);
    if (!f.offset) {
      void* p = f.owner->cast(&obj);
      if (!p) return nullptr;
      f.offset = static_cast<char*>(p) - base;
    }
    return base + *f.offset;
  }

  void CopyFields(const Pending& p) {
    auto& orig = const_cast<Component&>(*p.orig);
    for (const Field& f : p.kind->fields) {
      void* from = Target(f, orig);
      void* to = Target(f, *p.clone);
      Variant v = f.descriptor->get(from);
      const auto kind = v.kind();
      if (kind == Variant::Kind::Object || kind == Variant::Kind::Array || kind == Variant::Kind::Map) v = Remap(v);
      f.descriptor->set(to, v);
    }
  }

  // Original -> clone, for the objects, transforms and components of the tree.
  // Sorted at the first reference met.
  std::vector<std::pair<const Object*, Object*>> map_;
  bool sorted_ = false;
  std::vector<Pending> pendingFields_;
  std::shared_ptr<KindCache> kinds_;  // the scene system's, from the first component on
  std::vector<std::unique_ptr<Kind>> retired_;
};

namespace {
Ref<GameObject> DoInstantiate(const Ref<GameObject>& original, Transform* parent, bool worldPositionStays,
                              const Vector3* position, const Quaternion* rotation) {
  if (!original.raw()) throw ArgumentException("The Object you want to instantiate is null.");
  if (parent) ObjectCloner::RequireOpenParent(*parent);
  ObjectCloner cloner;
  auto clone = cloner.Clone(*original);
  clone->set_name(original->name() + "(Clone)");
  // The original's world pose only when the clone keeps it (placing the clone moves nothing of the original).
  ObjectCloner::Place(clone, parent);
  if (position) {
    clone->transform()->set_position(*position);
    clone->transform()->set_rotation(*rotation);
  } else if (parent && worldPositionStays) {
    const Transform& ot = *original->transform();
    clone->transform()->set_position(ot.position());
    clone->transform()->set_rotation(ot.rotation());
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
