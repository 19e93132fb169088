/*
 * Checks the random pick through a real spawn pool and the content's unit animator. Each case
 * builds a decorative model from a template, lets a frame pass and reads back by name which state
 * the animator is in.
 */
#include "units/PlayAnimator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/base/Random.h"
#include "engine/pool/SpawnPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "testsupport/ClientWorld.h"

namespace {

// A decorative model: the content's unit animator below a PlayAnimator root.
engine::Ref<engine::GameObject> DecorTemplate(std::vector<std::string> animations) {
  auto root = engine::GameObject::CreateTemplate("decor");
  auto model = engine::GameObject::CreateTemplate("Model");
  model->transform()->SetParent(root->transform(), false);
  model->AddComponent<engine::Animator>()->controllerPath = "Animator/Unit";
  // The list is set on the template because Awake already picks from it when a copy wakes.
  root->AddComponent<PlayAnimator>()->animations = std::move(animations);
  return root;
}

// Gives "?" when the current state is none of the listed names, which makes the expectations fail
// with a readable value.
std::string StateOf(const engine::Ref<engine::Transform>& decor) {
  auto animator = decor->gameObject()->GetComponent<PlayAnimator>()->curAnimator;
  for (const char* s : {"breath", "victory", "failure", "home", "home"})
    if (animator->GetCurrentAnimatorStateInfo(0).IsName(s)) return s;
  return "?";
}

TEST(PlayAnimatorTest, PlaysARandomListedStateOnWakeAndOnEverySpawn) {
  OmbrelClient::test::ClientWorld world;
  // A fixed seed makes the twelve picks repeatable, so the check that all three names came up does
  // not depend on luck.
  engine::Random::InitState(7);
  auto pool = engine::GameObject::Create("pool")->AddComponent<engine::pool::SpawnPool>();
  auto tpl = DecorTemplate({"victory", "failure", "home"});
  std::set<std::string> seen;
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    auto decor = pool->Spawn(tpl);
    world.RunFrames(1);
    const std::string state = StateOf(decor);
    EXPECT_TRUE(state == "victory" || state == "failure" || state == "home") << state;
    seen.insert(state);
    pool->Despawn(decor);  // kept, and handed out again by the next spawn
  }
  EXPECT_EQ(seen.size(), 3u);  // every entry comes up
  EXPECT_EQ(pool->transform()->childCount(), 1);  // one instance, reused
}

TEST(PlayAnimatorTest, AnEmptyListOrNoAnimatorPlaysNothing) {
  OmbrelClient::test::ClientWorld world;
  auto decor = engine::Instantiate(DecorTemplate({}));
  world.RunFrames(1);
  // With nothing played, the animator is still in "breath", the state it starts in.
  EXPECT_EQ(StateOf(engine::Ref<engine::Transform>(decor->transform())), "breath");
  auto bare = engine::GameObject::Create("bare");
  auto player = bare->AddComponent<PlayAnimator>();
  player->animations = {"victory"};
  // Called by hand, as no pool is involved here; it must return quietly without an animator.
  player->OnSpawned();
  EXPECT_FALSE(player->curAnimator);
}

}  // namespace
