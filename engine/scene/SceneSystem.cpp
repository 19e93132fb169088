#include "engine/scene/SceneSystem.h"

#include <algorithm>
#include <memory>
#include <new>
#include <typeinfo>
#include <utility>

#include "engine/base/CallGuarded.h"
#include "engine/base/EngineContext.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/runtime/ClockMath.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/RoutineScheduler.h"
#include "engine/runtime/TimedCalls.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// The engine's scene system.
struct ScenesPart : EngineContext::Part {
  SceneSystem* scenes = nullptr;
};

bool BySeq(const std::shared_ptr<Component>& a, const std::shared_ptr<Component>& b) {
  if (!a || !b) return static_cast<bool>(a) && !b;
  return a->creationOrder() < b->creationOrder();
}

// A copy of a list of references, taken before callbacks that may change the
// list: up to N in place (most objects have a few components and children),
// more on the heap. Only the references taken are made and dropped: the
// snapshot of an empty list (most objects have no children) costs nothing.
template <class T, size_t N = 6>
class Snapshot {
  using Ptr = std::shared_ptr<T>;

 public:
  explicit Snapshot(const std::vector<Ptr>& from) : size_(from.size()) {
    if (size_ > N) {
      heap_.assign(from.begin(), from.end());
      return;
    }
    std::uninitialized_copy(from.begin(), from.end(), Local());
  }
  ~Snapshot() {
    if (size_ <= N) std::destroy_n(Local(), size_);
  }
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;
  const Ptr* begin() const { return size_ > N ? heap_.data() : Local(); }
  const Ptr* end() const { return begin() + size_; }

 private:
  Ptr* Local() { return std::launder(reinterpret_cast<Ptr*>(local_)); }
  const Ptr* Local() const { return std::launder(reinterpret_cast<const Ptr*>(local_)); }

  size_t size_;
  alignas(Ptr) unsigned char local_[N * sizeof(Ptr)];
  std::vector<Ptr> heap_;
};

// Runs its function when the scope ends, also by an exception.
template <class F>
class AtScopeEnd {
 public:
  explicit AtScopeEnd(F f) : f_(std::move(f)) {}
  ~AtScopeEnd() { f_(); }
  AtScopeEnd(const AtScopeEnd&) = delete;
  AtScopeEnd& operator=(const AtScopeEnd&) = delete;

 private:
  F f_;
};
}  // namespace

SceneSystem::SceneSystem(FrameLoop& loop) : loop_(loop) {
  context_ = EngineContext::Current();
  if (context_) previous_ = std::exchange(context_->Get<ScenesPart>().scenes, this);
  scenes_.push_back(std::make_unique<Scene>("Untitled"));
  active_ = scenes_.back().get();
  kept_ = std::make_unique<Scene>("DontDestroyOnLoad");
  hooks_.push_back(loop_.AddHook(FramePhase::FixedUpdate, [this] { RunPass<&Component::FixedUpdate>(kFixedUpdate, "FixedUpdate"); }));
  hooks_.push_back(loop_.AddHook(FramePhase::Start, [this] { RunStart(); }));
  hooks_.push_back(loop_.AddHook(FramePhase::Update, [this] { RunPass<&Component::Update>(kUpdate, "Update"); }));
  hooks_.push_back(loop_.AddHook(FramePhase::LateUpdate, [this] { RunPass<&Component::LateUpdate>(kLateUpdate, "LateUpdate"); }));
  hooks_.push_back(loop_.AddHook(FramePhase::Destruction, [this] { RunDestruction(); }));
  hooks_.push_back(loop_.AddHook(FramePhase::Render, [this] { RunPass<&Component::OnGUI>(kGUI, "OnGUI"); }, 100));
  hooks_.push_back(loop_.AddHook(FramePhase::SceneLoad, [this] { RunSceneLoad(); }));
}

