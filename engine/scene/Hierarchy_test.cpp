// Objects being destroyed take nothing new, and a destroyed tree is freed once
// no outside Ref reaches it.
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

// Probe's journal is static and outlives a test, so SetUp resets it; the World is a member and is
// new for each test.
class HierarchyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Probe::Register();
    Probe::Reset();
  }
  // Every object of the active scene, depth first, destroyed or not.
  std::vector<GameObject*> SceneObjects() {
    std::vector<GameObject*> out;
    std::function<void(GameObject&)> walk = [&](GameObject& go) {
      out.push_back(&go);
      // A destroyed object is listed, so that the test can report it, but not entered, because its
      // transform() would throw.
      if (go.IsDestroyed()) return;
      for (int i = 0; i < go.transform()->childCount(); ++i) walk(*go.transform()->GetChildRaw(i)->gameObject());
    };
    for (auto& root : world.scenes().activeScene().roots()) walk(*root);
    return out;
  }
  World world;
};

// Each case runs inside OnDestroy of a component on the dying object "dying"
// (a child "inner" below it) and tries to add to it.
TEST_F(HierarchyTest, AnObjectBeingDestroyedTakesNoComponentChildOrParent) {
  // Made once outside the loop; a template is in no scene, so the clean-up of the roots after each
  // round leaves it for the next.
  auto tpl = GameObject::CreateTemplate("tpl");
  struct Case {
    const char* what;
    std::function<void(GameObject& dying, GameObject& inner)> act;
  };
  const std::vector<Case> cases = {
      {"AddComponent on the dying object", [](GameObject& d, GameObject&) { d.AddComponent<Probe>(); }},
      {"AddComponent on a dying child", [](GameObject&, GameObject& i) { i.AddComponent<Probe>(); }},
      {"a new child", [](GameObject& d, GameObject&) { GameObject::Create("late")->transform()->SetParent(d.transform()); }},
      {"Instantiate under it", [&](GameObject& d, GameObject&) { Instantiate(tpl, d.transform()); }},
      {"its child moved out", [](GameObject&, GameObject& i) { i.transform()->SetParent(nullptr); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool immediate : {true, false}) {
      SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
      world.log().Clear();
      auto dying = GameObject::Create("dying");
      auto inner = GameObject::Create("inner");
      inner->transform()->SetParent(dying->transform());
      auto p = dying->AddComponent<Probe>();
      bool threw = false;
      // Catches the exception inside the callback, where its type can be checked. Any other
      // exception leaves threw false, and the case fails.
      p->onDestroy = [&](Probe&) {
        try {
          c.act(*dying, *inner);
        } catch (const MissingReferenceException&) {
          threw = true;
        }
      };
      if (immediate) DestroyImmediate(dying);
      else Destroy(dying);
      // The deferred Destroy takes effect in this frame. After DestroyImmediate the frame checks
      // that the loop copes with what the refused call left behind.
      world.RunFrames(1);
      EXPECT_TRUE(threw);
      EXPECT_FALSE(dying);
      EXPECT_FALSE(inner);
      // The scene need not be empty: in the "a new child" case Create("late") succeeds and just
      // SetParent throws, so "late" stays as a live root.
      for (GameObject* go : SceneObjects()) {
        EXPECT_FALSE(go->IsDestroyed()) << go->name() << " left in the scene";
        EXPECT_NE(go->name(), "inner") << "moved out of a dying tree";
      }
      for (auto& c : AllActiveComponents()) EXPECT_TRUE(c->gameObject()) << "a component without an object";
      // Removes such leftovers, so the next round starts with an empty scene.
      for (auto& root : world.scenes().activeScene().GetRootGameObjects()) DestroyImmediate(root);
    }
  }
}

TEST_F(HierarchyTest, ADestroyedParentIsRefusedNotReadAsNone) {
  auto parent = GameObject::Create("parent");
  // Taken before the destruction, since transformRef() throws afterwards. The Ref keeps the
  // memory, so pt.raw() below is a valid pointer to a destroyed transform and not null.
  Ref<Transform> pt = parent->transformRef();
  auto tpl = GameObject::CreateTemplate("tpl");
  tpl->AddComponent<Probe>();
  DestroyImmediate(parent);
  auto loose = GameObject::Create("loose");
  auto below = GameObject::Create("below");
  below->transform()->SetParent(loose->transform());

  // Read as null, the dead parent would mean "move to the root", and the Instantiate below would
  // leave a clone there. Both the Ref and the raw pointer form must throw instead.
  EXPECT_THROW(loose->transform()->SetParent(pt), MissingReferenceException);
  EXPECT_THROW(below->transform()->SetParent(pt.raw(), false), MissingReferenceException);
  EXPECT_EQ(below->transform()->parentRaw(), loose->transform()) << "a refused move changes nothing";
  EXPECT_THROW(Instantiate(tpl, pt.raw()), MissingReferenceException);
  // The template carries a Probe, so a woken clone would have written an Awake line.
  EXPECT_TRUE(Probe::journal->lines.empty()) << "no clone was made or woken";
  // The one root is "loose"; "below" is still its child and "parent" is gone.
  EXPECT_EQ(world.scenes().activeScene().rootCount(), 1);
}

// Fields name the object itself and a parent: reference cycles through the
// tree unless destruction lets go of what the tree holds.
TEST_F(HierarchyTest, ADestroyedTreeIsFreedOnceNoOutsideRefReachesIt) {
  // The loader fills in nothing, so loading "next" leaves just the removal of the old scene's
  // objects to observe.
  world.scenes().SetSceneLoader([](const std::string&, Scene&) {}, {});
  const std::vector<std::pair<const char*, std::function<void(Ref<GameObject>&)>>> ways = {
      {"DestroyImmediate", [](Ref<GameObject>& go) { DestroyImmediate(go); }},
      {"Destroy", [&](Ref<GameObject>& go) {
         Destroy(go);
         world.RunFrames(1);
       }},
      {"scene load", [&](Ref<GameObject>&) { world.scenes().LoadNow("next"); }},
  };
  for (const auto& [what, destroy] : ways) {
    SCOPED_TRACE(what);
    auto root = GameObject::Create("root");
    auto child = GameObject::Create("child");
    child->transform()->SetParent(root->transform());
    auto self = root->AddComponent<Probe>();
    // Closes a cycle: the root holds its component list, and the probe in it holds the root.
    self->target = root;
    auto up = child->AddComponent<Probe>();
    up->target = root;
    // Weak pointers watch the memory without keeping it. By index: 0 root, 1 child, 2 the root's
    // probe, 3 the child's probe, 4 the child's transform.
    std::vector<std::weak_ptr<Object>> memory = {root.shared(), child.shared(), self.shared(), up.shared(),
                                                 child->transformRef().shared()};
    Ref<Probe> outside = up;  // an outside Ref keeps what it reaches
    // The test's own Refs must go, or they would keep the objects themselves. root goes last
    // because destroy needs it.
    self.reset();
    up.reset();
    child.reset();
    destroy(root);
    root.reset();
    // outside holds the child's probe (3), whose target holds the root (0). Once outside is
    // dropped, all five must be free.
    EXPECT_FALSE(memory[3].expired()) << "reached from outside";
    EXPECT_FALSE(memory[0].expired()) << "its field still names the root";
    outside.reset();
    for (size_t i = 0; i < memory.size(); ++i) EXPECT_TRUE(memory[i].expired()) << "object " << i << " leaked";
  }
}

}  // namespace
}  // namespace engine::test
