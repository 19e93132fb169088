// Destruction in bulk: the lists that lose destroyed objects (children, scene
// roots, the start list) and delayed destroys coming due.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Objects.h"
#include "engine/scene/Probe_test.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Transform.h"
#include "engine/test/World.h"

namespace engine::test {
namespace {

// A probe that also runs a hook from OnDestroy.
class Watcher : public Probe {
 public:
  std::function<void()> onDestroy;
  // The base callback journals first, so its line is present even when the hook shuts the scene
  // system down.
  void OnDestroy() override {
    Probe::OnDestroy();
    if (onDestroy) onDestroy();
  }
};

class DestructionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Probe::Register();
    Probe::Reset();
  }
  Journal& j() { return *Probe::journal; }

  static std::vector<std::string> ChildNames(const Ref<GameObject>& parent) {
    std::vector<std::string> out;
    for (int i = 0; i < parent->transform()->childCount(); ++i)
      out.push_back(parent->transform()->GetChildRaw(i)->gameObject()->name());
    return out;
  }
  std::vector<std::string> RootNames() {
    std::vector<std::string> out;
    for (auto& r : world.scenes().activeScene().roots()) out.push_back(r->name());
    return out;
  }

  // Built anew for each test, so frame numbers restart: "@0" in a journal line means before the
  // first frame and "@1" means during it.
  World world{0.1};
};

// One set of destroy requests over six objects c0 to c5, used for both children and scene roots;
// the numbers in destroyed are creation indices.
struct SiblingCase {
  const char* what;
  std::vector<int> destroyed;  // in request order
  std::vector<std::string> left;
};

// The orders differ from the list order on purpose. Requests {2, 3, 1} must still leave c0, c4,
// c5, so removal may not depend on positions that earlier removals have shifted.
const std::vector<SiblingCase> kSiblingCases = {
    {"none", {}, {"c0", "c1", "c2", "c3", "c4", "c5"}},
    {"the first", {0}, {"c1", "c2", "c3", "c4", "c5"}},
    {"the last", {5}, {"c0", "c1", "c2", "c3", "c4"}},
    {"every other, back to front", {4, 2, 0}, {"c1", "c3", "c5"}},
    {"a run in the middle", {2, 3, 1}, {"c0", "c4", "c5"}},
    {"all", {3, 0, 5, 1, 4, 2}, {}},
};

TEST_F(DestructionTest, SiblingsDestroyedInOneFrameLeaveTheOthersInOrder) {
  for (const auto& tc : kSiblingCases) {
    SCOPED_TRACE(tc.what);
    auto parent = GameObject::Create("parent");
    std::vector<Ref<GameObject>> kids;
    for (int i = 0; i < 6; ++i) {
      kids.push_back(GameObject::Create("c" + std::to_string(i)));
      kids.back()->transform()->SetParent(parent->transform());
    }
    // Destroy only queues the request; the objects leave the parent's list in the destruction
    // phase of the frame run next.
    for (int i : tc.destroyed) Destroy(kids[i]);
    world.RunFrames(1);
    for (int i : tc.destroyed) {
      EXPECT_FALSE(kids[i]);
      // raw() still reaches the destroyed object although the Ref tests false. Once the Ref is
      // cleared, the weak pointer can only stay alive if some list still holds the object.
      std::weak_ptr<Object> gone = kids[i].raw()->shared_from_this();
      kids[i] = Ref<GameObject>();
      EXPECT_TRUE(gone.expired()) << "the parent's list lets go of it when the frame ends";
    }
    EXPECT_EQ(ChildNames(parent), tc.left);
    // Indices must close up after removal: with c1, c3, c5 left, their sibling indices are 0, 1, 2
    // and not 1, 3, 5.
    for (int i = 0; i < parent->transform()->childCount(); ++i)
      EXPECT_EQ(parent->transform()->GetChildRaw(i)->GetSiblingIndex(), i);
    DestroyImmediate(parent);
  }
}