SceneSystem::~SceneSystem() {
  Shutdown();
  for (int id : hooks_) loop_.RemoveHook(id);
  auto* part = EngineContext::IsAlive(context_) ? context_->Find<ScenesPart>() : nullptr;
  if (part && part->scenes == this) part->scenes = previous_;
}

SceneSystem* SceneSystem::Current() {
  EngineContext* context = EngineContext::Current();
  auto* part = context ? context->Find<ScenesPart>() : nullptr;
  return part ? part->scenes : nullptr;
}

SceneSystem& SceneSystem::Require() {
  SceneSystem* scenes = EngineContext::Require("SceneSystem").Get<ScenesPart>().scenes;
  if (!scenes) throw InvalidOperationException("no scene is loaded: the engine is not running");
  return *scenes;
}

std::vector<Scene*> SceneSystem::loadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_) out.push_back(s.get());
  out.push_back(kept_.get());
  return out;
}

void SceneSystem::Guard(Component& c, void (Component::*cb)(), const char* what) {
  try {
    (c.*cb)();
  } catch (...) {
    Debug::LogError(CurrentExceptionText() + "\n  in " + what + " of " + c.ToString(), &c);
  }
}

// ---- placement and lifecycle ----

void SceneSystem::AddRoot(const std::shared_ptr<GameObject>& go, Scene* scene) {
  if (!scene) scene = active_;
  go->SetSceneRecursive(scene);
  scene->roots_.push_back(go);
  Propagate(*go, Change::Refresh);
}

namespace {
void SetState(Object& o, Lifecycle s) { ObjectAccess::SetState(o, s); }
// The object as a scene object. Scene objects are mostly of the class itself:
// its exact type answers without a search of the class hierarchy.
GameObject* AsGameObject(Object* o) {
  if (typeid(*o) == typeid(GameObject)) return static_cast<GameObject*>(o);
  return dynamic_cast<GameObject*>(o);
}
bool Ending(const Object& o) {
  return o.lifecycle() == Lifecycle::Destroying || o.lifecycle() == Lifecycle::Destroyed;
}
}  // namespace

void SceneSystem::Propagate(GameObject& go, Change change, Component* only) {
  auto keep = go.shared_from_this();  // callbacks may drop every other reference
  if (only) {
    auto hold = only->shared_from_this();
    if (change == Change::Destroy) DestroyComponent(*only);
    else Settle(*only, go.lifecycle() == Lifecycle::Enabled);
    return;
  }
  if (change == Change::Destroy) {
    DestroyObject(go);
    return;
  }
  Transform* parent = go.transform_->parentLink();
  GameObject* pgo = parent ? parent->owner() : nullptr;
  RefreshTree(go, pgo ? pgo->lifecycle() == Lifecycle::Enabled : true);
}

void SceneSystem::RefreshTree(GameObject& go, bool parentActive) {
  if (!go.scene_ || Ending(go)) return;
  const bool active = parentActive && go.activeSelf_;
  const Lifecycle target = active ? Lifecycle::Enabled : Lifecycle::Disabled;
  const Lifecycle was = go.lifecycle();
  if (was == target || (!active && was == Lifecycle::Created)) return;
  SetState(go, target);
  // Snapshots: callbacks may add or remove components and children, or change
  // the state again (then the newer change has done the rest).
  const Snapshot<Component> comps(go.components_);
  for (auto& c : comps) {
    if (go.lifecycle() != target) return;
    Settle(*c, active);
  }
  const Snapshot<GameObject> children(go.transform_->children_);
  for (auto& child : children) {
    if (go.lifecycle() != target) return;
    if (child->transform_->parentLink() == go.transform_.get()) RefreshTree(*child, active);
  }
}

