#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "testsupport/ClientWorld.h"
#include "units/Entity.h"
#include "units/EntityFacadeForUnitComponentManager.h"
#include "units/UnitComponentManager.h"

namespace OmbrelClient::Character {
namespace {

std::vector<std::string>* journal = nullptr;

// Records its hooks as "<label>:<hook>"; its init may run a side action once.
class Probe : public UnitComponent {
 public:
  std::string label = "probe";
  std::function<void()> onInit, onUpdate;
  void OnInit() override {
    journal->push_back(label + ":OnInit");
    if (auto f = std::exchange(onInit, nullptr)) f();
  }
  // Runs its side action, then journals: the journal line reads the
  // component's own label after the action, so it shows whether the
  // component is still alive once the action dropped it from the registry.
  void OnUpdate(float) override {
    if (auto f = std::exchange(onUpdate, nullptr)) f();
    journal->push_back(label + ":OnUpdate");
  }
  void OnStart() override { journal->push_back(label + ":OnStart"); }
  void OnExit() override { journal->push_back(label + ":OnExit"); }
  // When set, the destructor journals "<label>:freed".
  bool journalFree = false;
  ~Probe() override {
    if (journalFree && journal) journal->push_back(label + ":freed");
  }
};
class Alpha : public Probe {};
class Beta : public Probe {};
class Gamma : public Probe {};
class Special : public Beta {};
// A type without an update hook of its own, and a subclass with one.
class Silent : public UnitComponent {};
class Speaking : public Silent {
 public:
  void OnUpdate(float) override { journal->push_back("speaking:OnUpdate"); }
};
// Two more types without an update hook, and a subclass of one with a hook.
class Quiet : public UnitComponent {};
class Still : public UnitComponent {};
class Loud : public Quiet {
 public:
  void OnUpdate(float) override { journal->push_back("loud:OnUpdate"); }
};
// Template arguments are not part of a key: both are under "Twin".
template <int N>
class Twin : public Probe {};

struct RegistryWorld {
  test::ClientWorld world;
  std::vector<std::string> log;
  engine::Ref<Entity> unit;
  EntityFacadeForUnitComponentManager* facade = nullptr;
  RegistryWorld() {
    journal = &log;
    unit = engine::GameObject::Create("unit")->AddComponent<Entity>();  // woken: registry made
    facade = unit->FacadeUnitComponentManager();
  }
  ~RegistryWorld() { journal = nullptr; }
  const std::vector<std::string>& keys() const { return unit->mUnitComponentManager->keys(); }
  template <class T>
  std::shared_ptr<T> Add(const char* label) {
    auto c = facade->AddUnitComponent<T>();
    c->label = label;
    return c;
  }
  // A new T given as T: it replaces the registered one in place.
  template <class T>
  void Replace(const char* label) {
    auto c = std::make_shared<T>();
    c->label = label;
    facade->AddUnitComponent<T>(c);
  }
};

TEST(UnitComponentRegistryTest, OrderLookupByTypeArgumentAndReplacement) {
  RegistryWorld w;
  auto a = w.Add<Alpha>("a");
  w.Add<Beta>("b");
  w.Add<Gamma>("g");
  EXPECT_EQ(w.keys(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
  EXPECT_EQ(a->self(), w.unit);

  // The same type again: the first instance, order unchanged.
  EXPECT_EQ(w.facade->AddUnitComponent<Alpha>(), a);
  EXPECT_EQ(w.unit->mUnitComponentManager->GetCount(), 3);

  // The key is the type argument's short name: a Special given as Beta
  // replaces the Beta in place, without a hook, and is found as Beta only.
  auto s = std::make_shared<Special>();
  s->label = "s";
  EXPECT_EQ(w.facade->AddUnitComponent<Beta>(s), s);
  EXPECT_EQ(w.facade->GetUnitComponent<Beta>(), s.get());
  EXPECT_EQ(w.facade->GetUnitComponent<Special>(), nullptr);
  EXPECT_EQ(s->self(), w.unit);
  EXPECT_EQ(w.keys(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
  EXPECT_TRUE(w.log.empty());

  w.facade->InitAllUnitComponent();
  EXPECT_EQ(w.log, (std::vector<std::string>{"a:OnInit", "s:OnInit", "g:OnInit"}));
}

TEST(UnitComponentRegistryTest, RemovalCallsExitOnceAndLaterOnesMoveUp) {
  RegistryWorld w;
  w.Add<Alpha>("a");
  w.Add<Beta>("b");
  w.Add<Gamma>("g");
  w.facade->RemoveUnitComponent<Beta>();
  w.facade->RemoveUnitComponent<Beta>();  // not registered: nothing
  EXPECT_EQ(w.log, (std::vector<std::string>{"b:OnExit"}));
  EXPECT_EQ(w.keys(), (std::vector<std::string>{"Alpha", "Gamma"}));
  w.log.clear();
  w.facade->RemoveAllUnitComponent();
  EXPECT_EQ(w.log, (std::vector<std::string>{"a:OnExit", "g:OnExit"}));
  EXPECT_EQ(w.unit->mUnitComponentManager->GetCount(), 0);
  w.log.clear();
  w.facade->StartAllUnitComponent();
  EXPECT_TRUE(w.log.empty());
}

TEST(UnitComponentRegistryTest, ComponentsAddedOrRemovedDuringABroadcast) {
  struct Case {
    const char* what;
    std::function<void(RegistryWorld&)> hook;  // run by the first component's init
    std::vector<std::string> init, start;
  } cases[] = {
      {"added: reached from the next broadcast",
       [](RegistryWorld& w) { w.Add<Gamma>("g"); },
       {"a:OnInit", "b:OnInit"},
       {"a:OnStart", "b:OnStart", "g:OnStart"}},
      {"a later one removed: the walk stops at the shorter end",
       [](RegistryWorld& w) { w.facade->RemoveUnitComponent<Beta>(); },
       {"a:OnInit", "b:OnExit"},
       {"a:OnStart"}},
      {"itself removed: the next one moves into its place and is skipped this time",
       [](RegistryWorld& w) { w.facade->RemoveUnitComponent<Alpha>(); },
       {"a:OnInit", "a:OnExit"},
       {"b:OnStart"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    RegistryWorld w;
    auto a = w.Add<Alpha>("a");
    w.Add<Beta>("b");
    a->onInit = [&w, &c] { c.hook(w); };
    w.facade->InitAllUnitComponent();
    EXPECT_EQ(w.log, c.init);
    w.log.clear();
    w.facade->StartAllUnitComponent();
    EXPECT_EQ(w.log, c.start);
  }
}

// What a hook does to the registry while an update broadcast walks it. The
// component whose hook runs stays alive until the walk is over, and what left
// the registry is freed only then: every "freed" line comes after the walk's
// last hook line.
TEST(UnitComponentRegistryTest, HooksChangingTheRegistryDuringAnUpdate) {
  struct Case {
    const char* what;
    std::function<void(RegistryWorld&)> hook;  // run by the first component's update
    std::vector<std::string> update, freed, keys, next;
  } cases[] = {
      {"itself removed: its exit hook runs, it finishes its update, the one moved into its place is skipped",
       [](RegistryWorld& w) { w.facade->RemoveUnitComponent<Alpha>(); },
       {"a:OnExit", "a:OnUpdate", "g:OnUpdate"},
       {"a:freed"},
       {"Beta", "Gamma"},
       {"b:OnUpdate", "g:OnUpdate"}},
      {"itself replaced: no hook, the new one is reached from the next broadcast",
       [](RegistryWorld& w) { w.Replace<Alpha>("a2"); },
       {"a:OnUpdate", "b:OnUpdate", "g:OnUpdate"},
       {"a:freed"},
       {"Alpha", "Beta", "Gamma"},
       {"a2:OnUpdate", "b:OnUpdate", "g:OnUpdate"}},
      {"a later one replaced: the walk reaches the new one in its place",
       [](RegistryWorld& w) { w.Replace<Beta>("b2"); },
       {"a:OnUpdate", "b2:OnUpdate", "g:OnUpdate"},
       {"b:freed"},
       {"Alpha", "Beta", "Gamma"},
       {"a:OnUpdate", "b2:OnUpdate", "g:OnUpdate"}},
      {"one removed and one added: within the count taken, the new one is reached in the freed place",
       [](RegistryWorld& w) {
         w.facade->RemoveUnitComponent<Beta>();
         w.Add<Special>("s");
       },
       {"b:OnExit", "a:OnUpdate", "g:OnUpdate", "s:OnUpdate"},
       {"b:freed"},
       {"Alpha", "Gamma", "Special"},
       {"a:OnUpdate", "g:OnUpdate", "s:OnUpdate"}},
      {"all removed: every exit hook inside the walk, which then stops",
       [](RegistryWorld& w) { w.facade->RemoveAllUnitComponent(); },
       {"a:OnExit", "b:OnExit", "g:OnExit", "a:OnUpdate"},
       {"a:freed", "b:freed", "g:freed"},
       {},
       {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    RegistryWorld w;
    {
      // Only the registry holds them.
      auto a = w.Add<Alpha>("a");
      a->onUpdate = [&w, &c] { c.hook(w); };
      a->journalFree = true;
      w.Add<Beta>("b")->journalFree = true;
      w.Add<Gamma>("g")->journalFree = true;
    }
    w.facade->UpdateAllUnitComponent(0.1f);
    std::vector<std::string> hooks, freed;
    for (auto& line : w.log) {
      const bool isFree = line.ends_with(":freed");
      EXPECT_TRUE(isFree || freed.empty()) << line << " after a component was freed";
      (isFree ? freed : hooks).push_back(line);
    }
    std::sort(freed.begin(), freed.end());
    EXPECT_EQ(hooks, c.update);
    EXPECT_EQ(freed, c.freed);
    EXPECT_EQ(w.keys(), c.keys);
    w.log.clear();
    w.facade->UpdateAllUnitComponent(0.1f);
    EXPECT_EQ(w.log, c.next);
  }
}

// The update broadcast between components without an update hook: the
// places it reaches are those a walk over every entry reaches, also when the
// first component's hook changes the registry. Entries: a, Quiet, b, Still, g.
TEST(UnitComponentRegistryTest, UpdateAmongComponentsWithoutAHook) {
  struct Case {
    const char* what;
    std::function<void(RegistryWorld&)> hook;  // run by the first component's update
    std::vector<std::string> update, next;
  } cases[] = {
      {"nothing changed: the silent ones are passed over", [](RegistryWorld&) {},
       {"a:OnUpdate", "b:OnUpdate", "g:OnUpdate"},
       {"a:OnUpdate", "b:OnUpdate", "g:OnUpdate"}},
      {"a later one removed: never reached",
       [](RegistryWorld& w) { w.facade->RemoveUnitComponent<Beta>(); },
       {"b:OnExit", "a:OnUpdate", "g:OnUpdate"},
       {"a:OnUpdate", "g:OnUpdate"}},
      {"itself removed: a silent one moves into its place and the next is reached",
       [](RegistryWorld& w) { w.facade->RemoveUnitComponent<Alpha>(); },
       {"a:OnExit", "a:OnUpdate", "b:OnUpdate", "g:OnUpdate"},
       {"b:OnUpdate", "g:OnUpdate"}},
      {"the silent one after it removed: the later ones move up and are all reached",
       [](RegistryWorld& w) { w.facade->RemoveUnitComponent<Quiet>(); },
       {"a:OnUpdate", "b:OnUpdate", "g:OnUpdate"},
       {"a:OnUpdate", "b:OnUpdate", "g:OnUpdate"}},
      {"a silent one replaced in place by one with a hook: reached in this walk",
       [](RegistryWorld& w) { w.facade->AddUnitComponent<Quiet>(std::make_shared<Loud>()); },
       {"a:OnUpdate", "loud:OnUpdate", "b:OnUpdate", "g:OnUpdate"},
       {"a:OnUpdate", "loud:OnUpdate", "b:OnUpdate", "g:OnUpdate"}},
      {"one added: reached from the next broadcast",
       [](RegistryWorld& w) { w.Add<Special>("s"); },
       {"a:OnUpdate", "b:OnUpdate", "g:OnUpdate"},
       {"a:OnUpdate", "b:OnUpdate", "g:OnUpdate", "s:OnUpdate"}},
      {"a silent one removed and one added: the added one is reached within the count",
       [](RegistryWorld& w) {
         w.facade->RemoveUnitComponent<Still>();
         w.Add<Special>("s");
       },
       {"a:OnUpdate", "b:OnUpdate", "g:OnUpdate", "s:OnUpdate"},
       {"a:OnUpdate", "b:OnUpdate", "g:OnUpdate", "s:OnUpdate"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    RegistryWorld w;
    w.Add<Alpha>("a")->onUpdate = [&w, &c] { c.hook(w); };
    w.facade->AddUnitComponent<Quiet>();
    w.Add<Beta>("b");
    w.facade->AddUnitComponent<Still>();
    w.Add<Gamma>("g");
    w.facade->UpdateAllUnitComponent(0.1f);
    EXPECT_EQ(w.log, c.update);
    w.log.clear();
    w.facade->UpdateAllUnitComponent(0.1f);
    EXPECT_EQ(w.log, c.next);
  }
}

TEST(UnitComponentRegistryTest, ReAddingAfterRemoveAllStartsAFreshOrder) {
  RegistryWorld w;
  auto a = w.Add<Alpha>("a");
  w.Add<Beta>("b");
  w.facade->RemoveAllUnitComponent();
  EXPECT_EQ(w.facade->GetUnitComponent<Alpha>(), nullptr);
  w.log.clear();
  auto b2 = w.Add<Beta>("b2");
  auto a2 = w.Add<Alpha>("a2");
  EXPECT_NE(a2, a);
  EXPECT_EQ(w.keys(), (std::vector<std::string>{"Beta", "Alpha"}));
  EXPECT_EQ(w.facade->GetUnitComponent<Alpha>(), a2.get());
  EXPECT_EQ(w.facade->GetUnitComponent<Beta>(), b2.get());
  EXPECT_EQ(w.unit->mUnitComponentManager->Find("Alpha"), a2);
  w.facade->StartAllUnitComponent();
  EXPECT_EQ(w.log, (std::vector<std::string>{"b2:OnStart", "a2:OnStart"}));
  w.facade->RemoveUnitComponent<Beta>();
  EXPECT_EQ(w.facade->GetUnitComponent<Alpha>(), a2.get()) << "the one moved up is still found by its type";
  EXPECT_EQ(w.unit->mUnitComponentManager->Find("Alpha"), a2);
  EXPECT_EQ(w.unit->mUnitComponentManager->Find("Beta"), nullptr);
}

TEST(UnitComponentRegistryTest, KeysOfTypesThatDeriveFromEachOtherStayApart) {
  RegistryWorld w;
  auto b = w.Add<Beta>("b");
  auto s = w.Add<Special>("s");  // a Beta too, under its own key
  EXPECT_EQ(w.keys(), (std::vector<std::string>{"Beta", "Special"}));
  EXPECT_EQ(w.facade->GetUnitComponent<Beta>(), b.get());
  EXPECT_EQ(w.facade->GetUnitComponent<Special>(), s.get());
  EXPECT_EQ(w.facade->AddUnitComponent<Beta>(), b);
  w.facade->RemoveUnitComponent<Beta>();
  EXPECT_EQ(w.facade->GetUnitComponent<Beta>(), nullptr) << "the Special is not found under Beta's key";
  EXPECT_EQ(w.facade->GetUnitComponent<Special>(), s.get());
  EXPECT_EQ(w.log, (std::vector<std::string>{"b:OnExit"}));
}

TEST(UnitComponentRegistryTest, TypesOfOneShortNameShareTheirKey) {
  RegistryWorld w;
  auto one = w.Add<Twin<1>>("one");
  EXPECT_EQ(w.keys(), (std::vector<std::string>{"Twin"}));
  EXPECT_EQ(w.facade->GetUnitComponent<Twin<1>>(), one.get());
  EXPECT_EQ(w.facade->GetUnitComponent<Twin<2>>(), nullptr) << "registered, but not a Twin<2>";
  // The key holds another class: a new unregistered instance.
  auto loose = w.facade->AddUnitComponent<Twin<2>>();
  ASSERT_TRUE(loose);
  EXPECT_EQ(w.unit->mUnitComponentManager->GetCount(), 1);
  EXPECT_EQ(w.facade->GetUnitComponent<Twin<1>>(), one.get());
  // Given as Twin<2>, an instance replaces the Twin<1> in place.
  auto two = std::make_shared<Twin<2>>();
  w.facade->AddUnitComponent<Twin<2>>(two);
  EXPECT_EQ(w.keys(), (std::vector<std::string>{"Twin"}));
  EXPECT_EQ(w.facade->GetUnitComponent<Twin<1>>(), nullptr);
  EXPECT_EQ(w.facade->GetUnitComponent<Twin<2>>(), two.get());
  w.facade->RemoveUnitComponent<Twin<1>>();  // the same key
  EXPECT_EQ(w.unit->mUnitComponentManager->GetCount(), 0);
}

// The update broadcast may pass over a type that has no update hook, never
// over a subclass given as that type, also after a replacement in place.
TEST(UnitComponentRegistryTest, UpdateReachesSubclassesGivenAsATypeWithoutAnUpdateHook) {
  RegistryWorld w;
  w.facade->AddUnitComponent<Silent>(std::make_shared<Speaking>());
  w.facade->UpdateAllUnitComponent(0.1f);
  EXPECT_EQ(w.log, (std::vector<std::string>{"speaking:OnUpdate"}));
  w.log.clear();
  w.facade->AddUnitComponent<Silent>(std::make_shared<Silent>());
  w.facade->UpdateAllUnitComponent(0.1f);
  EXPECT_TRUE(w.log.empty());
  w.facade->AddUnitComponent<Silent>(std::make_shared<Speaking>());
  w.facade->UpdateAllUnitComponent(0.1f);
  EXPECT_EQ(w.log, (std::vector<std::string>{"speaking:OnUpdate"}));
}

TEST(UnitComponentRegistryTest, FacadeWithoutUnitOrRegistryDoesNothing) {
  test::ClientWorld world;
  EntityFacadeForUnitComponentManager none;
  EXPECT_EQ(none.AddUnitComponent<Alpha>(), nullptr);
  EXPECT_EQ(none.GetUnitComponent<Alpha>(true), nullptr);
  none.InitAllUnitComponent();
  // A component never keeps its unit: once the unit's object is destroyed, it reads none.
  auto go = engine::GameObject::Create("unit");
  auto unit = go->AddComponent<Entity>();
  auto a = unit->FacadeUnitComponentManager()->AddUnitComponent<Alpha>();
  engine::DestroyImmediate(go);
  EXPECT_FALSE(a->self());
}

// The owner read without a reference answers as the owner read with one.
TEST(UnitComponentRegistryTest, OwnerReadWithoutAReferenceFollowsTheOwner) {
  test::ClientWorld world;
  struct Case {
    const char* what;
    std::function<void(engine::Ref<Entity>&, engine::Ref<engine::GameObject>&)> change;
    bool owner;  // the component still reads its unit
  } cases[] = {
      {"bound", [](auto&, auto&) {}, true},
      {"its object destroyed, the unit still referenced", [](auto&, auto& go) { engine::DestroyImmediate(go); },
       false},
      {"the unit destroyed alone", [](auto& unit, auto&) { engine::DestroyImmediate(unit); }, false},
      {"the unit freed", [](auto& unit, auto& go) {
         engine::DestroyImmediate(go);
         unit.reset();
         go.reset();
       }, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto go = engine::GameObject::Create("unit");
    auto unit = go->AddComponent<Entity>();
    Entity* raw = unit.raw();
    auto a = unit->FacadeUnitComponentManager()->AddUnitComponent<Alpha>();
    c.change(unit, go);
    EXPECT_EQ(a->selfNow(), a->self().get());
    EXPECT_EQ(a->selfNow(), c.owner ? raw : nullptr);
  }
  Alpha unbound;
  EXPECT_EQ(unbound.selfNow(), nullptr);
}

}  // namespace
}  // namespace OmbrelClient::Character
