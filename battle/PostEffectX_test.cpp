/*
 * Exercises placing, fading and replacing the grey-screen effect, and switching off the other
 * cameras. The tests build cameras and managers as scene objects, call the class-wide entries, and
 * then check gr, the Gray components and the state of the cameras. Frames are run by hand where a
 * fade or a destroyed object needs time to take effect.
 */
#include "battle/PostEffectX.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "scene_control/BattleCameraMgr.h"
#include "scene_control/HomeCameraMgr.h"
#include "testsupport/ClientWorld.h"
#include "ui/Gray.h"

namespace OmbrelClient::Battle {
namespace {

using engine::Ref;

class PostEffectXTest : public ::testing::Test {
 protected:
  // The battle camera manager driving a camera "BattleCamera".
  Ref<engine::Camera> BattleCamera() {
    auto cam = engine::GameObject::Create("BattleCamera")->AddComponent<engine::Camera>();
    // Starts at 1 so that the depth of 5 set by DoGrayBat1 and DoGrayBat2 shows as a change.
    cam->depth = 1;
    auto mgr = engine::GameObject::Create("BattleCameraMgr")->AddComponent<BattleCameraMgr>();
    mgr->mcamera = cam;
    return cam;
  }
  static Ref<engine::Camera> CameraAt(const char* root, const char* name) {
    auto parent = engine::GameObject::Find(root);
    // An existing root is reused, so that HomeCameraRoot and TestCameraRoot hang under one
    // CameraRoot, as the looked-up paths expect.
    if (!parent) parent = engine::GameObject::Create(root);
    auto go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go->AddComponent<engine::Camera>();
  }
  static size_t Grays(const Ref<engine::Camera>& cam) { return cam->gameObject()->GetComponents<Gray>().size(); }

  // GoogleTest builds the fixture anew for each test, so no test shares its world object with
  // another.
  test::ClientWorld world;
};

TEST_F(PostEffectXTest, NothingIsPlacedWithoutABattleCamera) {
  // Called first to cover fading out while gr is still empty.
  PostEffectX::FinishGray();
  PostEffectX::DoGray();
  PostEffectX::DoGrayBat();
  PostEffectX::DoGrayBat2();
  EXPECT_FALSE(PostEffectX::gr());
}

// DoGray keeps one effect; DoGrayBat adds another; FinishGray fades the last.
TEST_F(PostEffectXTest, TheKeptEffectIsFadedInAndOut) {
  auto cam = BattleCamera();
  PostEffectX::DoGray();
  auto first = PostEffectX::gr();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->gameObjectRef(), cam->gameObjectRef());
  EXPECT_TRUE(first->fin);
  EXPECT_FLOAT_EQ(first->fadeIn, 1);
  // Gives the fade time to advance, so that the timer of 0 checked below shows a restart.
  world.RunFrames(2);
  PostEffectX::DoGray();
  EXPECT_EQ(PostEffectX::gr(), first);
  EXPECT_EQ(Grays(cam), 1u);
  EXPECT_FLOAT_EQ(first->fadeInTimer, 0) << "faded in again";

  PostEffectX::DoGrayBat();
  EXPECT_EQ(Grays(cam), 2u) << "placed even though one exists";
  auto second = PostEffectX::gr();
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->fin);

  PostEffectX::FinishGray();
  EXPECT_TRUE(second->fout);
  EXPECT_FLOAT_EQ(second->fadeOut, 1);
  // Only the effect held in gr is faded out; the first one stays on the camera as it was.
  EXPECT_FALSE(first->fout);

  // Gone with its object, the effect counts as absent.
  engine::Destroy(cam->gameObjectRef());
  world.RunFrames(1);
  EXPECT_FALSE(PostEffectX::gr());
  PostEffectX::FinishGray();
  auto next = BattleCamera();
  // gr is empty again, so this places a new effect on the camera found now instead of fading in
  // the old one.
  PostEffectX::DoGray();
  ASSERT_TRUE(PostEffectX::gr());
  EXPECT_EQ(PostEffectX::gr()->gameObjectRef(), next->gameObjectRef());
}

// Greying the battle camera alone: the named cameras and every other one are
// switched off, with their trace.
TEST_F(PostEffectXTest, DoGrayBat1SwitchesEveryOtherCameraOffAndTracesIt) {
  auto cam = BattleCamera();
  auto a = engine::GameObject::Create("CamA")->AddComponent<engine::Camera>();
  auto b = engine::GameObject::Create("CamB")->AddComponent<engine::Camera>();
  // Neither the named paths nor a HomeCameraMgr exist yet, so the trace holds loop entries only.
  // Each entry has a space at both ends, hence the double space between them.
  EXPECT_EQ(PostEffectX::DoGrayBat1(), " foreach:CamA.dx  foreach:CamB.dx ");
  EXPECT_FLOAT_EQ(cam->depth, 5);
  EXPECT_TRUE(cam->enabled());
  EXPECT_FALSE(a->enabled() || b->enabled());
  ASSERT_TRUE(PostEffectX::gr());
  EXPECT_EQ(PostEffectX::gr()->gameObjectRef(), cam->gameObjectRef());
  EXPECT_TRUE(PostEffectX::gr()->fin);

  // CamB is still off from the first call, which leaves CamA as the one camera for the loop to
  // report.
  a->set_enabled(true);
  auto effect = CameraAt("ViewRoot", "UIEffectCamera");
  auto home = CameraAt("CameraRoot", "HomeCameraRoot");
  auto testCam = CameraAt("CameraRoot", "TestCameraRoot");
  auto mgr = engine::GameObject::Create("HomeCameraMgr")->AddComponent<HomeCameraMgr>();
  mgr->mhomeCamera = engine::GameObject::Create("HomeCamera")->AddComponent<engine::Camera>();
  mgr->mhomeCamera->set_enabled(false);  // off already: not among the others
  // The first " homeCam.dx " comes from the path lookup, the last from the manager, which adds its
  // entry although its camera was already off.
  EXPECT_EQ(PostEffectX::DoGrayBat1(),
            " effectCam.dx  homeCam.dx  TestCam.dx  foreach:CamA.dx  homeCam.dx ");
  EXPECT_EQ(effect->clearFlags, engine::CameraClearFlags::Nothing);
  for (const auto& c : {effect, home, testCam, a, mgr->mhomeCamera}) EXPECT_FALSE(c->enabled());
  EXPECT_TRUE(cam->enabled());
  // The second call placed another Gray beside the first.
  EXPECT_EQ(cam->gameObject()->GetComponents<Gray>().size(), 2u);
}

TEST_F(PostEffectXTest, DoGrayBat2RemovesTheEffectCamera) {
  auto cam = BattleCamera();
  auto effect = CameraAt("ViewRoot", "UIEffectCamera");
  PostEffectX::DoGrayBat2();
  EXPECT_FLOAT_EQ(cam->depth, 5);
  ASSERT_TRUE(PostEffectX::gr());
  EXPECT_TRUE(PostEffectX::gr()->fin);
  // The reference is checked only after a frame has run, so the destroy request has been carried
  // out by then.
  world.RunFrames(1);
  EXPECT_FALSE(effect);
}

}  // namespace
}  // namespace OmbrelClient::Battle