void SceneSystem::Settle(Component& c, bool objectActive) {
  if (objectActive && c.lifecycle() == Lifecycle::Created) {
    SetState(c, Lifecycle::Awake);
    Register(std::static_pointer_cast<Component>(c.shared_from_this()));
    Guard(c, &Component::Awake, "Awake");
  }
  const Lifecycle s = c.lifecycle();
  if (s == Lifecycle::Created || Ending(c)) return;
  // Read again: Awake may have deactivated the object or disabled the behaviour.
  GameObject* go = c.owner();
  const bool goActive = go && go->lifecycle() == Lifecycle::Enabled;
  const bool wanted = goActive && (!c.isBehaviour() || static_cast<Behaviour&>(c).enabled());
  if (wanted && s != Lifecycle::Enabled) {
    SetState(c, Lifecycle::Enabled);
    SyncReady(c);
    if (c.isBehaviour() && !c.started()) ResumeStart(c);
    Guard(c, &Component::OnEnable, "OnEnable");
  } else if (!wanted && s == Lifecycle::Enabled) {
    SetState(c, Lifecycle::Disabled);
    SyncReady(c);
    Guard(c, &Component::OnDisable, "OnDisable");
  }
  // An inactive object hosts no routines; a disabled behaviour keeps its own.
  if (!objectActive) loop_.routines().StopAll(&c);
}

void SceneSystem::DestroyObject(GameObject& go) {
  if (Ending(go)) return;
  // The whole tree is marked first, so that no callback below adds to it;
  // then it is disabled, then children are destroyed before their parent.
  MarkDestroying(go);
  DisableTree(go);
  DestroyTree(go);
  Detach(go, batched_);
  ReleaseTree(go);
}

void SceneSystem::DestroyComponent(Component& c) {
  // A behaviour is never a transform: no class search for the usual case.
  if (!c.isBehaviour() && dynamic_cast<Transform*>(&c)) {
    GameObject* owner = c.owner();
    Debug::LogError("Can't destroy Transform component of '" + (owner ? owner->name() : std::string()) +
                    "'. If you want to destroy the game object, please call 'Destroy' on the game object instead.");
    return;
  }
  FinishComponent(c);
  if (GameObject* owner = c.owner()) owner->RemoveComponent(c);
}

void SceneSystem::MarkDestroying(GameObject& go) {
  SetState(go, Lifecycle::Destroying);
  for (auto& child : go.transform_->children_) MarkDestroying(*child);
}

void SceneSystem::DisableTree(GameObject& go) {
  const Snapshot<Component> comps(go.components_);
  for (auto& c : comps) {
    if (c->lifecycle() == Lifecycle::Enabled) {
      SetState(*c, Lifecycle::Disabled);
      SyncReady(*c);
      Guard(*c, &Component::OnDisable, "OnDisable");
    }
    loop_.routines().StopAll(c.get());
  }
  const Snapshot<GameObject> children(go.transform_->children_);
  for (auto& child : children) DisableTree(*child);
}

void SceneSystem::DestroyTree(GameObject& go) {
  // Children first (a snapshot: callbacks may reparent).
  const Snapshot<GameObject> children(go.transform_->children_);
  for (auto& child : children)
    if (!child->IsDestroyed()) DestroyTree(*child);
  const Snapshot<Component> comps(go.components_);
  for (auto& c : comps) FinishComponent(*c);
  ObjectAccess::MarkDestroyed(go);
}

void SceneSystem::FinishComponent(Component& c) {
  const Lifecycle was = c.lifecycle();
  if (was == Lifecycle::Destroying || was == Lifecycle::Destroyed) return;
  SetState(c, Lifecycle::Destroying);  // no callback below enables it again
  SyncReady(c);
  if (was == Lifecycle::Enabled) Guard(c, &Component::OnDisable, "OnDisable");
  loop_.routines().StopAll(&c);
  loop_.timedCalls().Cancel(&c);
  if (was != Lifecycle::Created) Guard(c, &Component::OnDestroy, "OnDestroy");
  Unregister(c);
  ObjectAccess::MarkDestroyed(c);
}