TEST_F(DestructionTest, RootsDestroyedInOneFrameLeaveTheOthersInOrder) {
  for (const auto& tc : kSiblingCases) {
    SCOPED_TRACE(tc.what);
    std::vector<Ref<GameObject>> roots;
    for (int i = 0; i < 6; ++i) roots.push_back(GameObject::Create("c" + std::to_string(i)));
    for (int i : tc.destroyed) Destroy(roots[i]);
    world.RunFrames(1);
    for (int i : tc.destroyed) {
      std::weak_ptr<Object> gone = roots[i].raw()->shared_from_this();
      roots[i] = Ref<GameObject>();
      EXPECT_TRUE(gone.expired()) << "the scene's list lets go of it when the frame ends";
    }
    EXPECT_EQ(RootNames(), tc.left);
    EXPECT_EQ(world.scenes().activeScene().rootCount(), static_cast<int>(tc.left.size()));
    // The world is shared by all cases, so survivors must go before the next case compares the
    // full root list. The destroyed entries were cleared above and are skipped.
    for (auto& r : roots)
      if (r) DestroyImmediate(r);
  }
}

// Objects destroyed earlier in the same phase are gone for every search made
// by a later OnDestroy, while the live ones are still found.
TEST_F(DestructionTest, LaterCallbacksOfThePhaseDoNotFindEarlierDestroyedObjects) {
  auto parent = GameObject::Create("parent");
  auto first = GameObject::Create("first");
  auto second = GameObject::Create("second");
  auto stays = GameObject::Create("stays");
  for (auto* go : {&first, &second, &stays}) {
    (*go)->transform()->SetParent(parent->transform());
    (*go)->AddComponent<Probe>()->label = (*go)->name();
  }
  auto firstRoot = GameObject::Create("firstRoot");
  auto lastRoot = GameObject::Create("lastRoot");
  auto watcher = lastRoot->AddComponent<Watcher>();
  watcher->label = "lastRoot";
  // Holds what the searches returned inside the callback. The checks come after the frame, when
  // the lists have changed again.
  struct Seen {
    bool first, firstRoot, stays;
    size_t probesBelowParent;
    std::vector<std::string> children, roots;
    int rootCount, staysIndex;
  } seen{};
  // Runs while lastRoot is being destroyed, after the three other requests have been carried out
  // but before the phase is over.
  watcher->onDestroy = [&] {
    seen.children = ChildNames(parent);
    seen.staysIndex = stays->transform()->GetSiblingIndex();
    seen.rootCount = world.scenes().activeScene().rootCount();
    seen.first = static_cast<bool>(GameObject::Find("first"));
    seen.firstRoot = static_cast<bool>(GameObject::Find("firstRoot"));
    seen.stays = static_cast<bool>(GameObject::Find("parent/stays"));
    seen.probesBelowParent = parent->GetComponentsInChildren<Probe>().size();
    for (auto& r : world.scenes().activeScene().GetRootGameObjects()) seen.roots.push_back(r->name());
  };
  // The order matters: lastRoot is requested last so that its hook finds the others already
  // destroyed. One is a root and two are children, which covers both kinds of list.
  Destroy(first);
  Destroy(firstRoot);
  Destroy(second);
  Destroy(lastRoot);
  world.RunFrames(1);
  // Must stop the test on failure: if the hook had not run, seen would be all false and the checks
  // for absent objects would pass without proving anything.
  ASSERT_TRUE(j().Has("lastRoot:OnDestroy@1"));
  EXPECT_FALSE(seen.first);
  EXPECT_FALSE(seen.firstRoot);
  EXPECT_TRUE(seen.stays);
  EXPECT_EQ(seen.probesBelowParent, 1u) << "only the probe of 'stays'";
  EXPECT_EQ(seen.children, (std::vector<std::string>{"stays"}));
  EXPECT_EQ(seen.staysIndex, 0);
  EXPECT_EQ(seen.roots, (std::vector<std::string>{"parent", "lastRoot"})) << "the one being destroyed is still there";
  EXPECT_EQ(seen.rootCount, 2);
  EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"stays"}));
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"parent"}));
}

