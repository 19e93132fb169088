#pragma once
// The scene system: loaded scenes, the lifecycle of objects and components
// (wake, start, per-frame callbacks, disable, destruction), delayed
// destruction and scene loading. It registers its work as frame-loop hooks.
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"

namespace engine {

class EngineContext;
class FrameLoop;
class GameObject;
class Transform;
class Component;
class Scene;

class SceneSystem {
 public:
  explicit SceneSystem(FrameLoop& loop);
  ~SceneSystem();
  SceneSystem(const SceneSystem&) = delete;
  SceneSystem& operator=(const SceneSystem&) = delete;

  // The current engine's scene system (one belongs to the engine current when
  // it is made); null without one.
  static SceneSystem* Current();
  static SceneSystem& Require();
  FrameLoop& loop() { return loop_; }

  Scene& activeScene() { return *active_; }
  // Objects kept across scene loads live here.
  Scene& keptScene() { return *kept_; }
  // Loaded scenes, the kept scene last.
  std::vector<Scene*> loadedScenes() const;

  // Scene loading. The loader fills a new scene with the named scene's objects
  // (the data layer installs it); `exists` tells whether a name can be loaded.
  using SceneLoader = std::function<void(const std::string& name, Scene& scene)>;
  void SetSceneLoader(SceneLoader loader, std::function<bool(const std::string&)> exists);
  // Takes effect in the scene-load phase at the end of the frame. False (and an
  // error entry) when the scene is unknown.
  bool RequestLoad(const std::string& name);
  // Unloads the current scenes and loads the named one now (host start-up).
  // False (and an error entry) when the scene is unknown, or when its loader
  // fails: the scene is then active with the objects made before the failure.
  bool LoadNow(const std::string& name);
  const std::string& pendingLoad() const { return pendingLoad_; }
  Event<void(Scene&)> sceneLoaded;

  // Destruction. Delay > 0 waits that much scaled time. Objects destroyed by
  // the destruction phase, a scene unload or shutdown are unlinked from their
  // parent (or scene) one by one and erased from its list in one pass that
  // keeps the order of the others: when the batch ends, or before the list is
  // next read through Transform or Scene members, so no reader sees them.
  void Destroy(const Ref<Object>& obj, float delay = 0.0f);
  void DestroyImmediate(Object& obj);
  void DontDestroyOnLoad(GameObject& go);
  // Destroys every object of every scene now (shutdown), after OnApplicationQuit.
  void Shutdown();

  // Places a parentless object (new, cloned or loaded) at the root of a scene
  // and wakes it when active.
  void AddRoot(const std::shared_ptr<GameObject>& go, Scene* scene = nullptr);

  // The one function through which lifecycle states change. It brings go's
  // tree, or only its component `only`, to what the change asks for and runs
  // the callback of each state change: an object's components in list order,
  // then its children in sibling order, each list walked over a snapshot.
  //   Refresh: activation follows activeSelf, the parent and `enabled`; Awake
  //            and OnEnable, or OnDisable (SetActive, placement, AddComponent,
  //            enabled). Deactivating an object ends its components' routines.
  //   Destroy: the tree is marked (it takes nothing new), disabled, then
  //            destroyed children before their parent, then released
  //            (Destroy, DestroyImmediate, scene unload, shutdown).
  enum class Change { Refresh, Destroy };
  void Propagate(GameObject& go, Change change, Component* only = nullptr);
  uint64_t NextSequence() { return ++sequence_; }

  // Woken, not destroyed behaviours.
  size_t behaviourCount() const { return registered_; }
  // Woken behaviours that have not started (those waiting to be enabled too).
  size_t pendingStartCount() const;

  // What Instantiate keeps between clones (its per-class field lists; Objects.cpp).
  std::shared_ptr<void>& cloneCache() { return cloneCache_; }

  // Calls one lifecycle callback, logging what it throws.
  static void Guard(Component& c, void (Component::*cb)(), const char* what);