// A destroyed tree leaves its scene (nothing of it may read a scene that is
// unloaded later) and lets go of its components and children, so that fields
// naming their own object or a parent make no cycle: the tree is freed once no
// outside Ref reaches it.
void SceneSystem::ReleaseTree(GameObject& go) {
  go.scene_ = nullptr;
  auto children = std::move(go.transform_->children_);
  go.transform_->children_.clear();
  for (auto& child : children) ReleaseTree(*child);
  auto comps = std::move(go.components_);
  go.components_.clear();
}

// ---- pass lists ----

void SceneSystem::Register(const std::shared_ptr<Component>& c) {
  if (!c->isBehaviour()) return;
  c->startSlot_ = static_cast<uint32_t>(pendingStart_.size());
  ++registered_;
  pendingStart_.push_back(c);
  if (walking_ > 0) {
    pendingAdds_.push_back(c);  // joins the lists once the current pass ends
    return;
  }
  Insert(c);
}

namespace {
// Started and enabled: what a pass needs to know to call a component.
bool Ready(const Component& c) { return c.started() && c.lifecycle() == Lifecycle::Enabled; }
}  // namespace

size_t SceneSystem::PassList::Find(uint64_t seq) const {
  auto pos = std::lower_bound(entries.begin(), entries.end(), seq, [](const Entry& e, uint64_t s) { return e.seq < s; });
  return static_cast<size_t>(pos - entries.begin());
}

size_t SceneSystem::PassList::IndexOf(const Component& c) const {
  const size_t at = Find(c.creationOrder());
  return at < entries.size() && entries[at].c.get() == &c ? at : entries.size();
}

void SceneSystem::Insert(const std::shared_ptr<Component>& c) {
  const uint64_t seq = c->creationOrder();
  Component* slot = Ready(*c) ? c.get() : nullptr;
  for (int p = 0; p < kPassCount; ++p) {
    if (!(c->passes_ & (1u << p))) continue;
    auto& list = passes_[p];
    if (list.entries.empty() || list.entries.back().seq < seq) {
      list.slots.push_back(slot);
      list.entries.push_back({c, seq});
      continue;
    }
    const size_t at = list.Find(seq);
    list.slots.insert(list.slots.begin() + static_cast<std::ptrdiff_t>(at), slot);
    list.entries.insert(list.entries.begin() + static_cast<std::ptrdiff_t>(at), Entry{c, seq});
  }
}

// The pass lists keep each component's readiness in its slot, so that a pass
// reads only its list to decide, and touches a component only to call it.
void SceneSystem::SyncReady(Component& c) {
  // A component that has not started was never ready: its slots hold none
  // already (a clone's or new object's wake touches no list).
  if (!c.isBehaviour() || !c.started()) return;
  Component* slot = Ready(c) ? &c : nullptr;
  for (int p = 0; p < kPassCount; ++p) {
    if (!(c.passes_ & (1u << p))) continue;
    auto& list = passes_[p];
    const size_t at = list.IndexOf(c);
    if (at < list.entries.size()) list.slots[at] = slot;
  }
}

void SceneSystem::MergePendingAdds() {
  if (walking_ > 0 || pendingAdds_.empty()) return;
  auto adds = std::move(pendingAdds_);
  pendingAdds_.clear();
  for (auto& c : adds)
    if (!c->IsDestroyed()) Insert(c);
}

// Tombstones cost a pass a null test each, so a list is compacted only once
// they are a fair share of it, not after every pass that saw a destruction.
void SceneSystem::Compact() {
  if (walking_ > 0) return;
  for (auto& list : passes_) {
    if (list.tombstones == 0 || list.tombstones * 8 < list.entries.size()) continue;
    size_t kept = 0;
    for (size_t i = 0; i < list.entries.size(); ++i) {
      if (!list.entries[i].c) continue;
      list.slots[kept] = list.slots[i];
      list.entries[kept] = std::move(list.entries[i]);
      ++kept;
    }
    list.slots.resize(kept);
    list.entries.resize(kept);
    list.tombstones = 0;
  }
}

