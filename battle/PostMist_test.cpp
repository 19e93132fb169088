/*
 * Runs two variants of the fog effect through whole engine frames and injected clicks: one that
 * sits on the camera and one on a panel parented to it. A released click becomes a sight source,
 * the sources decide the texels' alpha, and a separate upload follows every few frames. The two
 * textures have opposite senses: alpha 1 means seen in the first and fogged in the second. Upload
 * counts build up from a test's first frame, so an extra RunFrames shifts the later expectations.
 */
#include "battle/PostMist.h"

#include <gtest/gtest.h>

#include "battle/PostMist2.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/AlphaTexture.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "engine/test/World.h"
#include "testsupport/ClientWorld.h"

namespace OmbrelClient::Battle {
namespace {

using engine::Ref;

class FogVariantTest : public ::testing::Test {
 protected:
  // This size puts the centre on exact texel coordinates: 960 / 1920 * 33 = 16.5 and 540 / 1080 *
  // 19 = 9.5 for one texture, 16 and 9 for the 32 x 18 one.
  void SetUp() override { engine::Screen::SetResolution(1920, 1080, false); }
  static Ref<engine::Camera> Camera(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<engine::Camera>();
  }
  // A click at the screen's centre: pressed this frame, released the next.
  void ClickCentre() {
    // Both events are injected before any frame runs, so it takes two frames for the press and
    // then the release to arrive; the source exists only after the second. Callers must count
    // these two frames towards the next upload.
    engine::Input::InjectMouse(0, true, {960, 540});
    engine::Input::InjectMouse(0, false, {960, 540});
    world.RunFrames(2);
  }
  test::ClientWorld world;
};

// The camera effect holds visibility: a click at the centre sees a circle of
// 7 texels around (16.5, 9.5); the texture goes up after every 5th render.
TEST_F(FogVariantTest, PostMistSeesAroundAClickAndUploadsEveryFifthRender) {
  auto cam = Camera("Main");
  auto mist = cam->gameObject()->AddComponent<PostMist>();
  world.RunFrames(1);
  ASSERT_TRUE(mist->doMist);
  ASSERT_TRUE(mist->mat && mist->tex);
  EXPECT_EQ(mist->mat->shader(), PostMist::kShaderName);
  EXPECT_EQ(mist->mat->GetTexture("_MistTex"), mist->tex);
  EXPECT_EQ(mist->tex->width(), 33);
  EXPECT_EQ(mist->tex->height(), 19);
  EXPECT_EQ(mist->cam, cam);
  EXPECT_EQ(cam->clearFlags, engine::CameraClearFlags::Nothing);
  EXPECT_EQ(mist->OnRenderImage(), mist->mat) << "the image passes through the effect";

  world.RunFrames(3);
  EXPECT_EQ(mist->tex->uploads(), 0);
  // Frames 1 + 3 + 1 make the five renders; the direct OnRenderImage call above is not counted.
  world.RunFrames(1);
  EXPECT_EQ(mist->tex->uploads(), 1) << "the 5th render";
  ClickCentre();
  ASSERT_EQ(mist->texs.size(), 1u);
  EXPECT_FLOAT_EQ(mist->texs[0].scrX, 16.5f);
  EXPECT_FLOAT_EQ(mist->texs[0].scrY, 9.5f);
  EXPECT_NEAR(mist->tex->GetPixelAlpha(16, 9), 1, 1e-6f);
  EXPECT_NEAR(mist->tex->GetPixelAlpha(22, 9), 1, 1e-6f) << "6.5 texels away";
  EXPECT_NEAR(mist->tex->GetPixelAlpha(0, 0), 0, 1e-6f);
  // The click brought the count to 7 renders, so ten more would pass the 10th and the 15th and
  // upload twice if the camera still rendered.
  cam->set_enabled(false);
  world.RunFrames(10);
  EXPECT_EQ(mist->tex->uploads(), 1) << "a camera that does not render uploads nothing";
}

TEST_F(FogVariantTest, PostMistWithoutItsShaderOnlyPassesTheImageThrough) {
  // The root must move before the component's first frame, so that the shader lookup finds nothing
  // there. The effect then leaves the camera's clear flags at Skybox instead of switching them to
  // Nothing.
  engine::Resources::SetRoot(engine::test::World::TempDir("mist"));
  auto cam = Camera("Main");
  auto mist = cam->gameObject()->AddComponent<PostMist>();
  world.RunFrames(1);
  EXPECT_FALSE(mist->doMist);
  EXPECT_FALSE(mist->OnRenderImage());
  EXPECT_FALSE(mist->tex);
  ClickCentre();
  EXPECT_TRUE(mist->texs.empty());
  EXPECT_EQ(cam->clearFlags, engine::CameraClearFlags::Skybox);
}

// The adapter makes one panel for its camera; the panel holds fog density at
// 32 x 18 (a click at the centre lands on (16, 9)) and uploads every 10th
// late frame.
TEST_F(FogVariantTest, Mist2AdapterMakesOnePanelThatFogsAroundAClick) {
  auto cam = Camera("Main");
  cam->nearClipPlane = 0.5f;
  cam->gameObject()->AddComponent<Mist2Adapter>();
  EXPECT_FALSE(PostMist2::Instance());
  world.RunFrames(1);
  auto panel = PostMist2::Instance();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->transform()->parentRaw(), cam->transform());
  EXPECT_NEAR(panel->transform()->localPosition().z, 0.51f, 1e-5f);
  EXPECT_EQ(panel->gameObject()->layer(), engine::LayerMask::NameToLayer("Ground"));
  EXPECT_EQ(panel->mat, panel->gameObject()->GetComponent<engine::Renderer>()->sharedMaterial());
  EXPECT_EQ(panel->mat->shader(), PostMist2::kShaderName);
  ASSERT_TRUE(panel->tex);
  EXPECT_EQ(panel->tex->width(), 32);
  EXPECT_EQ(panel->tex->height(), 18);
  EXPECT_EQ(panel->mat->GetTexture("_MistTex"), panel->tex);

  auto other = Camera("Other");
  other->gameObject()->AddComponent<Mist2Adapter>();
  world.RunFrames(1);
  EXPECT_EQ(PostMist2::Instance(), panel) << "one panel";
  EXPECT_EQ(other->transform()->childCount(), 0);

  ClickCentre();
  ASSERT_EQ(panel->texs.size(), 1u);
  EXPECT_FLOAT_EQ(panel->texs[0].scrX, 16);
  EXPECT_FLOAT_EQ(panel->texs[0].scrY, 9);
  EXPECT_NEAR(panel->tex->GetPixelAlpha(16, 9), 0, 1e-6f);
  EXPECT_NEAR(panel->tex->GetPixelAlpha(23, 9), 0, 1e-6f) << "7 texels away: still seen";
  EXPECT_NEAR(panel->tex->GetPixelAlpha(0, 0), 1, 1e-6f);
  // The frames are 1 for the first adapter, 1 for the second and 2 for the click; the six below
  // complete the ten.
  EXPECT_EQ(panel->tex->uploads(), 0) << "4 late frames so far";
  world.RunFrames(6);
  EXPECT_EQ(panel->tex->uploads(), 1);
  EXPECT_NEAR(panel->tex->GetUploadedAlpha(0, 0), 1, 1e-6f);
  panel->ResetMist();
  EXPECT_TRUE(panel->texs.empty());
  EXPECT_NEAR(panel->tex->GetPixelAlpha(0, 0), 0, 1e-6f);
}

}  // namespace
}  // namespace OmbrelClient::Battle
