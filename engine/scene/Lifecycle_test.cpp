/*
 * Takes objects and components through waking, starting, updating, disabling and destruction, and
 * compares the callbacks made with the expected ones. Probe components write lines such as
 * "first:Start@1" (label, callback, frame) to a shared journal, and their hooks let a test change
 * the scene from inside a callback. Frames pass when the World member's RunFrames is called; work
 * done before the first one is stamped @0. A label set after AddComponent comes too late for an
 * immediate Awake and OnEnable, which therefore appear as "probe". The journal is static, so SetUp
 * resets it, and tests with several rounds clear it themselves.
 */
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

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Probe::Register();
    Probe::Reset();
  }
  Journal& j() { return *Probe::journal; }
  World world;
};

TEST_F(LifecycleTest, AddComponentOnActiveObjectWakesInsideTheCall) {
  auto go = GameObject::Create("a");
  auto p = go->AddComponent<Probe>();
  // No frame has run, so both lines carry @0. Start is missing because it belongs to a frame's
  // start pass and not to AddComponent.
  EXPECT_EQ(j().lines, (std::vector<std::string>{"probe:Awake@0", "probe:OnEnable@0"}));
  EXPECT_TRUE(p->awoken());
}

TEST_F(LifecycleTest, AddComponentOnInactiveObjectWakesAtFirstActivation) {
  auto parent = GameObject::Create("parent");
  parent->SetActive(false);
  auto child = GameObject::Create("child");
  // The child's own flag stays true, but under an inactive parent it is not active in the
  // hierarchy, so the probe added next is not woken.
  child->transform()->SetParent(parent->transform());
  auto p = child->AddComponent<Probe>();
  EXPECT_TRUE(j().lines.empty());
  world.RunFrames(2);
  EXPECT_TRUE(j().lines.empty()) << "an inactive component neither starts nor updates";
  parent->SetActive(true);
  // The stamp is the last frame run: activation between frames 2 and 3 reads @2.
  EXPECT_EQ(j().lines, (std::vector<std::string>{"probe:Awake@2", "probe:OnEnable@2"}));
  // A second round trip separates the callbacks: Awake stays at 1, OnEnable reaches 2, and
  // OnDisable is 1 for the single deactivation.
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(j().Count("probe:Awake@2"), 1u) << "Awake runs once";
  EXPECT_EQ(j().Count("probe:OnEnable@2"), 2u);
  EXPECT_EQ(j().Count("probe:OnDisable@2"), 1u);
}

TEST_F(LifecycleTest, StartRunsBeforeFirstUpdateAndLateComponentsStartNextFrame) {
  auto go = GameObject::Create("a");
  auto first = go->AddComponent<Probe>();
  first->label = "first";
  Ref<Probe> late;
  first->onUpdate = [&](Probe& self) {
    // The hook runs in both frames; the test on late makes it add one component and not one per
    // frame.
    if (!late) {
      // Added while frame 1 is updating: Awake comes at once, but Start, Update and LateUpdate
      // have to wait for frame 2.
      late = self.gameObject()->AddComponent<Probe>();
      late->label = "late";
    }
  };
  world.RunFrames(1);
  EXPECT_TRUE(j().Has("first:Start@1"));
  EXPECT_LT(j().IndexOf("first:Start@1"), j().IndexOf("first:Update@1"));
  EXPECT_TRUE(j().Has("probe:Awake@1")) << "woken inside AddComponent, before its label is set";
  EXPECT_FALSE(j().Has("late:Start@1"));
  EXPECT_FALSE(j().Has("late:Update@1"));
  EXPECT_FALSE(j().Has("late:LateUpdate@1")) << "not started: no late update in its first frame";
  world.RunFrames(1);
  EXPECT_LT(j().IndexOf("late:Start@2"), j().IndexOf("first:Update@2")) << "Start of all before any Update";
  EXPECT_TRUE(j().Has("late:Update@2"));
}