void SceneSystem::Unregister(Component& c) {
  if (!c.isBehaviour()) return;
  --registered_;
  // pendingAdds_ keeps it until the pass ends; MergePendingAdds skips destroyed ones.
  if (c.startSlot_ < pendingStart_.size() && pendingStart_[c.startSlot_].get() == &c) {
    pendingStart_[c.startSlot_].reset();
  } else if (c.startSlot_ < waitingStart_.size() && waitingStart_[c.startSlot_].get() == &c) {
    waitingStart_[c.startSlot_].reset();
    ++waitingHoles_;
  }
  for (int p = 0; p < kPassCount; ++p) {
    if (!(c.passes_ & (1u << p))) continue;
    auto& list = passes_[p];
    // Entries stay sorted by creation order (tombstones keep theirs).
    const size_t at = list.IndexOf(c);
    if (at == list.entries.size()) continue;
    // While a pass runs, the component may be the one whose callback is
    // running: its memory is kept until the pass ends.
    if (walking_ > 0) retired_.push_back(std::move(list.entries[at].c));
    list.entries[at].c.reset();
    list.slots[at] = nullptr;
    ++list.tombstones;
  }
}

// ---- per-frame passes ----

void SceneSystem::RunStart() {
  // Components woken before this pass start now, in creation order; those
  // woken while it runs start in the next pass. One found disabled or
  // inactive waits until it is enabled (ResumeStart): enabled before the pass
  // reaches its place, it starts in this pass, otherwise in the next.
  if (pendingStart_.empty()) return;
  auto& batch = startBatch_;
  batch.swap(pendingStart_);  // both keep their buffers from frame to frame
  std::erase_if(batch, [](const std::shared_ptr<Component>& c) { return !c; });
  if (!std::is_sorted(batch.begin(), batch.end(), BySeq)) std::sort(batch.begin(), batch.end(), BySeq);
  startNext_ = 0;
  starting_ = true;
  // Those not reached (should something leave the pass by an exception) wait
  // with the ones woken during the pass.
  struct Requeue {
    SceneSystem& s;
    ~Requeue() {
      s.starting_ = false;
      auto& batch = s.startBatch_;
      for (size_t i = s.startNext_; i < batch.size(); ++i) {
        if (!batch[i]) continue;
        batch[i]->startSlot_ = static_cast<uint32_t>(s.pendingStart_.size());
        s.pendingStart_.push_back(std::move(batch[i]));
      }
      batch.clear();
      auto& waiting = s.waitingStart_;
      if (s.waitingHoles_ > 32 && s.waitingHoles_ * 2 > waiting.size()) {
        std::erase_if(waiting, [](const std::shared_ptr<Component>& c) { return !c; });
        for (size_t i = 0; i < waiting.size(); ++i) waiting[i]->startSlot_ = static_cast<uint32_t>(i);
        s.waitingHoles_ = 0;
      }
    }
  } requeue{*this};
  while (startNext_ < batch.size()) {
    auto c = std::move(batch[startNext_++]);
    if (!c || c->IsDestroyed() || c->started_) continue;
    if (c->lifecycle() != Lifecycle::Enabled) {
      c->startSlot_ = static_cast<uint32_t>(waitingStart_.size());
      waitingStart_.push_back(std::move(c));  // disabled or inactive: starts when next enabled
      continue;
    }
    c->started_ = true;
    startingSeq_ = c->creationOrder();
    SyncReady(*c);
    Guard(*c, &Component::Start, "Start");
  }
}

// A waiting behaviour was enabled: it becomes a candidate of the next start
// pass, or of the running one when that has not reached its place yet (the
// batch is sorted by creation order and walked front to back).
void SceneSystem::ResumeStart(Component& c) {
  const uint32_t slot = c.startSlot_;
  if (slot >= waitingStart_.size() || waitingStart_[slot].get() != &c) return;
  auto held = std::move(waitingStart_[slot]);
  ++waitingHoles_;
  if (starting_ && c.creationOrder() > startingSeq_) {
    auto at = std::lower_bound(startBatch_.begin() + static_cast<std::ptrdiff_t>(startNext_), startBatch_.end(),
                               held, BySeq);
    startBatch_.insert(at, std::move(held));
    return;
  }
  c.startSlot_ = static_cast<uint32_t>(pendingStart_.size());
  pendingStart_.push_back(std::move(held));
}

