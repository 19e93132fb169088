/*
 * Runs DelayDestroy, DestroyTime and Weapon in a simulated client world and checks what becomes of
 * their objects. The two timed components share one path: a case builds a fresh world and object,
 * sets the component's fields before the first frame, and lets FramesUntil step the clock until
 * the object is destroyed or inactive. The weapon test runs no frames; it calls SetMaterial
 * directly and reads the renderer's shared material.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "testsupport/ClientWorld.h"
#include "units/DelayDestroy.h"
#include "units/DestroyTime.h"
#include "units/MaterialType.h"
#include "units/Weapon.h"

namespace OmbrelClient::Character {
namespace {

using engine::Ref;

// The frames of the simulated clock (30 a second) until the object is gone
// or inactive, at most `limit`.
int FramesUntil(OmbrelClient::test::ClientWorld& world, const Ref<engine::GameObject>& go, int limit = 400) {
  // Counting starts at 1, so an object that goes on the very next frame gives 1. The default 400
  // frames are about 13.3 s, well above the longest wait here of 3.5 s; -1 means the limit ran
  // out.
  for (int f = 1; f <= limit; ++f) {
    world.RunFrames(1);
    if (go->IsDestroyed() || !go->activeSelf()) return f;
  }
  return -1;
}

TEST(DelayDestroyTest, DestroysOrDeactivatesItsObjectAfterItsDelay) {
  struct Case {
    const char* what;
    bool destroy;
    float restartAt;  // seconds after the start at which SetCurrentTime runs; 0: never
    float seconds;    // seconds after the start at which the object goes
  } cases[] = {
      {"destroyed after the default 2 s", true, 0, 2.0f},
      {"only deactivated", false, 0, 2.0f},
      {"restarted 1.5 s in", true, 1.5f, 3.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OmbrelClient::test::ClientWorld world;
    auto go = engine::GameObject::Create("warning");
    auto delay = go->AddComponent<DelayDestroy>();
    delay->isNeedDestroy = c.destroy;
    int calls = 0;
    delay->callBack = [&calls] { ++calls; };
    world.RunFrames(1);  // started
    const float start = engine::Time::time();
    if (c.restartAt > 0) {
      // 1.5 s is 45 frames. SetCurrentTime then starts the 2 s delay afresh, so the object goes at
      // 3.5 s instead of 2.
      world.RunFrames(static_cast<int>(c.restartAt * 30));
      delay->SetCurrentTime();
    }
    ASSERT_GT(FramesUntil(world, go), 0);
    // A frame is about 0.033 s, so the margin allows one frame of rounding but not two.
    EXPECT_NEAR(engine::Time::time() - start, c.seconds, 0.05);
    EXPECT_EQ(go->IsDestroyed(), c.destroy);
    EXPECT_EQ(calls, c.destroy ? 1 : 0) << "the callback runs once, when the object is destroyed";
    if (!c.destroy) {
      // Activated again without a restart, it goes on its next frame.
      go->SetActive(true);
      world.RunFrames(1);
      EXPECT_FALSE(go->activeSelf());
    }
  }
}

TEST(DestroyTimeTest, DestroysItsObjectOnceItsTimeRanDown) {
  struct Case {
    const char* what;
    float desTime;
    int minFrames, maxFrames;
  } cases[] = {
      {"a time of 0 lives 1 s", 0, 30, 32},
      {"0.5 s", 0.5f, 15, 17},
      {"a negative time goes on its first frame", -1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OmbrelClient::test::ClientWorld world;
    auto go = engine::GameObject::Create("effect");
    go->AddComponent<DestroyTime>()->DesTime = c.desTime;
    const int frames = FramesUntil(world, go);
    // At 30 frames a second, 1 s is 30 frames and 0.5 s is 15; the maximum leaves two more for
    // rounding.
    EXPECT_GE(frames, c.minFrames);
    EXPECT_LE(frames, c.maxFrames);
    EXPECT_TRUE(go->IsDestroyed());
  }
}

TEST(WeaponTest, PutsTheBattleOrShowMaterialOnItsRenderers) {
  OmbrelClient::test::ClientWorld world;
  auto material = [](const char* name) {
    auto m = Ref<engine::Material>(std::make_shared<engine::Material>("Hero/Battle"));
    m->set_name(name);
    return m;
  };
  auto start = material("start"), battle = material("battle"), show = material("show");
  struct Case {
    const char* what;
    std::vector<Ref<engine::Material>> materials;
    MaterialType type;
    const char* ends;
  } cases[] = {
      {"battle", {battle, show}, MaterialType::Battle, "battle"},
      {"show", {battle, show}, MaterialType::Show, "show"},
      {"no show material", {battle}, MaterialType::Show, "start"},
      {"no battle material", {Ref<engine::Material>(), show}, MaterialType::Battle, "start"},
      {"ChiBang", {battle, show}, MaterialType::ChiBang, "start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto go = engine::GameObject::Create("weapon");
    auto r = go->AddComponent<engine::MeshRenderer>();
    r->set_sharedMaterial(start);
    auto weapon = go->AddComponent<Weapon>();  // wakes with nothing to put on
    EXPECT_EQ(r->sharedMaterial(), start);
    weapon->mMaterials = c.materials;
    // The null second renderer must be passed over without keeping the first from its material.
    weapon->mrenders = {Ref<engine::Renderer>(r), Ref<engine::Renderer>()};
    // Battle is entry 0 of the list and show is entry 1. A short list, a null entry or the ChiBang
    // type leaves the starting material on.
    weapon->SetMaterial(c.type);
    EXPECT_EQ(r->sharedMaterial()->name(), c.ends);
  }
  // The materials are shared by all cases, so this reads what the SetMaterial calls left on
  // battle.
  EXPECT_EQ(battle->GetFloat("_Cutoff"), 0.5f);
  EXPECT_EQ(battle->GetColor("_Color"), (engine::Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace OmbrelClient::Character
