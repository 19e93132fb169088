/*
 * Runs an Animator frame by frame in a test world and checks its states, times and parameters
 * against small controllers written as JSON. Most tests follow one pattern: write parameters or
 * call Play, run some frames of 0.1 s, then read the state info. State carries over from step to
 * step within a test, so the order of writes and frames matters. The last tests cover the loading
 * path, from content assets and malformed texts to a controller named by path.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/base/Exceptions.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/test/World.h"

namespace engine {
namespace {

// A small controller: idle <-> run on a bool, attack on a trigger ending by
// exit time, a blended jump on an int, and a second layer.
constexpr const char* kController = R"({
  "parameters": [{"name": "IsMove", "type": "Bool"}, {"name": "Attack", "type": "Trigger"},
                 {"name": "Jump", "type": "Int", "default": 0}, {"name": "Speed", "type": "Float", "default": 1.5}],
  "clips": [{"name": "idle", "length": 1.0}, {"name": "run", "length": 0.5}, {"name": "attack", "length": 0.4},
            {"name": "jump", "length": 2.0}],
  "layers": [
    {"name": "Base", "defaultState": "idle",
     "states": [{"name": "idle", "tag": "breath", "clip": "idle", "loop": true},
                {"name": "run", "tag": "run", "clip": "run", "loop": true, "speed": 2},
                {"name": "attack", "tag": "attack1", "clip": "attack"},
                {"name": "jump", "tag": "air", "clip": "jump"}],
     "transitions": [{"from": "idle", "to": "run", "conditions": [{"parameter": "IsMove", "mode": "If"}]},
                     {"from": "run", "to": "idle", "conditions": [{"parameter": "IsMove", "mode": "IfNot"}]},
                     {"from": "Any", "to": "attack", "conditions": [{"parameter": "Attack", "mode": "If"}]},
                     {"from": "attack", "to": "idle", "hasExitTime": true, "exitTime": 1.0},
                     {"from": "Any", "to": "jump", "duration": 0.3,
                      "conditions": [{"parameter": "Jump", "mode": "Greater", "threshold": 0}]}]},
    {"name": "Face", "states": [{"name": "Empty"}, {"name": "blink", "tag": "blink"}]}
  ]})";

// One object with an Animator playing kController. The members are built in declaration order, so
// the world exists before the object created in it.
struct AnimWorld {
  test::World world{0.1};
  Ref<GameObject> go = GameObject::Create("Model");
  Ref<Animator> animator = go->AddComponent<Animator>();
  AnimWorld() { animator->set_runtimeAnimatorController(AnimatorController::Parse(kController, "test")); }
  // Turns the current state into a readable tag by trying each tag the controllers use, since the
  // info is queried by tag rather than asked for its text. "?" means that none matched.
  std::string Tagged(int layer = 0) const {
    auto info = animator->GetCurrentAnimatorStateInfo(layer);
    for (const char* t : {"breath", "run", "attack1", "air", "blink", ""})
      if (info.IsTag(t)) return t;
    return "?";
  }
};

TEST(AnimatorTest, ParametersReadBackByNameAndHashWithDefaultsAndKinds) {
  AnimWorld w;
  auto& a = *w.animator;
  EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 1.5f);
  a.SetBool(Animator::StringToHash("IsMove"), true);
  EXPECT_TRUE(a.GetBool("IsMove"));
  a.SetInteger("Jump", 3);
  EXPECT_EQ(a.GetInteger(Animator::StringToHash("Jump")), 3);
  // IsMove is a Bool, so the integer write must leave it true. The unknown name "Missing" is
  // likewise ignored on writing and reads back as false or 0.
  a.SetInteger("IsMove", 7);  // wrong kind: ignored
  a.SetBool("Missing", true);
  EXPECT_TRUE(a.GetBool("IsMove"));
  EXPECT_FALSE(a.GetBool("Missing"));
  EXPECT_EQ(a.GetInteger("Missing"), 0);
  EXPECT_EQ(Animator::StringToHash("IsIdle"), Animator::StringToHash(std::string("IsIdle")));
  // Compares the table-free compile-time loop with the zlib result over an empty name, plain
  // names, a full path with a space and a dot, and bytes above 0x7F. The last one would differ if
  // the characters were sign-extended instead of taken as unsigned bytes.
  for (std::string_view name : {"", "a", "attack1", "conjure4", "Action Layer.Empty", "\xe5\x8a\xa8"}) {
    SCOPED_TRACE(std::string(name));
    EXPECT_EQ(AnimatorConstantHash(name), Animator::StringToHash(name)) << "the compile-time hash is the same";
  }
  // This is the standard CRC-32 check value, so both hashes are tied to the published algorithm
  // and not merely to each other.
  static_assert(AnimatorConstantHash("123456789") == static_cast<int32_t>(0xCBF43926u));
  EXPECT_NE(Animator::StringToHash("IsIdle"), Animator::StringToHash("IsMove"));
}

TEST(AnimatorTest, TransitionsFollowParametersFrameByFrame) {
  AnimWorld w;
  EXPECT_EQ(w.Tagged(), "breath");
  w.world.RunFrames(2);
  // Two frames of 0.1 s over the 1 s idle clip give 0.2.
  EXPECT_NEAR(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5);
  w.animator->SetBool("IsMove", true);
  w.world.RunFrames(1);
  EXPECT_EQ(w.Tagged(), "run");
  // The frame that switches state enters the new one at time 0; its time starts to run in the
  // following frame.
  EXPECT_NEAR(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1e-5);
  w.world.RunFrames(1);  // 0.1 s at state speed 2 over a 0.5 s clip
  EXPECT_NEAR(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-5);
  // The animator's speed multiplies the state's: 0.1 s * 2 * 0.5 over 0.5 s adds 0.2, taking 0.4
  // to 0.6.
  w.animator->speed = 0.5f;
  w.world.RunFrames(1);
  EXPECT_NEAR(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-5);
  w.animator->SetBool("IsMove", false);
  w.world.RunFrames(1);
  EXPECT_EQ(w.Tagged(), "breath");
}

TEST(AnimatorTest, TriggerIsUsedUpAndExitTimeEndsTheState) {
  AnimWorld w;
  w.animator->SetTrigger("Attack");
  w.world.RunFrames(1);
  EXPECT_EQ(w.Tagged(), "attack1");
  // A trigger can be read through GetBool; it is false again because the transition that fired
  // consumed it.
  EXPECT_FALSE(w.animator->GetBool("Attack"));
  w.world.RunFrames(3);  // 0.3 of 0.4 s
  EXPECT_EQ(w.Tagged(), "attack1");
  // The fourth frame after entry brings the time to 0.4 of 0.4 s, which reaches the exit time of
  // 1.0 and returns to idle without any write.
  w.world.RunFrames(1);
  EXPECT_EQ(w.Tagged(), "breath");
}

TEST(AnimatorTest, BlendedTransitionKeepsTheSourceCurrentForItsDuration) {
  AnimWorld w;
  // Jump is an Int and is not used up by firing, so the condition keeps holding through the rest
  // of the test.
  w.animator->SetInteger("Jump", 1);
  w.world.RunFrames(1);
  EXPECT_TRUE(w.animator->IsInTransition(0));
  EXPECT_EQ(w.Tagged(), "breath");
  EXPECT_TRUE(w.animator->GetNextAnimatorStateInfo(0).IsTag("air"));
  // The first frame starts the blend and these two bring it to 0.2 of its 0.3 s. The next one
  // completes it, and only then does the target become the current state.
  w.world.RunFrames(2);
  EXPECT_TRUE(w.animator->IsInTransition(0));
  w.world.RunFrames(1);
  EXPECT_FALSE(w.animator->IsInTransition(0));
  EXPECT_EQ(w.Tagged(), "air");
  // The target's time ran during the blend: 0.3 s of a 2 s clip.
  EXPECT_NEAR(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.15f, 1e-5);
  // Three more frames add 0.3 s of the 2 s clip, so 0.15 becomes 0.3. A restart would have shown a
  // smaller time, since Jump is still above 0.
  w.world.RunFrames(3);  // an any-state transition does not restart its own target
  EXPECT_NEAR(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-5);
}

// Two any-state transitions that can hold at once: the first listed needs
// both of its conditions, the second one of them.
constexpr const char* kTwoConditions = R"({
  "parameters": [{"name": "IsMove", "type": "Bool"}, {"name": "Jump", "type": "Int"}, {"name": "Go", "type": "Trigger"}],
  "clips": [{"name": "idle", "length": 1.0}],
  "layers": [{"name": "Base", "defaultState": "idle",
    "states": [{"name": "idle", "tag": "breath", "clip": "idle"}, {"name": "run", "tag": "run"},
               {"name": "jump", "tag": "air"}],
    "transitions": [{"from": "Any", "to": "run", "conditions": [{"parameter": "IsMove", "mode": "If"},
                                                                {"parameter": "Jump", "mode": "Greater", "threshold": 1},
                                                                {"parameter": "Go", "mode": "If"}]},
                    {"from": "Any", "to": "jump", "conditions": [{"parameter": "Jump", "mode": "Greater", "threshold": 0}]}]}]})";

TEST(AnimatorTest, TheFirstTransitionWhoseConditionsAllHoldFires) {
  struct Case {
    const char* name;
    bool move;
    int jump;
    bool go;
    const char* tag;
    bool goLeft;  // the trigger is still set afterwards
  };
  // The first transition needs Jump above 1, the second only above 0. With Jump at 2 both number
  // tests pass and the flag and trigger decide; with Jump at 1 the first cannot fire. In that last
  // case Go stays set, because a trigger is consumed only by the transition that fires, not by one
  // that merely tested it.
  const Case cases[] = {
      {"nothing holds", false, 0, false, "breath", false},
      {"the flag alone", true, 0, false, "breath", false},
      {"the number alone: the second fires", false, 2, false, "air", false},
      {"all three: the first fires and uses the trigger up", true, 2, true, "run", false},
      {"two of three: the second fires, the trigger stays", true, 2, false, "air", false},
      {"a low number: the second fires, the trigger stays", true, 1, true, "air", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world for each case, so no parameter or trigger left by the previous one can affect
    // the result.
    AnimWorld w;
    w.animator->set_runtimeAnimatorController(AnimatorController::Parse(kTwoConditions, "two"));
    w.animator->SetBool("IsMove", c.move);
    w.animator->SetInteger("Jump", c.jump);
    if (c.go) w.animator->SetTrigger("Go");
    w.world.RunFrames(1);
    EXPECT_EQ(w.Tagged(), c.tag);
    EXPECT_EQ(w.animator->GetBool("Go"), c.goLeft);
  }
}

TEST(AnimatorTest, EachAnimatorTestsTheTransitionsOfItsOwnController) {
  AnimWorld w;
  auto other = GameObject::Create("Other");
  auto shared = other->AddComponent<Animator>();
  // Both animators now share one controller object, so a change made for one would show up in the
  // other if anything but a copy were edited.
  shared->set_runtimeAnimatorController(w.animator->runtimeAnimatorController());
  // A copy whose idle -> run transition fires on the flag being off; each
  // copy is made after the one before it was dropped, so it may take its place.
  const auto original = w.animator->runtimeAnimatorController();
  auto changed = [&](AnimatorConditionMode mode) {
    // Copying the controller copies its vectors of layers and transitions as well, which leaves
    // the original untouched by the edit below.
    auto copy = std::make_shared<AnimatorController>(*original);
    // The transition is found by its ends and not by position, because Parse moves any-state
    // transitions to the front. On layer 0 idle is state 0 and run is state 1.
    for (auto& t : copy->layers[0].transitions)
      if (t.from == 0 && t.to == 1) t.conditions[0].mode = mode;
    return std::shared_ptr<const AnimatorController>(std::move(copy));
  };
  struct Step {
    const char* name;
    AnimatorConditionMode mode;
    const char* tag;  // of the animator playing the copy, IsMove off
  };
  // The expected state alternates, so anything remembered from the previous copy would give the
  // wrong tag in the next step.
  const Step steps[] = {
      {"the copy runs on the flag off", AnimatorConditionMode::IfNot, "run"},
      {"a later copy stays on the flag off", AnimatorConditionMode::If, "breath"},
      {"and a later one runs again", AnimatorConditionMode::IfNot, "run"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    w.animator->set_runtimeAnimatorController(changed(s.mode));  // the animator holds the only reference
    // One frame is enough and more would blur the result: run -> idle also holds while IsMove is
    // off.
    w.world.RunFrames(1);
    EXPECT_EQ(w.Tagged(), s.tag);
    EXPECT_TRUE(shared->GetCurrentAnimatorStateInfo(0).IsTag("breath")) << "the original keeps its transitions";
    // Drops the last reference, freeing this copy before the next one is allocated.
    w.animator->set_runtimeAnimatorController(nullptr);
  }
  // Back on the original, idle -> run must need the flag set again, whatever the copies did.
  w.animator->set_runtimeAnimatorController(original);
  w.animator->SetBool("IsMove", true);
  w.world.RunFrames(1);
  EXPECT_EQ(w.Tagged(), "run");
}

// States whose transitions wait for values, exit times or both; "many" has
// more transitions waiting for their exit time at once than an animator
// keeps between frames.
constexpr const char* kWaiting = R"({
  "parameters": [{"name": "IsMove", "type": "Bool"}, {"name": "Ready", "type": "Bool"},
                 {"name": "Hit", "type": "Trigger"}, {"name": "Level", "type": "Int"}],
  "layers": [{"name": "Base", "defaultState": "idle",
    "states": [{"name": "idle"}, {"name": "run"}, {"name": "hit"}, {"name": "done"}, {"name": "slow"},
               {"name": "many"}],
    "transitions": [
      {"from": "Any", "to": "hit", "conditions": [{"parameter": "Hit", "mode": "If"}]},
      {"from": "idle", "to": "run", "conditions": [{"parameter": "IsMove", "mode": "If"}]},
      {"from": "idle", "to": "slow", "conditions": [{"parameter": "Level", "mode": "Equals", "threshold": 2}]},
      {"from": "run", "to": "idle", "conditions": [{"parameter": "IsMove", "mode": "IfNot"}]},
      {"from": "hit", "to": "idle", "hasExitTime": true, "exitTime": 0.25,
       "conditions": [{"parameter": "Ready", "mode": "If"}]},
      {"from": "hit", "to": "done", "hasExitTime": true, "exitTime": 0.45},
      {"from": "done", "to": "idle", "conditions": [{"parameter": "Ready", "mode": "If"}]},
      {"from": "slow", "to": "idle", "conditions": [{"parameter": "Level", "mode": "NotEqual", "threshold": 2}]},
      {"from": "many", "to": "done", "hasExitTime": true, "exitTime": 0.9},
      {"from": "many", "to": "done", "hasExitTime": true, "exitTime": 0.8},
      {"from": "many", "to": "done", "hasExitTime": true, "exitTime": 0.7},
      {"from": "many", "to": "done", "hasExitTime": true, "exitTime": 0.6},
      {"from": "many", "to": "slow", "hasExitTime": true, "exitTime": 0.25}]}]})";

// Frames in which nothing is written go by between the writes: each write,
// the exit times reached meanwhile and each state entered are heard in the
// frame they take effect, whatever the frames before found.
TEST(AnimatorTest, WaitingTransitionsHearEveryWriteAndExitTime) {
  AnimWorld w;
  Animator& a = *w.animator;
  a.set_runtimeAnimatorController(AnimatorController::Parse(kWaiting, "waiting"));
  struct Step {
    const char* what;
    std::function<void()> write;
    int frames;
    const char* state;  // after the frames (each 0.1 s; states last 1 s)
  };
  // The steps form one continuous run. IsMove stays off after it is cleared, Level stays 0 after
  // it is changed back, and Ready stays on once set, which alters what the hit and done states do
  // later. Inserting or moving a step changes the outcome of those after it.
  const Step steps[] = {
      {"nothing written", [] {}, 3, "idle"},
      {"a flag set", [&] { a.SetBool("IsMove", true); }, 1, "run"},
      {"frames without writes", [] {}, 3, "run"},
      {"the flag cleared", [&] { a.SetBool("IsMove", false); }, 1, "idle"},
      {"the same value written again", [&] { a.SetBool("IsMove", false); }, 2, "idle"},
      {"a number that does not match", [&] { a.SetInteger("Level", 3); }, 2, "idle"},
      {"a number that matches", [&] { a.SetInteger("Level", 2); }, 1, "slow"},
      {"the number changed back", [&] { a.SetInteger("Level", 0); }, 1, "idle"},
      {"a trigger set and reset before a frame", [&] {
         // Both calls come before any frame runs, so the animator must not act on a trigger that
         // was set only in between.
         a.SetTrigger("Hit");
         a.ResetTrigger("Hit");
       }, 2, "idle"},
      {"a trigger", [&] { a.SetTrigger("Hit"); }, 1, "hit"},
      {"the exit time not yet reached", [] {}, 4, "hit"},
      {"the exit time reached with nothing written", [] {}, 1, "done"},
      {"a flag the state waits for", [&] { a.SetBool("Ready", true); }, 1, "idle"},
      {"a trigger while the flag is set", [&] { a.SetTrigger("Hit"); }, 1, "hit"},
      {"the flagged transition's exit time comes first", [] {}, 3, "idle"},
      {"a state entered by Play is tested at once", [&] { a.Play("done"); }, 1, "idle"},
      {"more waiting transitions than are kept", [&] { a.Play("many"); }, 3, "many"},
      {"the last of them reaches its exit time first", [] {}, 1, "slow"},
  };
  // The states have no clip and last 1 s, so each frame adds 0.1 to the normalized time. With
  // Ready off, hit is still waiting at 0.4 and leaves for done at 0.5, past 0.45. With Ready on,
  // it leaves for idle at 0.3, past 0.25. After Play("many") three frames show 0, 0.1 and 0.2; the
  // fourth reaches 0.3, past the 0.25 of the transition listed last.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.write();
    w.world.RunFrames(s.frames);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName(s.state));
  }
  EXPECT_FALSE(a.GetBool("Hit")) << "each trigger was used up";
}

TEST(AnimatorTest, PlayFindsTheLayerHoldingTheStateAndTakesEffectAtTheNextUpdate) {
  AnimWorld w;
  EXPECT_EQ(w.animator->GetLayerIndex("Face"), 1);
  w.animator->Play("blink");
  // Play only records the request: until a frame runs, the Face layer is still in its untagged
  // default state.
  EXPECT_EQ(w.Tagged(1), "");
  w.world.RunFrames(1);
  EXPECT_EQ(w.Tagged(1), "blink");
  // Only the layer that holds the state is affected; the base layer stays in idle.
  EXPECT_EQ(w.Tagged(0), "breath");
  // Here the state is named by its full path, with -1 leaving the layer to be found and 0.5 as the
  // normalized start time.
  w.animator->Play("Base.jump", -1, 0.5f);
  w.world.RunFrames(1);
  auto info = w.animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("jump"));
  EXPECT_TRUE(info.IsName("Base.jump"));
  EXPECT_FALSE(info.IsName("Face.jump"));
  // Exactly the requested start time: the frame that applies Play does not also advance the state.
  EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(info.length, 2.0f);
  w.animator->Play("nowhere");  // unknown: a warning, nothing changes
  w.world.RunFrames(1);
  EXPECT_TRUE(w.animator->GetCurrentAnimatorStateInfo(0).IsName("jump"));
  EXPECT_TRUE(w.world.log().Contains("could not be found"));
}

TEST(AnimatorTest, OnlyEnabledAnimatorsOnActiveObjectsAdvanceWithTheScaledDelta) {
  AnimWorld w;
  w.animator->set_enabled(false);
  w.world.RunFrames(2);
  EXPECT_NEAR(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1e-6);
  w.animator->set_enabled(true);
  // An enabled animator on an inactive object must stand still as well, so this frame adds
  // nothing.
  w.go->SetActive(false);
  w.world.RunFrames(1);
  w.go->SetActive(true);
  Time::set_timeScale(0.5f);
  w.world.RunFrames(2);
  // Only the last two frames count: 2 * 0.1 s * 0.5 over the 1 s clip is 0.1. Had the three idle
  // frames been caught up at full speed, the time would be 0.4.
  EXPECT_NEAR(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-5);
}

TEST(AnimatorTest, ControllerFromTheContentAndMalformedData) {
  AnimWorld w;
  auto unit = AnimatorController::Load("Animator/Unit");
  ASSERT_NE(unit, nullptr);
  // Compares pointers, not contents: the second call must hand back the same cached object.
  EXPECT_EQ(AnimatorController::Load("Animator/Unit"), unit);  // read once
  // Stops the test here when the list is too short, since index 7 is read next.
  ASSERT_GT(unit->animationClips.size(), 7u);
  EXPECT_EQ(unit->animationClips[7].name, "death");
  EXPECT_EQ(unit->layers[0].name, "Action Layer");
  // Load reports a missing asset through the log and a null result, whereas Parse below throws.
  EXPECT_EQ(AnimatorController::Load("Animator/Missing"), nullptr);

  // Each text breaks one rule, in this order: the root is not an object, there are no layers, a
  // layer has no states, a parameter type is unknown, a clip is unknown, a target state is
  // unknown, a transition has neither condition nor exit time, and a condition names an undeclared
  // parameter.
  const char* bad[] = {
      "[]", "{\"layers\": []}", "{\"layers\": [{\"name\": \"L\", \"states\": []}]}",
      R"({"parameters": [{"name": "a", "type": "Colour"}], "layers": [{"name": "L", "states": [{"name": "s"}]}]})",
      R"({"layers": [{"name": "L", "states": [{"name": "s", "clip": "nope"}]}]})",
      R"({"layers": [{"name": "L", "states": [{"name": "s"}], "transitions": [{"from": "s", "to": "t", "hasExitTime": true}]}]})",
      R"({"layers": [{"name": "L", "states": [{"name": "s"}], "transitions": [{"from": "s", "to": "s"}]}]})",
      R"({"layers": [{"name": "L", "states": [{"name": "s"}], "transitions": [{"from": "s", "to": "s",
          "conditions": [{"parameter": "p", "mode": "If"}]}]}]})",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_THROW(AnimatorController::Parse(text, "bad"), FormatException);
  }
}

TEST(AnimatorTest, TemplateFieldNamesTheControllerLoadedOnWake) {
  test::World world;
  auto go = GameObject::Create("Model");
  // The object is inactive while the component is added, so the path can be set before the
  // animator wakes. Activating the object then triggers the load.
  go->SetActive(false);
  auto a = go->AddComponent<Animator>();
  a->controllerPath = "Animator/Unit";
  go->SetActive(true);
  ASSERT_NE(a->runtimeAnimatorController(), nullptr);
  // No frame has run yet, so the default state must already be in place on waking.
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag("breath"));
  go->AddComponent<Animation>();
  // The search includes the object itself, which has no children here.
  EXPECT_TRUE(go->GetComponentInChildren<Animation>());
}

}  // namespace
}  // namespace engine
