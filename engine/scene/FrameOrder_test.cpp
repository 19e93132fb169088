#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/base/TypeRegistry.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Probe_test.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSystem.h"
#include "engine/test/World.h"

namespace engine::test {
namespace {

// What client code may throw that is not a std::exception.
struct NotAnException {};

// A probe that also journals its fixed steps and answers a message that throws.
class FixedProbe : public Probe {
 public:
  std::function<void(FixedProbe&)> onFixed, onStart;
  void Start() override {
    Probe::Start();
    if (onStart) onStart(*this);
  }
  void FixedUpdate() override {
    Note("FixedUpdate");
    if (onFixed) onFixed(*this);
  }
  void Fail() { throw NotAnException{}; }
  static void Register() { TypeRegistry::Class<FixedProbe, Probe>("engine.test.FixedProbe").Message("Fail", &FixedProbe::Fail); }
};

class FrameOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Probe::Register();
    FixedProbe::Register();
    Probe::Reset();
  }
  Journal& j() { return *Probe::journal; }
  // The journal lines of one frame, without the wake callbacks.
  std::vector<std::string> Frame(int frame) const {
    std::vector<std::string> out;
    const std::string at = "@" + std::to_string(frame);
    for (auto& l : Probe::journal->lines)
      if (l.size() > at.size() && l.compare(l.size() - at.size(), at.size(), at) == 0 &&
          l.find(":Awake") == std::string::npos && l.find(":OnEnable") == std::string::npos)
        out.push_back(l);
    return out;
  }
  Ref<FixedProbe> Add(const std::string& label) {
    auto p = GameObject::Create(label)->AddComponent<FixedProbe>();
    p->label = label;
    return p;
  }
  World world{0.02};  // one fixed step per frame
};

TEST_F(FrameOrderTest, StartPrecedesTheFirstFixedStepOfAComponent) {
  auto a = Add("a");
  Ref<FixedProbe> fromFixed, fromUpdate;
  a->onFixed = [&](FixedProbe&) {
    if (!fromFixed) fromFixed = Add("fromFixed");
  };
  a->onUpdate = [&](Probe&) {
    if (!fromUpdate) fromUpdate = Add("fromUpdate");
  };
  world.RunFrames(2);
  // Woken before the frame: Start, then its first FixedUpdate in the same frame.
  // Woken in a fixed step: started before Update of that frame, first fixed
  // step in the next. Woken in Update: started before the next frame's steps.
  EXPECT_EQ(Frame(1), (std::vector<std::string>{"a:Start@1", "a:FixedUpdate@1", "fromFixed:Start@1", "a:Update@1",
                                                "fromFixed:Update@1", "a:LateUpdate@1", "fromFixed:LateUpdate@1"}));
  EXPECT_EQ(Frame(2),
            (std::vector<std::string>{"fromUpdate:Start@2", "a:FixedUpdate@2", "fromFixed:FixedUpdate@2",
                                      "fromUpdate:FixedUpdate@2", "a:Update@2", "fromFixed:Update@2",
                                      "fromUpdate:Update@2", "a:LateUpdate@2", "fromFixed:LateUpdate@2",
                                      "fromUpdate:LateUpdate@2"}));
}