TEST_F(DestructionTest, UnloadAndShutdownEmptyTheRootLists) {
  // The loader adds nothing, so a root found after the load could only be left over from the old
  // scene.
  world.scenes().SetSceneLoader([](const std::string&, Scene&) {}, {});
  for (int i = 0; i < 5; ++i) GameObject::Create("r" + std::to_string(i))->AddComponent<Probe>();
  auto kept = GameObject::Create("kept");
  DontDestroyOnLoad(kept);
  ASSERT_TRUE(world.scenes().LoadNow("Next"));
  EXPECT_EQ(RootNames(), std::vector<std::string>{}) << "the new scene starts empty";
  ASSERT_EQ(world.scenes().keptScene().rootCount(), 1);
  EXPECT_TRUE(kept);
  // Frame 0 because LoadNow unloads within the call, before a frame has run. The five probes are
  // the r objects; kept has none.
  EXPECT_EQ(j().Count("probe:OnDestroy@0"), 5u);

  // Refills the active scene so that Shutdown has roots to clear in both scenes.
  for (int i = 0; i < 3; ++i) GameObject::Create("n" + std::to_string(i));
  world.scenes().Shutdown();
  EXPECT_EQ(world.scenes().activeScene().rootCount(), 0);
  EXPECT_EQ(world.scenes().keptScene().rootCount(), 0);
  EXPECT_FALSE(kept);
}

TEST_F(DestructionTest, ShutdownFromACallbackOfTheDestructionPhase) {
  auto first = GameObject::Create("first");
  auto quitter = GameObject::Create("quitter")->AddComponent<Watcher>();
  quitter->label = "quitter";
  auto stays = GameObject::Create("stays")->AddComponent<Probe>();
  stays->label = "stays";
  // Re-enters the scene system while its destruction phase is still working through the queue.
  quitter->onDestroy = [&] { world.scenes().Shutdown(); };
  // Lets the behaviours start first, so the destruction falls in frame 2.
  world.RunFrames(1);
  Destroy(first);
  Destroy(quitter->gameObjectRef());
  world.RunFrames(1);
  EXPECT_EQ(world.log().ErrorCount(), 0u);
  // No destroy was requested for stays; it goes in the same frame only because of the nested
  // Shutdown.
  EXPECT_TRUE(j().Has("stays:OnDestroy@2"));
  EXPECT_FALSE(stays);
  EXPECT_EQ(world.scenes().activeScene().rootCount(), 0);
}

// Woken behaviours wait in the start list; those destroyed before their Start
// leave it at once, the rest start in creation order.
TEST_F(DestructionTest, BehavioursDestroyedBeforeTheirFirstFrameNeverStart) {
  std::vector<Ref<Probe>> probes;
  for (const char* name : {"a", "b", "c", "d"}) {
    probes.push_back(GameObject::Create(name)->AddComponent<Probe>());
    probes.back()->label = name;
  }
  auto waiting = GameObject::Create("waiting")->AddComponent<Probe>();
  waiting->label = "waiting";
  waiting->set_enabled(false);  // stays in the start list over frames
  // Taken while the probe is alive, so that after the Ref is cleared it shows whether the start
  // list still holds the object.
  std::weak_ptr<Object> b = probes[1].raw()->shared_from_this();
  DestroyImmediate(probes[1]);
  probes[1] = Ref<Probe>();
  EXPECT_TRUE(b.expired()) << "nothing keeps a destroyed unstarted behaviour";
  Destroy(probes[3]->gameObjectRef());  // takes effect after this frame's Start

  world.RunFrames(1);
  std::vector<std::string> starts;
  for (auto& l : j().lines)
    if (l.find(":Start@") != std::string::npos) starts.push_back(l);
  // b was destroyed before the frame and waiting is disabled, so neither starts. d does, since its
  // queued destroy comes later in the frame.
  EXPECT_EQ(starts, (std::vector<std::string>{"a:Start@1", "c:Start@1", "d:Start@1"}));
  EXPECT_FALSE(probes[3]);

  // Carries waiting through a second start pass, so its removal is also tested for an entry kept
  // over from earlier frames.
  world.RunFrames(1);
  std::weak_ptr<Object> w = waiting.raw()->shared_from_this();
  DestroyImmediate(waiting);
  waiting = Ref<Probe>();
  EXPECT_TRUE(w.expired()) << "also after frames in the start list";
  world.RunFrames(1);
  EXPECT_EQ(world.scenes().pendingStartCount(), 0u);
}