TEST_F(LifecycleTest, UpdateRunsInCreationOrderAndSkipsDisabledBehaviours) {
  auto a = GameObject::Create("a");
  auto b = GameObject::Create("b");
  // The objects are created a, b but the components b, a, so the expected order shows that the
  // components' creation counts and not the objects'.
  auto pb = b->AddComponent<Probe>();
  pb->label = "b";
  auto pa = a->AddComponent<Probe>();
  pa->label = "a";
  world.RunFrames(1);
  EXPECT_LT(j().IndexOf("b:Update@1"), j().IndexOf("a:Update@1"));
  pb->set_enabled(false);
  // OnDisable comes inside set_enabled, between frames, and so still carries the stamp of frame 1.
  EXPECT_TRUE(j().Has("b:OnDisable@1"));
  world.RunFrames(1);
  EXPECT_FALSE(j().Has("b:Update@2"));
  EXPECT_TRUE(j().Has("a:Update@2"));
}

TEST_F(LifecycleTest, DestroyTakesEffectInTheDestructionPhaseInRequestOrder) {
  auto a = GameObject::Create("a");
  auto b = GameObject::Create("b");
  auto child = GameObject::Create("child");
  child->transform()->SetParent(b->transform());
  auto pa = a->AddComponent<Probe>();
  pa->label = "a";
  auto pb = b->AddComponent<Probe>();
  pb->label = "b";
  auto pc = child->AddComponent<Probe>();
  pc->label = "child";
  world.RunFrames(1);
  // Drops the lines of waking and of frame 1, so the indexes below compare lines of frame 2.
  j().lines.clear();

  pb->onUpdate = [&](Probe&) {
    // b is requested first although a was created first, so request order and creation order give
    // different results. b is also the object whose callback is running.
    Destroy(b);
    Destroy(a);
    EXPECT_TRUE(b) << "still there until the destruction phase";
  };
  world.RunFrames(1);
  EXPECT_FALSE(b);
  EXPECT_FALSE(a);
  EXPECT_FALSE(child) << "children go with their parent";
  // A Ref to a destroyed object compares equal to null, while raw() still gives the address of the
  // memory it holds.
  EXPECT_TRUE(b == nullptr);
  EXPECT_TRUE(a.raw() != nullptr) << "memory stays while referenced";
  // The late update still ran for both, then b's tree, then a.
  int lateA = j().IndexOf("a:LateUpdate@2");
  int destroyB = j().IndexOf("b:OnDestroy@2");
  int destroyChild = j().IndexOf("child:OnDestroy@2");
  int destroyA = j().IndexOf("a:OnDestroy@2");
  // Guards the next comparison: a negative index for an absent line would be less than
  // destroyChild and pass unnoticed.
  ASSERT_GE(lateA, 0);
  EXPECT_LT(lateA, destroyChild);
  EXPECT_LT(destroyChild, destroyB) << "children before their parent";
  EXPECT_LT(destroyB, destroyA) << "request order";
  EXPECT_LT(j().IndexOf("b:OnDisable@2"), destroyB);
  EXPECT_EQ(world.scenes().activeScene().rootCount(), 0);
}

TEST_F(LifecycleTest, DestroyImmediateAndDelayedDestroy) {
  auto a = GameObject::Create("a");
  a->AddComponent<Probe>();
  DestroyImmediate(a);
  EXPECT_FALSE(a);
  EXPECT_TRUE(j().Has("probe:OnDestroy@0"));
  // A member call through a Ref to a destroyed object throws; it is not silently ignored.
  EXPECT_THROW(a->SetActive(true), MissingReferenceException);

  auto b = GameObject::Create("b");
  world.loop().set_timeScale(0.5f);
  Destroy(b, 1.0f);  // one scaled second: two real seconds at half speed
  // The two real seconds must end after frame 59 and by frame 61, which leaves a frame of room on
  // either side for rounding of the summed time.
  world.RunFrames(59);
  EXPECT_TRUE(b);
  world.RunFrames(2);
  EXPECT_FALSE(b);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
  auto a = GameObject::Create("a");
  auto p = a->AddComponent<Probe>();
  Destroy(p);
  world.RunFrames(1);
  EXPECT_FALSE(p);
  EXPECT_TRUE(a);
  // The object lives on, but the lookup no longer finds the destroyed component.
  EXPECT_FALSE(a->GetComponent<Probe>());
  // The transform is the one component that cannot be destroyed alone: the request leaves it in
  // place and writes a log entry.
  Destroy(a->transformRef());
  world.RunFrames(1);
  EXPECT_TRUE(a->transformRef());
  EXPECT_TRUE(world.log().Contains("Can't destroy Transform component"));
}

