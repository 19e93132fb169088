/*
 * Checks scene behaviour through a World, which runs whole frames on demand, and through Probe
 * components, which record callbacks and messages in a shared journal. Most tests build a few
 * objects, act on them or run frames, then compare the journal or the object state with the
 * expected result. Lines such as probe:Ping@3 end in the frame number, so a test can also tell
 * when something ran. Expected errors are looked up in the world's log, not in the journal.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/runtime/FrameLoop.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Probe_test.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "engine/test/World.h"

namespace engine::test {
namespace {

// The journal is reached through a static pointer, so it is reset before each test to keep lines
// of an earlier one out. GoogleTest builds the fixture first, so the World already exists when
// SetUp runs.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Probe::Register();
    Probe::Reset();
  }
  Journal& j() { return *Probe::journal; }
  World world;
};

TEST_F(SceneTest, NamedMessagesReachEveryAnsweringComponent) {
  auto go = GameObject::Create("a");
  auto p1 = go->AddComponent<Probe>();
  p1->label = "one";
  auto p2 = go->AddComponent<Probe>();
  p2->label = "two";
  p2->set_enabled(false);
  auto child = GameObject::Create("child");
  child->transform()->SetParent(go->transform());
  child->AddComponent<Probe>()->label = "child";
  // Drops whatever the set-up recorded, because the checks below compare the complete list of
  // lines.
  j().lines.clear();

  go->SendMessage("Ping");
  EXPECT_EQ(j().lines, (std::vector<std::string>{"one:Ping@0", "two:Ping@0"})) << "disabled behaviours answer too";
  j().lines.clear();
  go->SendMessage("PingWith", Variant(42));
  EXPECT_EQ(j().lines, (std::vector<std::string>{"one:PingWith 42", "two:PingWith 42"}));
  j().lines.clear();
  // Unlike SendMessage, this also reaches children: two probes on the object and one below it give
  // three lines, the child's last.
  go->BroadcastMessage("Ping");
  EXPECT_EQ(j().lines.size(), 3u);
  EXPECT_EQ(j().lines.back(), "child:Ping@0");

  j().lines.clear();
  go->SendMessage("NobodyAnswers");
  EXPECT_TRUE(j().lines.empty());
  EXPECT_EQ(world.log().ErrorCount(), 0u) << "no receiver is not an error";
  go->SendMessage("NobodyAnswers", SendMessageOptions::RequireReceiver);
  EXPECT_EQ(world.log().ErrorCount(), 1u);
}

TEST_F(SceneTest, TimedCallsByNameRunRepeatAndCancel) {
  auto p = GameObject::Create("a")->AddComponent<Probe>();  // 30 frames per second
  p->Invoke("Ping", 0.1f);
  EXPECT_TRUE(p->IsInvoking("Ping"));
  world.RunFrames(2);
  EXPECT_EQ(j().Count("probe:Ping@3"), 0u);
  world.RunFrames(2);
  // Frame 3 falls at 3/30 s, exactly the 0.1 s delay, so rounding may put the call in frame 3 or
  // in frame 4. The sum accepts either one, but not both and not neither.
  EXPECT_EQ(j().Count("probe:Ping@3") + j().Count("probe:Ping@4"), 1u);
  EXPECT_FALSE(p->IsInvoking());

  j().lines.clear();
  p->InvokeRepeating("Ping", 0.0f, 0.2f);
  world.RunFrames(13);  // t = 0.1333 .. 0.5667: calls at about 0.133, 0.333, 0.533
  size_t pings = 0;
  // Searching backwards from position 0 can match only at the start of the line, so this is a
  // prefix test; the bool adds 0 or 1.
  for (auto& l : j().lines) pings += l.rfind("probe:Ping", 0) == 0;
  EXPECT_EQ(pings, 3u);
  p->CancelInvoke("Ping");
  // Twenty more frames run from about 0.567 s to 1.233 s, where a repeat still alive would have
  // fired near 0.733, 0.933 and 1.133.
  world.RunFrames(20);
  size_t after = 0;
  for (auto& l : j().lines) after += l.rfind("probe:Ping", 0) == 0;
  EXPECT_EQ(after, pings);

  // No frame runs before the check, so an unknown method name must be reported by Invoke itself,
  // not when the call falls due.
  p->Invoke("NoSuchMethod", 0.0f);
  EXPECT_TRUE(world.log().Contains("Trying to Invoke method: Probe.NoSuchMethod couldn't be called."));
}

TEST_F(SceneTest, FindSeesActiveObjectsOnlyAndTransformFindSeesInactiveChildren) {
  auto root = GameObject::Create("Root");
  auto mid = GameObject::Create("Mid");
  mid->transform()->SetParent(root->transform());
  auto leaf = GameObject::Create("Leaf");
  leaf->transform()->SetParent(mid->transform());
  // Player is a built-in tag, so this does not depend on the content settings.
  leaf->set_tag("Player");

  EXPECT_EQ(GameObject::Find("Leaf"), leaf);
  EXPECT_EQ(GameObject::Find("Root/Mid/Leaf"), leaf);
  // A path that does not start with "/" may start at any object; one that
  // does starts at a root object.
  EXPECT_EQ(GameObject::Find("Mid/Leaf"), leaf);
  EXPECT_EQ(GameObject::Find("/Root/Mid/Leaf"), leaf);
  EXPECT_FALSE(GameObject::Find("/Mid/Leaf"));
  EXPECT_FALSE(GameObject::Find("Mid/Nothing"));
  EXPECT_EQ(GameObject::FindWithTag("Player"), leaf);
  // Leaf keeps its own active flag but is inactive through its parent, so the global searches must
  // lose both objects.
  mid->SetActive(false);
  EXPECT_FALSE(GameObject::Find("Leaf"));
  EXPECT_FALSE(GameObject::Find("Mid"));
  EXPECT_FALSE(GameObject::FindWithTag("Player"));
  EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Player").empty());
  // A search from a Transform walks the child lists whatever their active state, so it still finds
  // the leaf.
  EXPECT_EQ(root->transform()->Find("Mid/Leaf")->gameObject(), leaf.raw());
  EXPECT_FALSE(root->transform()->Find("Mid/Nothing"));
  // A tag that is not defined throws, unlike a defined tag that no active object carries, which
  // gives null.
  EXPECT_THROW(GameObject::FindWithTag("NoSuchTag"), ArgumentException);
  EXPECT_THROW(leaf->set_tag("NoSuchTag"), ArgumentException);
}

TEST_F(SceneTest, HierarchyKeepsWorldPlacementWhenReparented) {
  auto parent = GameObject::Create("p");
  parent->transform()->set_position(Vector3(10, 0, 0));
  parent->transform()->set_eulerAngles(Vector3(0, 90, 0));
  auto child = GameObject::Create("c");
  child->transform()->set_position(Vector3(10, 0, 5));
  child->transform()->SetParent(parent->transform(), true);
  EXPECT_EQ(child->transform()->position(), Vector3(10, 0, 5));
  // The child is 5 along world Z from its parent. A yaw of 90 degrees turns the parent's local X
  // axis to world -Z, so that offset reads as -5 on local X.
  EXPECT_EQ(child->transform()->localPosition(), Vector3(-5, 0, 0));
  EXPECT_EQ(child->transform()->GetSiblingIndex(), 0);
  // A parented object leaves the scene's root list, which goes from two entries to one and back to
  // two when the parent is cleared.
  EXPECT_EQ(world.scenes().activeScene().rootCount(), 1);
  child->transform()->SetParent(nullptr);
  EXPECT_EQ(world.scenes().activeScene().rootCount(), 2);
}

// Does not use the fixture, whose World is made without a content folder; the probe set-up is
// therefore repeated by hand.
TEST(SceneLoad, AtTheEndOfTheFrameDestroysEverythingNotKept) {
  Probe::Register();
  Probe::Reset();
  auto j = []() -> Journal& { return *Probe::journal; };
  // A content folder of its own, with one scene.
  namespace fs = std::filesystem;
  fs::path content = World::TempDir("scene-load");
  fs::copy_file(fs::path(World::ContentDir()) / "settings.json", content / "settings.json");
  fs::create_directories(content / "Scenes");
  std::ofstream(content / "Scenes" / "Next.json") << R"({"objects": [{"name": "GlobalObject"}]})";
  World world(1.0 / 30.0, content.string());
  auto kept = GameObject::Create("Kept");
  DontDestroyOnLoad(kept);
  auto keptChild = GameObject::Create("KeptChild");
  // Only the parent was marked as kept; the child must survive because it hangs below it.
  keptChild->transform()->SetParent(kept->transform());
  auto gone = GameObject::Create("Gone");
  auto probe = gone->AddComponent<Probe>();
  bool sawGoneInLate = false;
  probe->onUpdate = [&](Probe&) {
    // Requested in the middle of frame 1: the same object's LateUpdate must still run in that
    // frame, and the object must be gone once the frame is over.
    SceneManager::LoadScene("Next");
  };
  auto late = kept->AddComponent<Probe>();
  late->label = "kept";
  world.RunFrames(1);
  sawGoneInLate = j().Has("probe:LateUpdate@1");
  EXPECT_TRUE(sawGoneInLate) << "the load waits for the end of the frame";
  EXPECT_FALSE(gone);
  EXPECT_TRUE(kept);
  EXPECT_TRUE(keptChild);
  EXPECT_EQ(world.scenes().activeScene().name(), "Next");
  EXPECT_TRUE(GameObject::Find("GlobalObject")) << "the new scene's objects are made";
  EXPECT_FALSE(j().Has("kept:OnDestroy@1"));

  EXPECT_FALSE(world.scenes().RequestLoad("NoSuchScene"));
  EXPECT_TRUE(world.log().Contains("Scene 'NoSuchScene' couldn't be loaded"));
  fs::remove_all(content);
}

TEST_F(SceneTest, ObjectsKeptByRefAcrossASceneLoadReadAsDestroyed) {
  // This loader makes no objects, so the scene needs no content file. The existence check is an
  // empty function, and LoadNow is still expected to accept the name.
  world.scenes().SetSceneLoader([](const std::string&, Scene&) {}, {});
  auto root = GameObject::Create("Root");
  auto child = GameObject::Create("Child");
  child->transform()->SetParent(root->transform());
  Ref<Transform> t = child->transformRef();
  Ref<Transform> rootTransform = root->transformRef();
  Ref<Probe> probe = child->AddComponent<Probe>();
  ASSERT_TRUE(world.scenes().LoadNow("Empty"));  // frees the scene the objects were in
  EXPECT_FALSE(child);
  EXPECT_FALSE(t);

  // Each access sits in its own lambda, so one that fails to throw does not hide the others, and
  // the trace below names it.
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"GetSiblingIndex", [&] { t->GetSiblingIndex(); }},
      {"root's GetSiblingIndex", [&] { rootTransform->GetSiblingIndex(); }},
      {"position", [&] { t->position(); }},
      {"parent", [&] { t->parent(); }},
      {"childCount", [&] { root->transform()->childCount(); }},
      {"scene", [&] { child->scene(); }},
      {"activeSelf", [&] { child->activeSelf(); }},
      {"transform", [&] { child->transform(); }},
      {"GetComponent", [&] { child->GetComponent<Probe>(); }},
      {"AddComponent", [&] { child->AddComponent<Probe>(); }},
      {"tag", [&] { child->tag(); }},
      {"component's tag", [&] { probe->tag(); }},
      {"component's SendMessage", [&] { probe->SendMessage("Ping"); }},
  };
  for (auto& [what, call] : calls) {
    SCOPED_TRACE(what);
    EXPECT_THROW(call(), MissingReferenceException);
  }
  EXPECT_EQ(child->name(), "Child") << "the name stays readable for log lines";
  // These two accessors return null where the calls above throw; the component lookups in
  // SceneTemplates.h test for that null.
  EXPECT_EQ(probe->gameObject(), nullptr) << "a destroyed component has no object";
  EXPECT_EQ(probe->transform(), nullptr);
}

TEST_F(SceneTest, LayersAndTagsComeFromTheContentSettings) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  // Ground and the Hero tag are not among the defaults in TagManager.cpp, so finding them shows
  // that the content settings were applied.
  EXPECT_GT(LayerMask::NameToLayer("Ground"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
  // Default is layer 0 and gives bit 0, value 1; the unknown name adds nothing.
  EXPECT_EQ(LayerMask::GetMask({"Default", "NoSuchLayer"}), 1);
  EXPECT_EQ(LayerMask::LayerToName(LayerMask::NameToLayer("Ground")), "Ground");
  EXPECT_TRUE(TagManager::IsTag("Hero"));
}

}  // namespace
}  // namespace engine::test