// A behaviour that runs a hook from Start.
class Starter : public Probe {
 public:
  std::function<void()> onStart;
  void Start() override {
    Probe::Start();
    if (onStart) onStart();
  }
};

TEST_F(DestructionTest, DestroyedDuringTheStartPhaseBeforeItsTurnItNeverStarts) {
  // Creation order is start order, so starter runs its hook while victim and after are still
  // waiting in the same pass.
  auto starter = GameObject::Create("starter")->AddComponent<Starter>();
  starter->label = "starter";
  auto victim = GameObject::Create("victim")->AddComponent<Probe>();
  victim->label = "victim";
  auto after = GameObject::Create("after")->AddComponent<Probe>();
  after->label = "after";
  // Removes an entry the running pass has not reached, then adds and removes one behind it. The
  // pass must neither call them nor skip after.
  starter->onStart = [&] {
    DestroyImmediate(victim);
    auto late = GameObject::Create("late")->AddComponent<Probe>();  // woken in the phase, destroyed in it
    late->label = "late";
    DestroyImmediate(late);
  };
  // The second frame is needed for late: woken during the first start pass, it could otherwise
  // show up in the next one.
  world.RunFrames(2);
  EXPECT_TRUE(j().Has("starter:Start@1"));
  EXPECT_TRUE(j().Has("victim:OnDestroy@1"));
  EXPECT_FALSE(j().Has("victim:Start@1"));
  EXPECT_TRUE(j().Has("after:Start@1"));
  EXPECT_TRUE(j().Has("late:OnDestroy@1"));
  EXPECT_FALSE(j().Has("late:Start@2"));
  EXPECT_EQ(world.scenes().pendingStartCount(), 0u);
}

// Frames of 0.1 s: each delayed destroy takes effect in the first frame whose
// time reaches it; within a frame in due order, equal times in request order.
TEST_F(DestructionTest, DelayedDestroysComeDueFrameByFrameInDueOrder) {
  struct Delay {
    const char* name;
    float seconds;
  };
  const std::vector<Delay> requests = {{"x", 0.25f}, {"y", 0.15f}, {"z", 0.22f}, {"u", 0.15f},
                                       {"w", 0.25f}, {"v", 0.05f}, {"far", 100.0f}};
  std::vector<Ref<GameObject>> objects;
  for (const auto& r : requests) {
    objects.push_back(GameObject::Create(r.name));
    objects.back()->AddComponent<Probe>()->label = r.name;
    Destroy(objects.back(), r.seconds);
  }
  // u shares its due time with y, so the pass in frame 2 meets a request whose object is already
  // gone.
  DestroyImmediate(objects[3]);  // u goes now; its delayed request finds nothing
  // One frame more than the last near request needs, so a destroy that came late or ran twice
  // would show in the journal.
  world.RunFrames(4);
  std::vector<std::string> destroys;
  for (auto& l : j().lines)
    if (l.find(":OnDestroy@") != std::string::npos) destroys.push_back(l);
  // Frame 2 reaches 0.2 s and takes y (0.15). Frame 3 reaches 0.3 s and takes z (0.22) before x
  // and w (both 0.25), although z was requested after x; x precedes w by request order.
  EXPECT_EQ(destroys, (std::vector<std::string>{"u:OnDestroy@0", "v:OnDestroy@1", "y:OnDestroy@2", "z:OnDestroy@3",
                                                "x:OnDestroy@3", "w:OnDestroy@3"}));
  EXPECT_TRUE(objects.back()) << "not due yet";
}

}  // namespace
}  // namespace engine::test
