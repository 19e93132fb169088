#include "ui/UnscaledAnimation.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimatorController.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/test/World.h"

namespace OmbrelClient::Framework {
namespace {

using engine::Animator;
using engine::AnimatorUpdateMode;

constexpr const char* kController = R"({
  "clips": [{"name": "idle", "length": 1.0}],
  "layers": [{"name": "Base", "defaultState": "idle", "states": [{"name": "idle", "clip": "idle", "loop": true}]}]})";

engine::Ref<Animator> MakeAnimator(const char* name) {
  auto a = engine::GameObject::Create(name)->AddComponent<Animator>();
  a->set_runtimeAnimatorController(engine::AnimatorController::Parse(kController, name));
  return a;
}

// With the game paused (time scale 0), only the animator handed to an
// UnscaledAnimation plays on, from the frame after it was handed over, and
// keeps playing even when something puts its mode back.
TEST(UnscaledAnimationTest, TheHandedAnimatorPlaysOnWhileTheGameIsPaused) {
  engine::test::World world{0.1};
  auto kept = MakeAnimator("Window");
  auto plain = MakeAnimator("Unit");
  auto keeper = engine::GameObject::Create("Keeper")->AddComponent<UnscaledAnimation>();
  engine::Time::set_timeScale(0);

  world.RunFrames();  // no animator handed over yet: nothing moves
  EXPECT_FLOAT_EQ(kept->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);

  keeper->SetAnimator(kept);
  world.RunFrames(2);
  EXPECT_EQ(kept->updateMode, AnimatorUpdateMode::UnscaledTime);
  EXPECT_NEAR(kept->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2, 1e-4);
  EXPECT_FLOAT_EQ(plain->GetCurrentAnimatorStateInfo(0).normalizedTime, 0) << "scaled animators stay paused";

  kept->updateMode = AnimatorUpdateMode::Normal;  // reset between frames
  world.RunFrames();
  EXPECT_NEAR(kept->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3, 1e-4) << "set again every frame";

  engine::DestroyImmediate(engine::Ref<engine::GameObject>(kept->gameObject()));
  world.RunFrames();  // a destroyed animator is left alone
  EXPECT_EQ(keeper->animator, nullptr);
}

}  // namespace
}  // namespace OmbrelClient::Framework
