#include "units/UnitComponentManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "testsupport/ClientWorld.h"
#include "units/Entity.h"
#include "units/EntityFacadeForUnitComponentManager.h"

namespace OmbrelClient::Character {
namespace {

std::vector<std::string>* journal = nullptr;

// Records its hooks as "<label>:<hook>"; its init may run a side action once.
class Probe : public UnitComponent {
 public:
  std::string label = "probe";
  std::function<void()> onInit;
  void OnInit() override {
    journal->push_back(label + ":OnInit");
    if (auto f = std::exchange(onInit, nullptr)) f();
  }
  void OnStart() override { journal->push_back(label + ":OnStart"); }
  void OnExit() override { journal->push_back(label + ":OnExit"); }
};
class Alpha : public Probe {};
class Beta : public Probe {};
class Gamma : public Probe {};
class Special : public Beta {};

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
  EXPECT_EQ(w.facade->GetUnitComponent<Beta>(), s);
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

}  // namespace
}  // namespace OmbrelClient::Character
