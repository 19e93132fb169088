/*
 * Drives the grey-screen effect on a simulated clock and checks the state it leaves on itself, on
 * the battle camera and on the grey camera below it. A test adds the effect through the fixture,
 * runs whole frames and then reads the amount, the timers and the target texture. Setup happens in
 * the first frame, so whatever it reads, such as the resolution, the camera's planes or the
 * resource root, must be set before that frame runs.
 */
#include "ui/Gray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "testsupport/ClientWorld.h"

namespace {

using engine::Ref;

// Holds the world before the camera reference, so the reference is released first when the fixture
// goes.
class GrayTest : public ::testing::Test {
 protected:
  // The battle camera with the effect added and started as the battle end does.
  Ref<Gray> AddToBattleCamera() {
    // A field of view of 40 and a depth of 1 give the later checks on the grey camera something
    // definite to compare with.
    auto go = engine::GameObject::Create("BattleCamera");
    camera = go->AddComponent<engine::Camera>();
    camera->fieldOfView = 40;
    camera->depth = 1;
    auto gray = go->AddComponent<Gray>();
    // Start has not run yet at this call, so the fade is requested before there is a plane or a
    // texture; the effect has to keep the request until its first frame.
    gray->DoGrayOnEffect(1);  // right after it was added, before its first frame
    return gray;
  }
  // Returns an empty reference while the effect has built no grey camera, which the test without
  // the shader relies on.
  Ref<engine::GameObject> GrayCamera() {
    auto t = camera->transform()->Find(Gray::kCameraName);
    return t ? Ref<engine::GameObject>(t->gameObject()) : Ref<engine::GameObject>();
  }

