/*
 * Builds scene objects, gives them components, delivers named messages and searches the loaded
 * scenes. Make creates the object together with its transform; Create then hands it to the scene
 * system as a root, while CreateTemplate leaves it with a null scene. Changes to activation or
 * components are stored first and then handed to SceneSystem::Propagate, which objects without a
 * scene never reach. A message copies its receivers out of the component list before calling them,
 * because handlers may change that list. The static searches go through scenes and roots in order,
 * depth first, and cut off inactive subtrees.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/base/CallGuarded.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}
GameObject::~GameObject() = default;

// Returns an object that is in no scene and in no root list; scene_ is still null, so it counts as
// a template until a caller such as Create adds it as a root.
std::shared_ptr<GameObject> GameObject::Make(std::string name) {
  // Pooled, so that objects made together lie together. Their reference
  // counts stay in front of them (unlike components, which passes walk):
  // owner and parent links take and drop references all the time, and a
  // destruction then finds counts and object in one place.
  auto go = std::allocate_shared<GameObject>(PoolAllocator<GameObject>(), std::move(name));
  go->transform_ = std::allocate_shared<Transform>(PoolAllocator<Transform>());
  // The back link is set here and not in the constructor, since no shared_ptr to the object exists
  // while it is being constructed.
  go->transform_->owner_ = go;
  // Takes its number from the same sequence as the components added by Attach; with no current
  // system the transform keeps its initial seq_.
  if (auto* sys = SceneSystem::Current()) go->transform_->seq_ = sys->NextSequence();
  // The transform is also the first entry of the component list, so lookups and messages reach it
  // through the same loops as other components.
  go->components_.push_back(go->transform_);
  return go;
}

Ref<GameObject> GameObject::Create(std::string name) {
  auto& sys = SceneSystem::Require();
  auto go = Make(std::move(name));
  sys.AddRoot(go);
  return Ref<GameObject>(go);
}

Ref<GameObject> GameObject::CreateTemplate(std::string name) { return Ref<GameObject>(Make(std::move(name))); }

Ref<Transform> GameObject::transformRef() const {
  RequireAlive();
  return Ref<Transform>(transform_);
}

Scene* GameObject::scene() const {
  RequireAlive();
  return scene_;
}
// The null scene_ is the one mark of a template; Refresh, Attach and the message functions test
// the same pointer.
bool GameObject::isTemplate() const {
  RequireAlive();
  return scene_ == nullptr;
}

void GameObject::set_tag(std::string_view tag) {
  RequireAlive();
  // Checked before the assignment, so a refused tag leaves the old one in place.
  if (!TagManager::IsTag(tag)) throw ArgumentException("Tag: " + std::string(tag) + " is not defined.");
  tag_ = std::string(tag);
}

void GameObject::set_layer(int32_t layer) {
  RequireAlive();
  // 0 and 31 pass; -1 and 32 throw and leave layer_ as it was.
  if (layer < 0 || layer > 31)
    throw ArgumentException("A game object can only be in one layer. The layer needs to be in the range [0...31]");
  layer_ = layer;
}

void GameObject::SetActive(bool value) {
  RequireAlive();
  // Compares the object's own flag, not its state in the hierarchy. Under an inactive parent
  // SetActive(true) still stores a changed flag, which counts once the parent becomes active.
  if (activeSelf_ == value) return;
  // Stored before Refresh, because the walk works from the flags.
  activeSelf_ = value;
  Refresh();
}

void GameObject::Refresh() {
  if (!scene_) return;  // templates never wake
  SceneSystem::Require().Propagate(*this, SceneSystem::Change::Refresh);
}

// Takes the object out of the one list that holds it: its parent's children or its scene's roots.
// A template without a parent is in neither, and nothing happens. scene_ is left unchanged, so a
// caller that moves the tree elsewhere updates it through SetSceneRecursive.
void GameObject::DetachFromParent() {
  // Also keeps the object alive during the call: the erased list entry may be the last other
  // owner, and transform_ is still used after the erase.
  auto self = std::static_pointer_cast<GameObject>(shared_from_this());
  if (Transform* parent = transform_->parentLink()) {
    auto& list = parent->children_;
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
    transform_->parent_.reset();
    transform_->Changed();
  } else if (scene_) {
    auto& roots = scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), self), roots.end());
  }
}

// Matches by address and keeps the order of the rest. The erase drops the list's reference, so a
// caller that still needs c afterwards must hold its own.
void GameObject::RemoveComponent(Component& c) {
  components_.erase(std::remove_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == &c; }),
                    components_.end());
}

// Each object stores its own scene pointer, so the whole subtree is rewritten. Root lists and
// activation are not touched here.
void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& child : transform_->children_) child->SetSceneRecursive(scene);
}

// RequireAlive stops an object already destroyed; the test below stops one whose destruction is
// still running. The text in what completes the message: Attach's "take a new component" gives "it
// cannot take a new component."
void GameObject::RequireOpen(const char* what) const {
  RequireAlive();
  if (lifecycle() == Lifecycle::Destroying)
    throw MissingReferenceException("The object '" + name() + "' of type 'GameObject' is being destroyed; it cannot " +
                                    what + ".");
}

// The common end of the AddComponent overloads. Owner, passes and sequence number are set before
// Propagate, because that call can run the component's Awake and OnEnable, which may already ask
// for its object.
Ref<Component> GameObject::Attach(std::shared_ptr<Component> c, uint32_t passes) {
  RequireOpen("take a new component");
  c->owner_ = std::static_pointer_cast<GameObject>(shared_from_this());
  // Masked before narrowing, so other bits in the traits word do not reach the byte.
  c->passes_ = static_cast<uint8_t>(passes & Component::kAllPasses);
  if (auto* sys = SceneSystem::Current()) {
    c->seq_ = sys->NextSequence();
    components_.push_back(c);
    // Skipped for templates: their component is listed but not woken. The parameter c holds a
    // reference throughout, even if a callback destroys the component.
    if (scene_) sys->Propagate(*this, SceneSystem::Change::Refresh, c.get());
  } else {
    components_.push_back(c);
  }
  return Ref<Component>(c);
}

Ref<Component> GameObject::AddComponent(const TypeInfo& type) {
  if (!type.factory) throw ArgumentException("type " + type.fullName + " cannot be added as a component");
  auto obj = type.factory();
  auto comp = std::dynamic_pointer_cast<Component>(obj);
  // Both type checks come before Attach, so a failed call leaves the object's component list
  // unchanged.
  if (!comp) throw ArgumentException("type " + type.fullName + " is not a component");
  return Attach(std::move(comp), type.traits);
}

Ref<Component> GameObject::AddComponent(std::string_view typeName) {
  const TypeInfo* type = TypeRegistry::FindByName(typeName);
  // A known class without a factory is logged like an unknown name, so the throw for a missing
  // factory in the other overload is not reached from here.
  if (!type || !type->factory) {
    Debug::LogError("AddComponent: the class named '" + std::string(typeName) + "' could not be found.");
    return Ref<Component>();
  }
  return AddComponent(*type);
}

Ref<Component> GameObject::GetComponent(std::string_view typeName) const {
  RequireAlive();
  const TypeInfo* type = TypeRegistry::FindByName(typeName);
  if (!type) return Ref<Component>();
  for (auto& c : components_) {
    if (c->IsDestroyed()) continue;
    const TypeInfo* t = TypeRegistry::Of(*c);
    // Goes by registry entries instead of C++ casts as the template version does, and returns the
    // first match in list order. A component for which the registry has no type is passed over.
    if (t && t->IsSubclassOf(*type)) return Ref<Component>(c);
  }
  return Ref<Component>();
}

// ---- named messages ----

void GameObject::SendTo(std::string_view method, const Variant* arg, bool& received) {
  if (scene_ && lifecycle() != Lifecycle::Enabled) return;  // inactive objects get no messages; disabled behaviours do
  SendTo(TypeRegistry::MessageId(method), method, arg, received);
}

void GameObject::SendTo(uint32_t id, std::string_view method, const Variant* arg, bool& received) {
  if (id == 0) return;  // no type answers it
  // Repeated from the name overload because SendMessage with an id enters here directly. A
  // template has no scene and passes the test, so its components do receive messages.
  if (scene_ && lifecycle() != Lifecycle::Enabled) return;
  // The receivers as the message starts: a component added by a handler hears
  // nothing, one destroyed by a handler before its turn hears nothing either.
  std::vector<std::pair<std::shared_ptr<Component>, MessageHandlerPtr>> receivers;
  // The copied pointers keep component and handler alive until the loop below is done, even when a
  // handler removes them from the object.
  for (auto& c : components_) {
    if (c->IsDestroyed()) continue;
    const TypeInfo* t = TypeRegistry::Of(*c);
    if (const MessageHandlerPtr* found = t ? t->FindMessage(id) : nullptr) receivers.emplace_back(c, *found);
  }
  for (auto& [c, h] : receivers) {
    if (c->IsDestroyed()) continue;
    // Set before the call, so a handler that throws still counts as a receiver. The exception is
    // logged and the next receiver gets its turn.
    received = true;
    try {
      (*h)(*c, arg);
    } catch (...) {
      Debug::LogError(CurrentExceptionText() + "\n  in message " + std::string(method) + " of " + c->ToString(), c.get());
    }
  }
}

void GameObject::Broadcast(std::string_view method, const Variant* arg, bool& received) {
  // An inactive object ends the branch here, and its descendants are not visited.
  if (scene_ && lifecycle() != Lifecycle::Enabled) return;
  SendTo(method, arg, received);
  // Copied after this object's own handlers ran: a child they add is still reached, while changes
  // made by the children's handlers do not disturb the loop.
  auto children = transform_->children_;
  for (auto& child : children) child->Broadcast(method, arg, received);
}

namespace {
// received covers the whole send, so a broadcast is reported when nobody in the tree answered. An
// inactive target answers nothing and is reported too.
void CheckReceiver(bool received, SendMessageOptions opt, std::string_view method, const GameObject& go) {
  if (!received && opt == SendMessageOptions::RequireReceiver)
    Debug::LogError("SendMessage " + std::string(method) + " has no receiver!", &go);
}
}  // namespace

void GameObject::SendMessage(std::string_view method, SendMessageOptions opt) {
  RequireAlive();
  bool received = false;
  SendTo(method, nullptr, received);
  CheckReceiver(received, opt, method, *this);
}

void GameObject::SendMessage(std::string_view method, const Variant& arg, SendMessageOptions opt) {
  RequireAlive();
  bool received = false;
  SendTo(method, &arg, received);
  CheckReceiver(received, opt, method, *this);
}

void GameObject::SendMessage(uint32_t id, std::string_view method, const Variant& arg) {
  RequireAlive();
  bool received = false;
  // received is required by SendTo and then dropped: a missing receiver is not reported on this
  // path.
  SendTo(id, method, &arg, received);
}

void GameObject::BroadcastMessage(std::string_view method, SendMessageOptions opt) {
  RequireAlive();
  bool received = false;
  Broadcast(method, nullptr, received);
  CheckReceiver(received, opt, method, *this);
}

void GameObject::BroadcastMessage(std::string_view method, const Variant& arg, SendMessageOptions opt) {
  RequireAlive();
  bool received = false;
  Broadcast(method, &arg, received);
  CheckReceiver(received, opt, method, *this);
}

void GameObject::SendMessageUpwards(std::string_view method, const Variant* arg, SendMessageOptions opt) {
  RequireAlive();
  bool received = false;
  // Starts at the object itself. An inactive ancestor gets nothing, but the climb goes on past it.
  // The next parent is read after the handlers ran, so a handler that moves the object changes the
  // path.
  for (Transform* t = transform_.get(); t; t = t->parentRaw()) t->gameObject()->SendTo(method, arg, received);
  CheckReceiver(received, opt, method, *this);
}

// ---- searches ----

namespace {
// Tests an object before its children. An inactive one cuts off its subtree, since nothing below
// it can be active in the hierarchy.
GameObject* FindByName(GameObject& go, std::string_view name) {
  if (!go.activeInHierarchy() || go.IsDestroyed()) return nullptr;
  if (go.name() == name) return &go;
  for (int i = 0; i < go.transform()->childCount(); ++i)
    if (auto* hit = FindByName(*go.transform()->GetChildRaw(i)->gameObject(), name)) return hit;
  return nullptr;
}

// Cannot be stopped early, so callers looking for the first match must ignore later visits. f is
// handed down as an lvalue, so all levels share its state.
template <class F>
void EachActive(GameObject& go, F&& f) {
  if (!go.activeInHierarchy() || go.IsDestroyed()) return;
  f(go);
  for (int i = 0; i < go.transform()->childCount(); ++i) EachActive(*go.transform()->GetChildRaw(i)->gameObject(), f);
}
}  // namespace

Ref<GameObject> GameObject::Find(std::string_view name) {
  auto* sys = SceneSystem::Current();
  if (!sys) return Ref<GameObject>();
  const bool rooted = !name.empty() && name.front() == '/';
  if (rooted) name.remove_prefix(1);
  // For "/Ship/Gun" the leading slash is already gone: slash is 4, head is "Ship" and rest is
  // "Gun". For "/Ship" no slash is left, and only root names are compared.
  auto slash = name.find('/');
  for (Scene* s : sys->loadedScenes()) {
    for (auto& root : s->roots()) {
      if (slash != std::string_view::npos) {
        // A path: its first element names a root object when rooted, else any
        // active object (depth first, roots in scene order).
        const std::string_view head = name.substr(0, slash), rest = name.substr(slash + 1);
        GameObject* hit = nullptr;
        auto tryFrom = [&](GameObject& go) {
          // A matching head whose rest is not found leaves hit null, so a later object of the same
          // name can still match.
          if (hit || go.name() != head) return;
          auto t = go.transform()->Find(rest);
          // Transform::Find also returns inactive objects, so the end of the path is checked
          // separately.
          if (t && t->gameObject()->activeInHierarchy()) hit = t->gameObject();
        };
        if (rooted) {
          if (root->activeInHierarchy()) tryFrom(*root);
        } else {
          EachActive(*root, tryFrom);
        }
        if (hit) return Ref<GameObject>(hit);
        continue;
      }
      if (rooted) {
        if (root->name() == name && root->activeInHierarchy()) return Ref<GameObject>(root);
        continue;
      }
      if (auto* hit = FindByName(*root, name)) return Ref<GameObject>(hit);
    }
  }
  return Ref<GameObject>();
}

Ref<GameObject> GameObject::FindWithTag(std::string_view tag) {
  // Comes before the system check, so an undefined tag throws even when there is nothing to
  // search.
  if (!TagManager::IsTag(tag)) throw ArgumentException("Tag: " + std::string(tag) + " is not defined.");
  auto* sys = SceneSystem::Current();
  if (!sys) return Ref<GameObject>();
  for (Scene* s : sys->loadedScenes())
    for (auto& root : s->roots()) {
      GameObject* hit = nullptr;
      EachActive(*root, [&](GameObject& go) {
        if (!hit && go.CompareTag(tag)) hit = &go;
      });
      if (hit) return Ref<GameObject>(hit);
    }
  return Ref<GameObject>();
}

// Results come in scene order, then root order, then depth first, each parent ahead of its
// children. Without a current system the list is empty.
std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  if (!TagManager::IsTag(tag)) throw ArgumentException("Tag: " + std::string(tag) + " is not defined.");
  std::vector<Ref<GameObject>> out;
  auto* sys = SceneSystem::Current();
  if (!sys) return out;
  for (Scene* s : sys->loadedScenes())
    for (auto& root : s->roots())
      EachActive(*root, [&](GameObject& go) {
        if (go.CompareTag(tag)) out.emplace_back(&go);
      });
  return out;
}

}  // namespace engine
