/*
 * Checks the confiner against cameras placed in a test world: the clamping itself, inverted and
 * unset ranges, and which components can make one. Further cases load CameraParams from a JSON
 * template and check that FollowCamera picks up the main camera. Each case builds its own world
 * first, since the objects are created in it.
 */
#include "scene_control/SimpleConfiner.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/data/ObjectFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "scene_control/CameraParams.h"
#include "scene_control/FollowCamera.h"
#include "engine/render/Camera.h"
#include "testsupport/ClientWorld.h"

namespace ZozaZador::Navgation {
namespace {

using engine::Vector2;
using engine::Vector3;

TEST(SimpleConfinerTest, ClampsWorldXAndZIntoTheRangesAndKeepsY) {
  OmbrelClient::test::ClientWorld world;
  auto params = engine::GameObject::Create("SpawnPoint")->AddComponent<CameraParams>();
  params->rangeX = Vector2(-5, 5);
  params->rangeZ = Vector2(2, 3);
  auto confiner = SimpleConfiner::Create(params);
  ASSERT_TRUE(confiner);
  params->rangeX = Vector2(100, 200);  // later changes do not reach it

  auto parent = engine::GameObject::Create("Rig");
  parent->transform()->set_position(Vector3(1, 1, 1));
  auto cam = engine::GameObject::Create("Camera");
  // The parent sits at (1, 1, 1), so the camera's local and world positions differ by that offset.
  // Clamping the local position instead would miss the expected values.
  cam->transform()->SetParent(parent->transform(), false);
  // One point inside both ranges, one below both minimums, one above both maximums and one exactly
  // on the maximums, which must stay put. For example, x -9 and z 0 become -5 and 2 while y stays
  // 1.
  struct Case {
    Vector3 world, confined;
  } cases[] = {
      {{0, 7, 2.5f}, {0, 7, 2.5f}}, {{-9, 1, 0}, {-5, 1, 2}}, {{6, -4, 8}, {5, -4, 3}}, {{5, 0, 3}, {5, 0, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.world.x) + ", " + std::to_string(c.world.z));
    cam->transform()->set_position(c.world);
    confiner->ConfineCamera(cam->transformRef());
    const Vector3 p = cam->transform()->position();
    // Compared with a tolerance, as the world position is combined from the parent's and the local
    // one.
    EXPECT_NEAR(p.x, c.confined.x, 1e-5);
    EXPECT_NEAR(p.y, c.confined.y, 1e-5);
    EXPECT_NEAR(p.z, c.confined.z, 1e-5);
  }
  confiner->ConfineCamera(engine::Ref<engine::Transform>());  // nothing for a missing camera
}

TEST(SimpleConfinerTest, AnInvertedRangeYieldsItsMaximumAndUnsetRangesDoNotConfine) {
  OmbrelClient::test::ClientWorld world;
  auto params = engine::GameObject::Create("SpawnPoint")->AddComponent<CameraParams>();
  // Made while the ranges are still unset. It keeps that copy, so the inverted range written next
  // affects only the second confiner.
  auto open = SimpleConfiner::Create(params);
  params->rangeX = Vector2(10, -10);
  auto inverted = SimpleConfiner::Create(params);
  auto cam = engine::GameObject::Create("Camera")->transformRef();
  // Far out but still within float limits, which are the bounds of an unset range, so neither
  // coordinate may move.
  cam->set_position(Vector3(-1e30f, 0, 1e30f));
  open->ConfineCamera(cam);
  EXPECT_FLOAT_EQ(cam->position().x, -1e30f);
  EXPECT_FLOAT_EQ(cam->position().z, 1e30f);
  // Below, between and above the two swapped bounds: -50 is raised to 10 and then cut to -10, and
  // 50 is cut straight to -10.
  for (float x : {-50.0f, 0.0f, 50.0f}) {
    cam->set_position(Vector3(x, 0, 0));
    inverted->ConfineCamera(cam);
    EXPECT_FLOAT_EQ(cam->position().x, -10) << x;
  }
}

TEST(SimpleConfinerTest, OnlyLiveCameraParamsMakeAConfiner) {
  OmbrelClient::test::ClientWorld world;
  auto go = engine::GameObject::Create("SpawnPoint");
  auto params = go->AddComponent<CameraParams>();
  EXPECT_FALSE(SimpleConfiner::Create(engine::Ref<engine::Component>()));
  EXPECT_FALSE(SimpleConfiner::Create(engine::Ref<engine::Component>(go->transformRef()))) << "another component";
  EXPECT_TRUE(SimpleConfiner::Create(params));
  // The reference in params outlives the component, so the last check passes a non-empty handle to
  // a destroyed object, unlike the empty one above.
  engine::DestroyImmediate(params);
  EXPECT_FALSE(SimpleConfiner::Create(params)) << "destroyed";
}

TEST(SimpleConfinerTest, ScenesSetTheCameraParameters) {
  OmbrelClient::test::ClientWorld world;
  // The rangeX array fills x and y as minimum and maximum. rangeZ is left out on purpose of the
  // checks below, which expect the widest float range for it.
  auto go = engine::ObjectFile::ParseTemplate(R"({"name": "SpawnPoint", "components": [
      {"type": "ZozaZador.Navgation.CameraParams", "fields": {"isFree": true, "cameraFov": 35,
       "rangeX": [-3, 4], "alwaysFocusRole": true}}]})",
                                              "spawn.prefab.json");
  ASSERT_TRUE(go);
  auto params = go->GetComponent<CameraParams>();
  ASSERT_TRUE(params);
  EXPECT_TRUE(params->isFree);
  EXPECT_TRUE(params->alwaysFocusRole);
  EXPECT_FLOAT_EQ(params->cameraFov, 35);
  EXPECT_FLOAT_EQ(params->rangeX.x, -3);
  EXPECT_FLOAT_EQ(params->rangeX.y, 4);
  EXPECT_EQ(params->rangeZ.x, std::numeric_limits<float>::lowest()) << "unset";
  EXPECT_EQ(params->rangeZ.y, std::numeric_limits<float>::max());
}

TEST(FollowCameraTest, RecordsTheMainCameraWhenItStarts) {
  OmbrelClient::test::ClientWorld world;
  auto main = engine::GameObject::Create("Main");
  main->set_tag("MainCamera");
  auto cam = main->AddComponent<engine::Camera>();
  auto follow = engine::GameObject::Create("Follow")->AddComponent<FollowCamera>();
  // Adding the component is not enough: the camera is recorded only once a frame has run.
  EXPECT_FALSE(follow->mainCamera);
  world.RunFrames(1);
  EXPECT_EQ(follow->mainCamera, cam);
}

}  // namespace
}  // namespace ZozaZador::Navgation