TEST_F(LifecycleTest, InstantiateClonesTheTreeAndWakesItBeforeReturning) {
  auto tpl = GameObject::CreateTemplate("Enemy");
  auto root = tpl->AddComponent<Probe>();
  root->label = "root";
  root->value = 7;
  auto child = GameObject::CreateTemplate("Gun");
  child->transform()->SetParent(tpl->transform());
  child->transform()->set_localPosition(Vector3(1, 2, 3));
  auto cp = child->AddComponent<Probe>();
  cp->label = "gun";
  // Names an object inside the template's own tree. The clone's field must therefore name the
  // clone's "Gun" and not this one.
  root->target = child;
  auto off = GameObject::CreateTemplate("Off");
  // The flag is copied to the clone, so "Off" stays asleep there and its probe is missing from the
  // expected lines.
  off->SetActive(false);
  off->transform()->SetParent(tpl->transform());
  off->AddComponent<Probe>()->label = "off";
  EXPECT_TRUE(j().lines.empty()) << "templates never wake";

  auto clone = Instantiate(tpl);
  EXPECT_EQ(clone->name(), "Enemy(Clone)");
  // Awake already shows the labels "root" and "gun", so the fields were copied before the clone
  // was woken. The parent's component wakes fully before the child's.
  EXPECT_EQ(j().lines, (std::vector<std::string>{"root:Awake@0", "root:OnEnable@0", "gun:Awake@0", "gun:OnEnable@0"}));
  auto cr = clone->GetComponent<Probe>();
  EXPECT_EQ(cr->value, 7);
  ASSERT_TRUE(cr->target);
  EXPECT_NE(cr->target.raw(), child.raw()) << "references into the tree point at the clone";
  EXPECT_EQ(cr->target->transform()->parentRaw(), clone->transform());
  EXPECT_EQ(clone->transform()->Find("Gun")->localPosition(), Vector3(1, 2, 3));
  EXPECT_FALSE(clone->transform()->Find("Off")->gameObject()->activeSelf());
  // Cloning wakes the copy and leaves the template's own probe asleep.
  EXPECT_FALSE(tpl->GetComponent<Probe>()->awoken());
}

TEST_F(LifecycleTest, DeactivatingHostEndsItsRoutinesAndDisablingDoesNot) {
  auto go = GameObject::Create("host");
  auto p = go->AddComponent<Probe>();
  int steps = 0;
  // The captures of a coroutine lambda live in the closure and not in the coroutine's frame, so
  // routine must stay a named local for as long as its routines can run. steps counts how often
  // the body has been entered or resumed.
  auto routine = [&]() -> Routine {
    for (;;) {
      ++steps;
      co_yield WaitForNextFrame{};
    }
  };
  p->StartCoroutine(routine());
  // StartCoroutine runs the body up to its first co_yield before it returns, so the count is 1
  // with no frame run.
  EXPECT_EQ(steps, 1);
  p->set_enabled(false);
  world.RunFrames(1);
  EXPECT_EQ(steps, 2) << "a disabled behaviour's routines go on";
  go->SetActive(false);
  // Two more frames leave steps at 2, and the running count of 0 shows that the routine has ended
  // and is not merely paused.
  world.RunFrames(2);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(p->RunningCoroutineCount(), 0u);
  // The refused start gives an empty result and a log entry; it does not throw.
  EXPECT_FALSE(p->StartCoroutine(routine())) << "an inactive host starts nothing";
  EXPECT_TRUE(world.log().Contains("Coroutine couldn't be started"));
}

TEST_F(LifecycleTest, ExceptionInCallbackIsLoggedAndTheFrameGoesOn) {
  auto go = GameObject::Create("a");
  auto bad = go->AddComponent<Probe>();
  bad->label = "bad";
  // Throws in each of the two frames, so "boom" must be logged twice: an exception neither
  // disables the component nor ends the pass. "good" comes later on the same object and must still
  // update.
  bad->onUpdate = [](Probe&) { throw InvalidOperationException("boom"); };
  auto good = go->AddComponent<Probe>();
  good->label = "good";
  world.RunFrames(2);
  EXPECT_TRUE(j().Has("good:Update@2"));
  EXPECT_EQ(world.log().Count("boom"), 2u);
}