size_t SceneSystem::pendingStartCount() const {
  size_t n = 0;
  for (auto* list : {&pendingStart_, &waitingStart_})
    for (auto& c : *list)
      if (c) ++n;
  return n;
}

// A pass visits the components of its own list (those whose class overrides
// the callback) in creation order, up to the count it had when it began; the
// list holds them, so a call needs no reference of its own. Nothing
// reallocates the slots while a pass walks (additions wait in pendingAdds_,
// removals leave tombstones), so the walk keeps one pointer to them. The
// components of a class come from one pool in creation order, so the walk
// reads memory front to back (or back to front) and the hardware prefetcher
// keeps ahead of it; a software prefetch cost more than it saved.
template <void (Component::*Callback)()>
void SceneSystem::RunPass(Pass pass, const char* what) {
  {
    // Ends the walk also when something leaves the pass by an exception.
    struct Walking {
      int& depth;
      explicit Walking(int& d) : depth(d) { ++depth; }
      ~Walking() { --depth; }
    } walking(walking_);
    Component* const* slots = passes_[pass].slots.data();
    const size_t n = passes_[pass].slots.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = slots[i];
      if (!c) continue;
      try {
        (c->*Callback)();
      } catch (...) {
        Debug::LogError(CurrentExceptionText() + "\n  in " + what + " of " + c->ToString(), c);
      }
    }
  }
  if (walking_ > 0) return;
  retired_.clear();
  MergePendingAdds();
  Compact();
}

// ---- destruction ----

void SceneSystem::Destroy(const Ref<Object>& obj, float delay) {
  Object* o = obj.get();
  if (!o) return;
  if (delay > 0.0f) {
    delayed_.push({loop_.time() + WidenSeconds(delay), ++sequence_, obj});
    return;
  }
  if (auto* go = AsGameObject(o)) {
    if (go->destroyQueued_) return;
    go->destroyQueued_ = true;
  } else if (auto* c = dynamic_cast<Component*>(o)) {
    if (c->destroyQueued_) return;
    c->destroyQueued_ = true;
  }
  destroyQueue_.push_back(obj);
}

void SceneSystem::DestroyImmediate(Object& obj) { DestroyNow(obj, false); }

void SceneSystem::RunDestruction() {
  // Delayed destructions whose time has come join the queue in due order.
  const double now = loop_.time();
  while (!delayed_.empty() && ClockReached(now, delayed_.top().due)) {
    Ref<Object> obj = delayed_.top().obj;
    delayed_.pop();
    Destroy(obj);
  }
  if (destroyQueue_.empty()) return;
  AtScopeEnd flush([this] { FlushDetached(); });
  // Requests made while this phase runs (from OnDestroy) are handled in it too.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    Ref<Object> obj = destroyQueue_[i];
    if (Object* o = obj.get()) DestroyNow(*o, true);
  }
  destroyQueue_.clear();
}

void SceneSystem::DestroyNow(Object& obj, bool batched) {
  if (obj.IsDestroyed()) return;
  if (auto* go = AsGameObject(&obj)) {
    // batched_ tells the destruction how to unlink the object (see Detach).
    const bool outer = std::exchange(batched_, batched);
    Propagate(*go, Change::Destroy);
    batched_ = outer;
    return;
  }
  if (auto* c = dynamic_cast<Component*>(&obj)) {
    if (GameObject* owner = c->owner()) {
      Propagate(*owner, Change::Destroy, c);
    } else {
      auto keep = c->shared_from_this();
      FinishComponent(*c);
    }
    return;
  }
  ObjectAccess::MarkDestroyed(obj);
}

