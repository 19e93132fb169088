#include <gtest/gtest.h>

#include <string>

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

struct AnimWorld {
  test::World world{0.1};
  Ref<GameObject> go = GameObject::Create("Model");
  Ref<Animator> animator = go->AddComponent<Animator>();
  AnimWorld() { animator->set_runtimeAnimatorController(AnimatorController::Parse(kController, "test")); }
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
  a.SetInteger("IsMove", 7);  // wrong kind: ignored
  a.SetBool("Missing", true);
  EXPECT_TRUE(a.GetBool("IsMove"));
  EXPECT_FALSE(a.GetBool("Missing"));
  EXPECT_EQ(a.GetInteger("Missing"), 0);
  EXPECT_EQ(Animator::StringToHash("IsIdle"), Animator::StringToHash(std::string("IsIdle")));
  EXPECT_NE(Animator::StringToHash("IsIdle"), Animator::StringToHash("IsMove"));
}

TEST(AnimatorTest, TransitionsFollowParametersFrameByFrame) {
  AnimWorld w;
  EXPECT_EQ(w.Tagged(), "breath");
  w.world.RunFrames(2);
  EXPECT_NEAR(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5);
  w.animator->SetBool("IsMove", true);
  w.world.RunFrames(1);
  EXPECT_EQ(w.Tagged(), "run");
  EXPECT_NEAR(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1e-5);
  w.world.RunFrames(1);  // 0.1 s at state speed 2 over a 0.5 s clip
  EXPECT_NEAR(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-5);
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
  EXPECT_FALSE(w.animator->GetBool("Attack"));
  w.world.RunFrames(3);  // 0.3 of 0.4 s
  EXPECT_EQ(w.Tagged(), "attack1");
  w.world.RunFrames(1);
  EXPECT_EQ(w.Tagged(), "breath");
}

TEST(AnimatorTest, BlendedTransitionKeepsTheSourceCurrentForItsDuration) {
  AnimWorld w;
  w.animator->SetInteger("Jump", 1);
  w.world.RunFrames(1);
  EXPECT_TRUE(w.animator->IsInTransition(0));
  EXPECT_EQ(w.Tagged(), "breath");
  EXPECT_TRUE(w.animator->GetNextAnimatorStateInfo(0).IsTag("air"));
  w.world.RunFrames(2);
  EXPECT_TRUE(w.animator->IsInTransition(0));
  w.world.RunFrames(1);
  EXPECT_FALSE(w.animator->IsInTransition(0));
  EXPECT_EQ(w.Tagged(), "air");
  // The target's time ran during the blend: 0.3 s of a 2 s clip.
  EXPECT_NEAR(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.15f, 1e-5);
  w.world.RunFrames(3);  // an any-state transition does not restart its own target
  EXPECT_NEAR(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-5);
}

TEST(AnimatorTest, PlayFindsTheLayerHoldingTheStateAndTakesEffectAtTheNextUpdate) {
  AnimWorld w;
  EXPECT_EQ(w.animator->GetLayerIndex("Face"), 1);
  w.animator->Play("blink");
  EXPECT_EQ(w.Tagged(1), "");
  w.world.RunFrames(1);
  EXPECT_EQ(w.Tagged(1), "blink");
  EXPECT_EQ(w.Tagged(0), "breath");
  w.animator->Play("Base.jump", -1, 0.5f);
  w.world.RunFrames(1);
  auto info = w.animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("jump"));
  EXPECT_TRUE(info.IsName("Base.jump"));
  EXPECT_FALSE(info.IsName("Face.jump"));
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
  w.go->SetActive(false);
  w.world.RunFrames(1);
  w.go->SetActive(true);
  Time::set_timeScale(0.5f);
  w.world.RunFrames(2);
  EXPECT_NEAR(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-5);
}

TEST(AnimatorTest, ControllerFromTheContentAndMalformedData) {
  AnimWorld w;
  auto unit = AnimatorController::Load("Animator/Unit");
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(AnimatorController::Load("Animator/Unit"), unit);  // read once
  ASSERT_GT(unit->animationClips.size(), 7u);
  EXPECT_EQ(unit->animationClips[7].name, "death");
  EXPECT_EQ(unit->layers[0].name, "Action Layer");
  EXPECT_EQ(AnimatorController::Load("Animator/Missing"), nullptr);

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
  go->SetActive(false);
  auto a = go->AddComponent<Animator>();
  a->controllerPath = "Animator/Unit";
  go->SetActive(true);
  ASSERT_NE(a->runtimeAnimatorController(), nullptr);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag("breath"));
  go->AddComponent<Animation>();
  EXPECT_TRUE(go->GetComponentInChildren<Animation>());
}

}  // namespace
}  // namespace engine