// Within a pass, what an earlier behaviour does to a later one takes effect at
// once: disabled, deactivated or destroyed at once, the later one is not
// called after that point, and the pass goes on. Destroy waits for the
// destruction phase, so the later one still runs its whole frame.
TEST_F(FrameOrderTest, ALaterBehaviourStoppedInThePassIsNotCalledAfterThatPoint) {
  struct Case {
    const char* name;
    std::function<void(Ref<FixedProbe>&)> stop;
    std::vector<std::string> frame;  // after a's Update in the frame in which a acts on b
  };
  const Case cases[] = {
      {"disabled", [](Ref<FixedProbe>& b) { b->set_enabled(false); },
       {"b:OnDisable", "c:Update", "a:LateUpdate", "c:LateUpdate"}},
      {"object deactivated", [](Ref<FixedProbe>& b) { b->gameObject()->SetActive(false); },
       {"b:OnDisable", "c:Update", "a:LateUpdate", "c:LateUpdate"}},
      {"destroyed at once", [](Ref<FixedProbe>& b) { DestroyImmediate(b); },
       {"b:OnDisable", "b:OnDestroy", "c:Update", "a:LateUpdate", "c:LateUpdate"}},
      {"object destroyed at once", [](Ref<FixedProbe>& b) { DestroyImmediate(b->gameObjectRef()); },
       {"b:OnDisable", "b:OnDestroy", "c:Update", "a:LateUpdate", "c:LateUpdate"}},
      {"destroyed at the end of the frame", [](Ref<FixedProbe>& b) { Destroy(b); },
       {"b:Update", "c:Update", "a:LateUpdate", "b:LateUpdate", "c:LateUpdate", "b:OnDisable", "b:OnDestroy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto a = Add("a");
    auto b = Add("b");
    auto later = Add("c");
    world.RunFrames(1);
    a->onUpdate = [&](Probe& self) {
      self.onUpdate = nullptr;
      c.stop(b);
    };
    world.RunFrames(1);
    const int frame = static_cast<int>(world.loop().frameCount());
    const std::string at = "@" + std::to_string(frame);
    std::vector<std::string> expected = {"a:FixedUpdate" + at, "b:FixedUpdate" + at, "c:FixedUpdate" + at,
                                         "a:Update" + at};
    for (const std::string& line : c.frame) expected.push_back(line + at);
    EXPECT_EQ(Frame(frame), expected);
    world.RunFrames(1);
    const std::string next = "@" + std::to_string(frame + 1);
    EXPECT_FALSE(j().Has("b:Update" + next));
    EXPECT_TRUE(j().Has("c:Update" + next));
    for (auto* p : {&a, &b, &later})
      if (*p) DestroyImmediate((*p)->gameObjectRef());
  }
}

// The scene's own boundaries (lifecycle callbacks, named messages, the scene
// loader) log a throw of any type once and go on; the next frame runs.
// Components that override some of the per-frame callbacks.
class LateOnly : public Component {
 public:
  void LateUpdate() override {}
};
class FixedAndGUI : public Component {
 public:
  void FixedUpdate() override {}
  void OnGUI() override {}
};

// A registered class keeps the passes its callbacks override (a clone and
// AddComponent by type info take them from there), also when registered again.
TEST(ComponentPasses, ARegisteredClassKeepsThePassesItOverrides) {
  Probe::Register();
  FixedProbe::Register();
  TypeRegistry::Class<LateOnly, Component>("engine.test.LateOnly");
  TypeRegistry::Class<FixedAndGUI, Component>("engine.test.FixedAndGUI");
  TypeRegistry::Class<FixedAndGUI, Component>("engine.test.FixedAndGUI");
  struct Case {
    const char* name;
    std::type_index type;
    uint32_t passes;
  };
  const Case cases[] = {
      {"LateOnly", typeid(LateOnly), Component::kLateUpdatePass},
      {"FixedAndGUI (registered twice)", typeid(FixedAndGUI), Component::kFixedUpdatePass | Component::kGUIPass},
      {"Probe", typeid(Probe), Component::ClassTraits<Probe>()},
      {"FixedProbe", typeid(FixedProbe), Component::ClassTraits<FixedProbe>()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TypeInfo* info = TypeRegistry::Find(c.type);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->traits, c.passes);
  }
  EXPECT_EQ(Component::ClassTraits<FixedProbe>() & Component::kFixedUpdatePass, Component::kFixedUpdatePass);
}

TEST(SceneBoundaries, CatchWhateverIsThrown) {
  struct Case {
    const char* name;
    // Makes the boundary throw once, within one frame.
    std::function<void(World&)> act;
    const char* where;  // in the logged error
  };
  auto add = [](const std::string& label) {
    auto p = GameObject::Create(label)->AddComponent<FixedProbe>();
    p->label = label;
    return p;
  };
  const Case cases[] = {
      {"Update",
       [&](World& w) {
         add("bad")->onUpdate = [](Probe& self) {
           self.onUpdate = nullptr;
           throw NotAnException{};
         };
         w.RunFrames(1);
       },
       "in Update of"},
      {"FixedUpdate",
       [&](World& w) {
         add("bad")->onFixed = [](FixedProbe& self) {
           self.onFixed = nullptr;
           throw NotAnException{};
         };
         w.RunFrames(1);
       },
       "in FixedUpdate of"},
      {"named message",
       [&](World& w) {
         add("bad")->gameObject()->SendMessage("Fail");
         w.RunFrames(1);
       },
       "in message Fail of"},
      {"scene loader",
       [&](World& w) {
         w.scenes().SetSceneLoader([](const std::string&, Scene&) { throw NotAnException{}; },
                                   [](const std::string&) { return true; });
         w.scenes().RequestLoad("Broken");
         w.RunFrames(1);
       },
       "Scene 'Broken' failed to load"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w(0.02);
    Probe::Register();
    FixedProbe::Register();
    Probe::Reset();
    auto good = add("good");
    w.scenes().DontDestroyOnLoad(*good->gameObject());
    EXPECT_NO_THROW(c.act(w));
    EXPECT_EQ(w.log().ErrorCount(), 1u) << w.log().Dump();
    EXPECT_EQ(w.log().Count(c.where), 1u) << w.log().Dump();
    EXPECT_EQ(w.log().Count("unknown exception"), 1u) << w.log().Dump();
    EXPECT_FALSE(w.loop().inFrame());
    EXPECT_NO_THROW(w.RunFrames(1));
    EXPECT_TRUE(Probe::journal->Has("good:Update@2")) << "the next frame runs";
  }
}

// A log sink that throws while an error is reported lets the exception leave
// a scene pass (the frame's phase guard catches it). No component is lost: the
// ones the start pass had not reached start in the next pass, and components
// added after an interrupted update pass join the next one.
TEST(SceneBoundaries, APassLeftByAnExceptionLosesNoComponent) {
  struct ThrowingSink : LogSink {
    std::string trigger;
    void Write(LogType type, std::string_view message, const Object*) override {
      if (type == LogType::Error && !trigger.empty() && message.find(trigger) != std::string_view::npos) {
        trigger.clear();
        throw NotAnException{};
      }
    }
  };
  struct Case {
    const char* name;
    const char* trigger;
    std::vector<std::string> expected;  // lines that must be journaled
  };
  const Case cases[] = {
      {"start pass", "in Start of", {"b:Start@1", "b:Update@1", "c:Start@2", "c:Update@2"}},
      {"update pass", "in Update of", {"b:Start@1", "b:Update@2", "c:Start@2", "c:Update@2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ThrowingSink sink;
    World w(0.02);
    Probe::Register();
    FixedProbe::Register();
    Probe::Reset();
    Debug::AddSink(&sink);
    sink.trigger = c.trigger;
    auto fail = [](Probe&) { throw NotAnException{}; };
    auto a = GameObject::Create("a")->AddComponent<FixedProbe>();
    a->label = "a";
    a->onStart = [fail](FixedProbe& p) { fail(p); };
    a->onUpdate = fail;
    auto b = GameObject::Create("b")->AddComponent<FixedProbe>();
    b->label = "b";
    EXPECT_NO_THROW(w.RunFrames(1));
    auto late = GameObject::Create("c")->AddComponent<FixedProbe>();
    late->label = "c";
    EXPECT_NO_THROW(w.RunFrames(1));
    for (const std::string& line : c.expected) EXPECT_TRUE(Probe::journal->Has(line)) << line;
  }
}

}  // namespace
}  // namespace engine::test