// Undoing a change from inside its own callback: the newer request wins, and
// a component being destroyed is never enabled again.
TEST_F(LifecycleTest, ACallbackUndoingItsChangeLeavesOneConsistentState) {
  // arm installs the hook, and act makes the change that triggers it. The two are separate because
  // the hook captures the object it will act on.
  struct Case {
    const char* what;
    std::function<void(Ref<GameObject>&, Ref<Probe>&)> arm;    // sets the probe's hook
    std::function<void(Ref<GameObject>&, Ref<Probe>&)> act;
    std::vector<std::string> callbacks;  // in this frame
    // The probe's expected state once act has returned.
    Lifecycle component;
  };
  const std::vector<Case> cases = {
      {"re-enabled in OnDisable of its destruction",
       [](auto&, Ref<Probe>& p) {
         p->onDisable = [](Probe& self) {
           // Switches the flag off and on again, so that a request to enable arrives while the
           // destruction is under way. It must not lead to an OnEnable.
           self.set_enabled(false);
           self.set_enabled(true);
         };
       },
       [](auto&, Ref<Probe>& p) { DestroyImmediate(p); },
       {"OnDisable", "OnDestroy"}, Lifecycle::Destroyed},
      {"object re-activated in OnDisable of its destruction",
       [](Ref<GameObject>& go, Ref<Probe>& p) { p->onDisable = [go](Probe&) { go->SetActive(true); }; },
       [](Ref<GameObject>& go, auto&) { DestroyImmediate(go); },
       {"OnDisable", "OnDestroy"}, Lifecycle::Destroyed},
      {"re-activated in OnDisable",
       [](Ref<GameObject>& go, Ref<Probe>& p) {
         p->onDisable = [go](Probe& self) {
           Ref<GameObject> target = go;  // the closure goes with the next line
           self.onDisable = nullptr;
           target->SetActive(true);
         };
       },
       [](Ref<GameObject>& go, auto&) { go->SetActive(false); },
       {"OnDisable", "OnEnable"}, Lifecycle::Enabled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto go = GameObject::Create("a");
    auto p = go->AddComponent<Probe>();
    world.RunFrames(1);
    j().lines.clear();
    c.arm(go, p);
    c.act(go, p);
    std::vector<std::string> expected;
    // No frame runs between arm and here, so all the callbacks carry the current frame count, for
    // example "probe:OnDisable@1" in the first case.
    for (auto& cb : c.callbacks) expected.push_back("probe:" + cb + "@" + std::to_string(world.loop().frameCount()));
    EXPECT_EQ(j().lines, expected);
    // raw() reaches the memory of a destroyed probe, which p itself already reads as null.
    EXPECT_EQ(p.raw()->lifecycle(), c.component);
    // Two of the hooks hold a Ref to the object that owns the probe, a cycle that would keep both
    // in memory. Clearing the hook breaks it and also keeps it from running in the destruction
    // that follows.
    p.raw()->onDisable = nullptr;
    DestroyImmediate(go);
  }
}

// Classes that declare no per-frame callback of their own, or inherit one.
class Quiet : public Behaviour {
 public:
  void Awake() override { Probe::journal->Add("quiet:Awake"); }
};
class LateOnly : public Behaviour {
 public:
  // Written without a frame stamp, so the test counts these lines across the whole run.
  void LateUpdate() override { Probe::journal->Add("late:LateUpdate"); }
};
// Declares nothing itself; its Update and LateUpdate come from Probe. The passes must be chosen by
// what a class inherits as well as by what it declares.
class InheritsUpdate : public Probe {};

TEST_F(LifecycleTest, EachPassCallsExactlyTheClassesThatOverrideItsCallback) {
  TypeRegistry::Class<LateOnly, Behaviour>("engine.test.LateOnly");
  TypeRegistry::Class<InheritsUpdate, Probe>("engine.test.InheritsUpdate");
  auto tpl = GameObject::CreateTemplate("tpl");
  tpl->AddComponent<LateOnly>();
  tpl->AddComponent<InheritsUpdate>()->label = "cloned";
  auto go = GameObject::Create("a");
  go->AddComponent<Quiet>();
  go->AddComponent<LateOnly>();
  go->AddComponent<InheritsUpdate>()->label = "derived";
  // By name, the passes come from the registered type's traits; the typed AddComponent takes them
  // from the class at compile time. A clone is a third way in, so each route has its own label.
  go->AddComponent("engine.test.InheritsUpdate").As<Probe>()->label = "by name";
  auto clone = Instantiate(tpl);
  world.RunFrames(1);
  EXPECT_TRUE(j().Has("quiet:Awake"));
  // One on "a" and one on the clone. The template has a LateOnly too, but it is never updated.
  EXPECT_EQ(j().Count("late:LateUpdate"), 2u) << "added by type and cloned";
  for (const char* label : {"derived", "by name", "cloned"}) {
    SCOPED_TRACE(label);
    EXPECT_TRUE(j().Has(std::string(label) + ":Update@1"));
    EXPECT_TRUE(j().Has(std::string(label) + ":LateUpdate@1"));
  }
}

// A callback that destroys its own component or object at once, with nothing
// else holding them: the pass goes on without touching freed memory.
TEST_F(LifecycleTest, ACallbackMayDestroyItsOwnComponentOrObjectAtOnce) {
  // The rounds share one World. After the first, object "a" stays in the scene without its probe,
  // and the frame count runs on, which is why the stamp is computed each time.
  for (bool wholeObject : {false, true}) {
    SCOPED_TRACE(wholeObject ? "object" : "component");
    auto go = GameObject::Create("a");
    std::weak_ptr<Object> memory;
    {
      auto first = go->AddComponent<Probe>();
      first->label = "first";
      // The inner block ends the life of the test's own Ref, and memory is weak, so during the
      // frame nothing in the test keeps the probe.
      memory = first.shared();
      // Captures just the bool; a captured Ref to the probe would keep it alive and hide an early
      // release.
      first->onUpdate = [wholeObject](Probe& self) {
        if (wholeObject) DestroyImmediate(self.gameObjectRef());
        else DestroyImmediate(Ref<Probe>(&self));
        self.value = 1;  // still its own memory until the pass ends
      };
    }
    // Created later, so it is updated after the probe that destroys itself, and shows that both
    // passes go on.
    auto second = GameObject::Create("b")->AddComponent<Probe>();
    second->label = "second";
    go.reset();
    world.RunFrames(1);
    EXPECT_TRUE(memory.expired()) << "freed once the pass is over";
    const std::string frame = "@" + std::to_string(world.loop().frameCount());
    EXPECT_TRUE(j().Has("first:Update" + frame));
    EXPECT_TRUE(j().Has("second:Update" + frame));
    EXPECT_TRUE(j().Has("second:LateUpdate" + frame));
    // Destroyed during Update, the probe must be skipped by the late update of the same frame.
    EXPECT_FALSE(j().Has("first:LateUpdate" + frame));
    DestroyImmediate(second->gameObjectRef());
    j().lines.clear();
  }
}

// A behaviour that runs a hook from Start.
class StartHook : public Probe {
 public:
  std::function<void()> onStart;
  void Start() override {
    // The base writes the journal line first, so a behaviour enabled by the hook is listed after
    // the one that enabled it.
    Probe::Start();
    if (onStart) onStart();
  }
};

// A behaviour that was woken but could not start (disabled, or on an inactive
// object) waits; enabled again, it starts in the start pass that reaches its
// place in creation order: the running pass when an earlier behaviour's Start
// enables it, else the next one (a frame has two). "last" is new in the frame
// and starts in its first pass, so the order shows which pass w started in.
TEST_F(LifecycleTest, AWaitingBehaviourStartsInThePassThatReachesItsPlace) {
  using Labels = std::vector<std::string>;
  // Each case names who enables the waiting probe w, and the lists give the expected order of
  // Start lines, as labels. With "late" as the enabler the result is late, last, w: when late
  // starts, the pass is already beyond w's place, so w starts in the second pass, after "last".
  struct Case {
    const char* name;
    bool byObject;        // waits on an inactive object, else disabled itself
    const char* enabler;  // "early", "late" or "" (enabled from outside)
    bool offAgain;        // the enabler disables it again at once; enabled from outside after the frame
    Labels starts;        // in the frame after the one in which it first waits
    Labels startsAfter;   // in the frame after that
  };
  const std::vector<Case> cases = {
      {"from outside", false, "", false, {"w", "last"}, {}},
      {"object reactivated from outside", true, "", false, {"w", "last"}, {}},
      {"by an earlier behaviour's Start", false, "early", false, {"early", "w", "last"}, {}},
      {"object reactivated by an earlier Start", true, "early", false, {"early", "w", "last"}, {}},
      {"by a later behaviour's Start", false, "late", false, {"late", "last", "w"}, {}},
      {"enabled and disabled again before its turn", false, "early", true, {"early", "last"}, {"w"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Probe::Reset();
    // The World is shared by the cases and its frame count never goes back, so frames are counted
    // from this base.
    const int64_t base = world.loop().frameCount() + 1;  // the frame in which it first waits
    // Collects the labels that started in frame base + k, in journal order. With base 1,
    // startsIn(1) looks for ":Start@2" and turns "w:Start@2" into "w".
    auto startsIn = [&](int k) {
      const std::string suffix = ":Start@" + std::to_string(base + k);
      Labels out;
      for (auto& l : j().lines)
        if (l.size() > suffix.size() && l.ends_with(suffix)) out.push_back(l.substr(0, l.size() - suffix.size()));
      return out;
    };
    auto early = GameObject::Create("early")->AddComponent<StartHook>();
    early->label = "early";
    // early and late are switched off so that they do not start in the waiting frame. The creation
    // order early, w, late is what gives w a place between them.
    early->set_enabled(false);
    auto w = GameObject::Create("w")->AddComponent<Probe>();
    w->label = "w";
    auto late = GameObject::Create("late")->AddComponent<StartHook>();
    late->label = "late";
    late->set_enabled(false);
    // Holds w by value, because a copy of this closure is kept in an enabler's onStart hook.
    auto setOn = [w, byObject = c.byObject](bool on) {
      if (byObject) w->gameObject()->SetActive(on);
      else w->set_enabled(on);
    };
    setOn(false);
    world.RunFrames(1);
    // Nothing may start in the waiting frame; otherwise the order checked below would say nothing
    // about waiting.
    ASSERT_TRUE(startsIn(0).empty());
    auto last = GameObject::Create("last")->AddComponent<Probe>();
    last->label = "last";
    const std::string enabler = c.enabler;
    if (enabler.empty()) {
      setOn(true);
    } else {
      auto hook = enabler == "early" ? early : late;
      hook->onStart = [setOn, offAgain = c.offAgain] {
        // With offAgain, w is off again before the pass reaches its place, so it must be passed
        // over and not started on the strength of the earlier request.
        setOn(true);
        if (offAgain) setOn(false);
      };
      hook->set_enabled(true);
    }
    world.RunFrames(1);
    // Enabled again between the frames, w then starts in frame base + 2, as startsAfter expects.
    if (c.offAgain) setOn(true);
    world.RunFrames(1);
    EXPECT_EQ(startsIn(1), c.starts);
    EXPECT_EQ(startsIn(2), c.startsAfter);
    // Enablers that a case did not use are still waiting to start. Destroying them must take them
    // off the list, or the count below would not be 0.
    for (auto* go : {early->gameObject(), w->gameObject(), late->gameObject(), last->gameObject()})
      DestroyImmediate(Ref<GameObject>(go));
    world.RunFrames(1);
    EXPECT_EQ(world.scenes().pendingStartCount(), 0u);
  }
}

// Many behaviours wait and many of them are destroyed, so the waiting list
// drops its holes; those left still start, in creation order, when enabled
// in any order, and the destroyed ones are freed.
TEST_F(LifecycleTest, WaitingBehavioursStartInCreationOrderAfterManyLeft) {
  std::vector<Ref<Probe>> waiting;
  std::vector<std::weak_ptr<Object>> destroyed;
  for (int i = 0; i < 90; ++i) {
    auto p = GameObject::Create("p")->AddComponent<Probe>();
    p->label = "p" + std::to_string(i);
    // Woken by AddComponent but disabled before any frame, so all 90 are left waiting by the first
    // frame.
    p->set_enabled(false);
    waiting.push_back(p);
  }
  world.RunFrames(1);
  for (int i = 0; i < 90; ++i) {
    // Keeps indexes 0, 3, ... 87, which is 30 probes, and destroys the other 60.
    if (i % 3 == 0) continue;
    destroyed.push_back(waiting[i].shared());
    DestroyImmediate(waiting[i]->gameObjectRef());
    // The vector's own Ref must go as well, or the check that the memory is freed could not pass.
    waiting[i] = Ref<Probe>();
  }
  GameObject::Create("fresh")->AddComponent<Probe>()->label = "fresh";  // a start pass runs with the holes
  world.RunFrames(1);
  EXPECT_TRUE(j().Has("fresh:Start@2"));
  // After a frame, neither the waiting list nor the scene may still hold a destroyed probe.
  for (auto& d : destroyed) EXPECT_TRUE(d.expired());
  std::vector<std::string> expected;
  for (int i = 0; i < 90; i += 3) expected.push_back("p" + std::to_string(i) + ":Start@3");
  // Enabled from p87 down to p0 while p0 to p87 is expected, so an order taken from the enabling
  // would fail.
  for (int i = 87; i >= 0; i -= 3) waiting[i]->set_enabled(true);  // backwards
  world.RunFrames(1);
  std::vector<std::string> starts;
  for (auto& l : j().lines)
    if (l.find(":Start@3") != std::string::npos) starts.push_back(l);
  EXPECT_EQ(starts, expected);
  EXPECT_EQ(world.scenes().pendingStartCount(), 0u);
}

// Callbacks of an activation walk that change the object's component or child
// list: the walk goes over the lists as they were, for lists short and long.
TEST_F(LifecycleTest, AWalkGoesOverTheListsAsTheyWereWhenACallbackChangesThem) {
  for (int n : {3, 10}) {
    SCOPED_TRACE(n);
    Probe::Reset();
    // Each round runs one frame and makes its changes after it, so all the lines checked below
    // carry this number.
    const std::string at = "@" + std::to_string(world.loop().frameCount() + 1);
    auto go = GameObject::Create("host");
    std::vector<Ref<Probe>> comps;
    std::vector<Ref<Probe>> kids;
    for (int i = 0; i < n; ++i) {
      comps.push_back(go->AddComponent<Probe>());
      comps.back()->label = "c" + std::to_string(i);
      auto child = GameObject::Create("k");
      child->transform()->SetParent(go->transform());
      kids.push_back(child->AddComponent<Probe>());
      kids.back()->label = "k" + std::to_string(i);
    }
    // The first component's OnDisable destroys the last component and the
    // last child and adds a component and a child.
    comps[0]->onDisable = [&, n](Probe& self) {
      // Acts on the first OnDisable alone. The hook is still installed when the object is
      // destroyed at the end of the round, and must not add or destroy anything then.
      if (self.value++) return;
      // Destruction itself calls OnDisable on the last component and child. The walk later meets
      // them in its copy of the lists and must not disable them again, hence the counts of 1.
      DestroyImmediate(comps[n - 1]);
      DestroyImmediate(kids[n - 1]->gameObjectRef());
      self.gameObject()->AddComponent<Probe>()->label = "added";
      auto extra = GameObject::Create("extra");
      extra->transform()->SetParent(self.transform());
      extra->AddComponent<Probe>()->label = "extra";
    };
    world.RunFrames(1);
    j().lines.clear();
    go->SetActive(false);
    // Stops before the last index, which the hook destroyed; that one is checked separately below.
    for (int i = 0; i + 1 < n; ++i) {
      EXPECT_EQ(j().Count("c" + std::to_string(i) + ":OnDisable" + at), 1u) << i;
      EXPECT_EQ(j().Count("k" + std::to_string(i) + ":OnDisable" + at), 1u) << i;
    }
    for (const char* gone : {"c", "k"}) {
      const std::string last = gone + std::to_string(n - 1);
      EXPECT_EQ(j().Count(last + ":OnDisable" + at), 1u) << "disabled by its destruction";
      EXPECT_EQ(j().Count(last + ":OnDestroy" + at), 1u);
    }
    for (const char* added : {"added", "extra"})
      EXPECT_FALSE(j().Has(std::string(added) + ":Awake" + at)) << added << " joined an object going inactive";
    go->SetActive(true);
    for (const char* added : {"added", "extra"}) {
      // The label reads "added" and not "probe", so Awake came with this activation, after the
      // hook had set the label, and not inside AddComponent.
      EXPECT_EQ(j().Count(std::string(added) + ":Awake" + at), 1u) << added;
      EXPECT_EQ(j().Count(std::string(added) + ":OnEnable" + at), 1u) << added;
    }
    for (int i = 0; i < n; ++i) {
      // For n = 3, indexes 0 and 1 are enabled again and index 2, destroyed by the hook, stays at
      // 0.
      const size_t expected = i + 1 < n ? 1u : 0u;  // the destroyed ones stay out
      EXPECT_EQ(j().Count("c" + std::to_string(i) + ":OnEnable" + at), expected) << i;
      EXPECT_EQ(j().Count("k" + std::to_string(i) + ":OnEnable" + at), expected) << i;
    }
    DestroyImmediate(go);
  }
}

// Deactivation and destruction walk the component and child lists as they
// were when the walk began, below and above the count kept in place: every
// component and child is reached once, in order, also when each one's
// OnDisable destroys the next component and child at once.
TEST_F(LifecycleTest, TreeWalksReachEachComponentAndChildOnceAtAnyListLength) {
  for (int n : {0, 1, 5, 6, 7, 13}) {
    for (bool destroyNext : {false, true}) {
      SCOPED_TRACE("n=" + std::to_string(n) + (destroyNext ? " destroying the next" : ""));
      // No frame is run in this test, so stamps stay @0 in all rounds and clearing the journal is
      // what keeps the rounds apart.
      j().lines.clear();
      auto root = GameObject::Create("root");
      std::vector<Ref<Probe>> comps, kids;
      for (int i = 0; i < n; ++i) {
        comps.push_back(root->AddComponent<Probe>());
        comps.back()->label = "c" + std::to_string(i);
        auto child = GameObject::Create("k" + std::to_string(i));
        child->transform()->SetParent(root->transform(), false);
        kids.push_back(child->AddComponent<Probe>());
        kids.back()->label = "k" + std::to_string(i);
      }
      // The last component and child get no hook because nothing follows them; for n of 0 or 1 the
      // loop does not run at all.
      if (destroyNext)
        for (int i = 0; i + 1 < n; ++i) {
          Ref<Probe> nextComp = comps[i + 1], nextKid = kids[i + 1];
          comps[i]->onDisable = [nextComp](Probe&) { DestroyImmediate(nextComp); };
          kids[i]->onDisable = [nextKid](Probe&) { DestroyImmediate(nextKid->gameObjectRef()); };
        }
      // Drops the Awake and OnEnable lines of the set-up, so the journal holds just what the
      // deactivation caused.
      j().lines.clear();
      root->SetActive(false);
      if (!destroyNext) {
        std::vector<std::string> expected;
        for (int i = 0; i < n; ++i) expected.push_back("c" + std::to_string(i) + ":OnDisable@0");
        for (int i = 0; i < n; ++i) expected.push_back("k" + std::to_string(i) + ":OnDisable@0");
        EXPECT_EQ(j().lines, expected) << "components first, then the children, in list order";
      } else {
        // The first OnDisable destroys the rest of its list in a chain; the
        // walk then skips them.
        for (int i = 0; i < n; ++i) {
          EXPECT_EQ(j().Count("c" + std::to_string(i) + ":OnDisable@0"), 1u) << i;
          EXPECT_EQ(j().Count("k" + std::to_string(i) + ":OnDisable@0"), 1u) << i;
        }
        // Components and children each give n OnDisable and n - 1 OnDestroy lines, since index 0
        // is disabled but not destroyed. For n = 5 that is 2 * (5 + 4) = 18 = 4 * 5 - 2. For n = 0
        // the formula would give -2, so 0 is set apart.
        EXPECT_EQ(j().lines.size(), static_cast<size_t>(n > 0 ? 4 * n - 2 : 0))
            << "each disabled once; each destroyed one also ends";
      }
      j().lines.clear();
      DestroyImmediate(root);
      for (int i = 0; i < n; ++i) {
        // In the chained rounds everything after index 0 already had its OnDestroy, before the
        // journal was cleared, and must not get a second one.
        const bool alreadyGone = destroyNext && i > 0;
        EXPECT_EQ(j().Count("c" + std::to_string(i) + ":OnDestroy@0"), alreadyGone ? 0u : 1u) << i;
        EXPECT_EQ(j().Count("k" + std::to_string(i) + ":OnDestroy@0"), alreadyGone ? 0u : 1u) << i;
      }
      EXPECT_FALSE(root) << "the tree reads as destroyed";
    }
  }
}

}  // namespace
}  // namespace engine::test