  OmbrelClient::test::ClientWorld world;
  Ref<engine::Camera> camera;
};

// The fades on the simulated clock (30 frames per second): in over 1 s and
// held at 0.9, out over 1 s from 1, then the effect switches itself off and
// the camera draws to the screen again.
TEST_F(GrayTest, FadesInHoldsAndFadesOutThenSwitchesOff) {
  engine::Screen::SetResolution(1280, 720, false);
  auto gray = AddToBattleCamera();
  // doGray is true by default and the fade is already requested, yet nothing counts as greying
  // until the first frame records the instance.
  EXPECT_FALSE(Gray::instance());
  EXPECT_FALSE(Gray::IsGreying());
  world.RunFrames(1);
  EXPECT_EQ(Gray::instance(), gray) << "recorded at its first frame";
  EXPECT_TRUE(Gray::IsGreying());
  ASSERT_TRUE(gray->rt);
  EXPECT_EQ(camera->targetTexture, gray->rt) << "set up after DoGrayOnEffect, it still draws into the texture";
  EXPECT_EQ(camera->pixelWidth(), 640);
  EXPECT_EQ(camera->pixelHeight(), 360);
  // One frame of 1/30 s in a fade of 1 s gives an amount of 1/30.
  EXPECT_NEAR(gray->amount(), 1.0f / 30, 1e-4);
  // 46 frames have now run, about 1.53 s, so the timer stands at its end of 1 s and the amount at
  // its cap of 0.9.
  world.RunFrames(45);
  EXPECT_FLOAT_EQ(gray->amount(), 0.9f) << "held";
  EXPECT_FLOAT_EQ(gray->fadeInTimer, 1.0f);

  gray->Finish(1);
  world.RunFrames(1);
  EXPECT_NEAR(gray->amount(), 1 - 1.0f / 30, 1e-4) << "the fade out starts from 1";
  // Together with the frame above this makes 15 frames, 0.5 s of the 1 s fade, so the amount is 1
  // - 0.5. The effect must stay fully switched on until the fade ends.
  world.RunFrames(14);
  EXPECT_NEAR(gray->amount(), 0.5f, 1e-4);
  EXPECT_TRUE(gray->doGray);
  EXPECT_TRUE(GrayCamera()->activeSelf());
  // 31 frames in all, about 1.03 s: one frame beyond the fade's length, so rounding in the summed
  // frame times cannot leave it just short of its end.
  world.RunFrames(16);
  EXPECT_FALSE(gray->doGray);
  EXPECT_FALSE(gray->enabled());
  EXPECT_FALSE(Gray::IsGreying());
  EXPECT_FLOAT_EQ(gray->amount(), 0.0f);
  EXPECT_FALSE(camera->targetTexture) << "back on the screen";
  EXPECT_EQ(camera->pixelWidth(), 1280);
  EXPECT_FALSE(GrayCamera()->activeSelf());

  // Keeps the texture of the first run to show that a second run reuses it. The restart must undo
  // everything the end of the fade switched off, and it does so in the call itself, before another
  // frame runs.
  auto texture = gray->rt;
  gray->DoGrayOnEffect(0.5f);
  EXPECT_TRUE(gray->enabled() && gray->doGray && gray->fin && !gray->fout);
  EXPECT_EQ(camera->targetTexture, texture) << "the same texture again";
  EXPECT_TRUE(GrayCamera()->activeSelf());
  world.RunFrames(1);
  // One frame of 1/30 s in a fade of 0.5 s gives 1/15, so the timer started again from 0.
  EXPECT_NEAR(gray->amount(), 1.0f / 15, 1e-4);
}

// Odd sizes round down, 1921 / 2 to 960 and 1081 / 2 to 540, and a side never falls below one
// pixel: 1 / 2 would be 0 but 1 is expected.
TEST_F(GrayTest, TheTextureIsTheScreenDividedByTheDivisor) {
  struct Case {
    int width, height, textureWidth, textureHeight;
  } cases[] = {{1280, 720, 640, 360}, {1921, 1081, 960, 540}, {1, 1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    // Each case has a world of its own; the helper points the fixture's camera at the newest
    // battle camera.
    OmbrelClient::test::ClientWorld own;
    engine::Screen::SetResolution(c.width, c.height, false);
    auto gray = AddToBattleCamera();
    own.RunFrames(1);
    ASSERT_TRUE(gray->rt);
    EXPECT_EQ(gray->rt->width(), c.textureWidth);
    EXPECT_EQ(gray->rt->height(), c.textureHeight);
    EXPECT_EQ(gray->rt->depth(), 16);
    EXPECT_EQ(gray->pMat->GetTexture("_MainTex"), gray->rt);
  }
}

// The grey camera copies the battle camera, sees only "LockUI", draws just
// above it, and its quad fills its view exactly at its near plane.
TEST_F(GrayTest, TheGreyCameraAndItsQuadFillTheView) {
  engine::Screen::SetResolution(1280, 720, false);
  auto gray = AddToBattleCamera();
  // The position and near plane are set before the first frame because the grey camera is built in
  // it. The grey camera is expected at the world's origin all the same, not at its parent's place.
  camera->transform()->set_position(engine::Vector3(4, 9, -3));
  camera->nearClipPlane = 0.5f;
  world.RunFrames(1);
  auto grey = GrayCamera();
  ASSERT_TRUE(grey);
  auto greyCam = grey->GetComponent<engine::Camera>();
  ASSERT_TRUE(greyCam);
  EXPECT_EQ(greyCam->cullingMask, 1 << engine::LayerMask::NameToLayer("LockUI"));
  EXPECT_FLOAT_EQ(greyCam->depth, 1.2f);
  EXPECT_FLOAT_EQ(greyCam->farClipPlane, 2.5f);
  EXPECT_FLOAT_EQ(greyCam->fieldOfView, 40);
  EXPECT_FALSE(greyCam->targetTexture) << "the grey camera draws to the screen";
  EXPECT_NEAR(grey->transform()->position().magnitude(), 0, 1e-5);
  ASSERT_EQ(grey->transform()->childCount(), 1);
  auto quad = grey->transform()->GetChild(0);
  EXPECT_EQ(quad->gameObject()->layer(), engine::LayerMask::NameToLayer("LockUI"));
  auto renderer = quad->gameObject()->GetComponent<engine::Renderer>();
  ASSERT_TRUE(renderer);
  EXPECT_FALSE(renderer->castShadows || renderer->receiveShadows);
  EXPECT_EQ(renderer->sharedMaterial(), gray->pMat);
  EXPECT_EQ(gray->pMat->shader(), Gray::kShaderName);
  // The quad's corners land on the grey camera's view corners.
  const engine::Vector3 corner =
      quad->TransformPoint(engine::Vector3(0.5f, 0.5f, 0)) - grey->transform()->position();
  // A unit quad's corner at (0.5, 0.5) must project to the top right pixel corner (1280, 720). Its
  // depth of 0.52 lies 0.02 beyond the near plane of 0.5, so the quad is not clipped.
  const engine::Vector3 screen = greyCam->WorldToScreenPoint(grey->transform()->position() + corner);
  EXPECT_NEAR(screen.x, 1280, 0.05);
  EXPECT_NEAR(screen.y, 720, 0.05);
  EXPECT_NEAR(screen.z, 0.52f, 1e-5);
}

TEST_F(GrayTest, FadesStandStillWhileGameTimeStands) {
  auto gray = AddToBattleCamera();
  world.RunFrames(3);
  const float before = gray->amount();
  // A time scale of 0 makes the scaled frame time 0, so frames still run but add nothing to either
  // fade timer.
  engine::Time::set_timeScale(0);
  world.RunFrames(10);
  EXPECT_FLOAT_EQ(gray->amount(), before);
  gray->Finish(1);
  world.RunFrames(10);
  EXPECT_FLOAT_EQ(gray->fadeOutTimer, 0);
  EXPECT_TRUE(gray->doGray);
  engine::Time::set_timeScale(1);
  // The fade out requested during the standstill still needs its whole second, which 31 frames
  // cover.
  world.RunFrames(31);
  EXPECT_FALSE(gray->doGray);
}

TEST_F(GrayTest, WithoutTheShaderNothingGreys) {
  // Points the resources at a temporary folder without the shader text; this must come before the
  // first frame, which looks for the shader.
  engine::Resources::SetRoot(engine::test::World::TempDir("gray"));
  auto gray = AddToBattleCamera();
  world.RunFrames(2);
  EXPECT_EQ(Gray::instance(), gray);
  EXPECT_FALSE(gray->doGray);
  EXPECT_FALSE(Gray::IsGreying());
  EXPECT_FALSE(gray->rt);
  EXPECT_FALSE(camera->targetTexture) << "the camera keeps drawing to the screen";
  EXPECT_FALSE(GrayCamera());
  // Finish must be harmless without a plane: the amount then reads 0 however many frames pass.
  gray->Finish(1);
  world.RunFrames(5);
  EXPECT_FLOAT_EQ(gray->amount(), 0);
}

}  // namespace