// Erasing each of N destroyed siblings from their list one by one costs N^2;
// a batch only unlinks them here and FlushDetached erases them in one pass.
void SceneSystem::Detach(GameObject& go, bool batched) {
  if (!batched) {
    go.DetachFromParent();
    return;
  }
  if (auto parent = go.transform_->parent_.lock()) {
    go.transform_->parent_.reset();
    go.transform_->Changed();
    if (parent->detachedChildren_++ == 0) detachedFrom_.push_back(std::move(parent));
  } else if (Scene* scene = go.scene_) {
    if (scene->detachedRoots_++ == 0) rootsDetachedFrom_.push_back(scene);
  }
}

void SceneSystem::FlushDetached() {
  // A list read in the meantime has erased its own already (its count is 0).
  for (auto& p : detachedFrom_)
    if (p->detachedChildren_) p->DropDetached();
  detachedFrom_.clear();
  for (Scene* s : rootsDetachedFrom_)
    if (s->detachedRoots_) s->DropDetached();
  rootsDetachedFrom_.clear();
}

void SceneSystem::DontDestroyOnLoad(GameObject& go) {
  if (go.IsDestroyed()) return;
  if (go.transform()->parentRaw()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  Scene* from = go.scene_;
  if (!from || from == kept_.get()) return;
  auto& roots = from->roots_;
  auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == &go; });
  if (it == roots.end()) return;
  auto keep = *it;
  roots.erase(it);
  keep->SetSceneRecursive(kept_.get());
  kept_->roots_.push_back(keep);
}

// ---- scene loading ----

void SceneSystem::SetSceneLoader(SceneLoader loader, std::function<bool(const std::string&)> exists) {
  loader_ = std::move(loader);
  exists_ = std::move(exists);
}

bool SceneSystem::RequestLoad(const std::string& name) {
  if (!loader_ || (exists_ && !exists_(name))) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings.");
    return false;
  }
  pendingLoad_ = name;
  return true;
}

void SceneSystem::RunSceneLoad() {
  if (pendingLoad_.empty()) return;
  std::string name = std::move(pendingLoad_);
  pendingLoad_.clear();
  LoadNow(name);
}

void SceneSystem::UnloadScenes() {
  {
    AtScopeEnd flush([this] { FlushDetached(); });  // before the scenes go
    for (auto& s : scenes_) {
      auto roots = s->roots_;
      for (auto& r : roots) DestroyNow(*r, true);
      s->loaded_ = false;
    }
  }
  scenes_.clear();
}

bool SceneSystem::LoadNow(const std::string& name) {
  if (!loader_ || (exists_ && !exists_(name))) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings.");
    return false;
  }
  UnloadScenes();
  scenes_.push_back(std::make_unique<Scene>(name));
  active_ = scenes_.back().get();
  bool loaded = true;
  try {
    loader_(name, *active_);
  } catch (...) {
    Debug::LogError("Scene '" + name + "' failed to load: " + CurrentExceptionText());
    loaded = false;
  }
  sceneLoaded.Invoke(*active_);
  return loaded;
}

void SceneSystem::Shutdown() {
  FlushDetached();  // called from a callback of a batch: no destroyed root in the lists below
  std::vector<Scene*> all = loadedScenes();
  for (Scene* s : all)
    for (auto& r : std::vector<std::shared_ptr<GameObject>>(s->roots_)) {
      for (auto& c : r->GetComponentsInChildren<Component>(true))
        if (c->lifecycle() == Lifecycle::Enabled) Guard(*c, &Component::OnApplicationQuit, "OnApplicationQuit");
    }
  {
    AtScopeEnd flush([this] { FlushDetached(); });
    for (Scene* s : all)
      for (auto& r : std::vector<std::shared_ptr<GameObject>>(s->roots_)) DestroyNow(*r, true);
  }
  destroyQueue_.clear();
  delayed_ = {};
}

}  // namespace engine