 private:
  // Indices of the pass lists, one per per-frame callback (bit p of Component::Pass).
  enum Pass { kFixedUpdate, kUpdate, kLateUpdate, kGUI, kPassCount };
  void RunStart();
  template <void (Component::*Callback)()>
  void RunPass(Pass pass, const char* what);
  void RunDestruction();
  void RunSceneLoad();
  void Register(const std::shared_ptr<Component>& c);
  void Unregister(Component& c);
  void MergePendingAdds();
  void Insert(const std::shared_ptr<Component>& c);
  void SyncReady(Component& c);
  void Compact();
  void ResumeStart(Component& c);
  void DestroyNow(Object& obj, bool batched);
  void Detach(GameObject& go, bool batched);
  void FlushDetached();
  void RefreshTree(GameObject& go, bool parentActive);
  void Settle(Component& c, bool objectActive);
  void DestroyObject(GameObject& go);
  void DestroyComponent(Component& c);
  void DisableTree(GameObject& go);
  void DestroyTree(GameObject& go);
  void MarkDestroying(GameObject& go);
  void ReleaseTree(GameObject& go);
  void FinishComponent(Component& c);
  void UnloadScenes();

  FrameLoop& loop_;
  EngineContext* context_ = nullptr;
  SceneSystem* previous_ = nullptr;
  std::vector<int> hooks_;
  std::vector<std::unique_ptr<Scene>> scenes_;  // loaded scenes; kept_ is separate
  Scene* active_ = nullptr;
  std::unique_ptr<Scene> kept_;
  SceneLoader loader_;
  std::function<bool(const std::string&)> exists_;
  std::string pendingLoad_;

  // Per pass, the woken behaviours whose class overrides its callback, in
  // creation order; entries without a component are tombstones, removed when
  // no pass is walking and they are a fair share of the list (see Compact).
  // Behaviours woken during a pass join after it. A pass reads only the slots: at each index the component when it is ready
  // (started and enabled, kept by SyncReady), otherwise null. The references
  // that keep the components alive and the creation order that sorts them
  // lie in a list of their own at the same index, so a pass costs no
  // reference-count traffic and reads 8 bytes per behaviour besides it.
  struct Entry {
    std::shared_ptr<Component> c;
    uint64_t seq;
  };
  struct PassList {
    std::vector<Component*> slots;
    std::vector<Entry> entries;
    size_t tombstones = 0;
    // Index of the entry with creation order seq, or of the first later one.
    size_t Find(uint64_t seq) const;
    // Index of c's entry, or entries.size() when c has none.
    size_t IndexOf(const Component& c) const;
  };
  PassList passes_[kPassCount];
  std::vector<std::shared_ptr<Component>> pendingAdds_;
  // Behaviours destroyed during a pass, kept until it ends.
  std::vector<std::shared_ptr<Component>> retired_;
  size_t registered_ = 0;
  int walking_ = 0;
  bool batched_ = false;  // the running destruction is part of a batch (see Destroy)
  // Woken behaviours waiting for Start; each knows its index here, so removing
  // one leaves a null entry without a search. Those a start pass found
  // disabled or inactive wait in a list of their own (also by index, with
  // holes removed now and then) and return to pendingStart_ when enabled, so
  // that a start pass looks only at candidates. While the pass runs, its
  // batch (sorted by creation order) is startBatch_, walked at startNext_.
  std::vector<std::shared_ptr<Component>> pendingStart_;
  std::vector<std::shared_ptr<Component>> waitingStart_;
  size_t waitingHoles_ = 0;
  std::vector<std::shared_ptr<Component>> startBatch_;
  size_t startNext_ = 0;
  uint64_t startingSeq_ = 0;  // creation order of the behaviour whose Start runs
  bool starting_ = false;

  std::vector<Ref<Object>> destroyQueue_;
  // Lists holding objects destroyed in the running batch (see Destroy).
  std::vector<std::shared_ptr<Transform>> detachedFrom_;
  std::vector<Scene*> rootsDetachedFrom_;
  // Delayed destructions, a min-heap on (due time, request order): a frame
  // looks only at those that are due.
  struct Delayed {
    double due;
    uint64_t seq;
    Ref<Object> obj;
  };
  struct DueLater {
    bool operator()(const Delayed& a, const Delayed& b) const {
      return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
  };
  std::priority_queue<Delayed, std::vector<Delayed>, DueLater> delayed_;
  uint64_t sequence_ = 0;
  std::shared_ptr<void> cloneCache_;
};

}  // namespace engine
