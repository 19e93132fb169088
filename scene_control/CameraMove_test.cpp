#include "scene_control/CameraMove.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/MapPoints.h"
#include "core/bus/MobaMessageManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "testsupport/ClientWorld.h"

namespace {

using engine::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Runs one glide frame per frame while `gliding`, as the camera managers do.
class Glider : public engine::Behaviour {
 public:
  CameraMove* move = nullptr;
  bool gliding = false;
  int frames = 0;
  void Update() override {
    if (!gliding) return;
    ++frames;
    if (!move->CheckSlide()) gliding = false;
  }
};

// A rig looking straight down on a 2:1 screen: an orthographic camera of size
// 5 shows 20 x 10 world units, so a viewport step of 0.1 is 2 units on x
// (screen right) and 1 unit on z (screen up). The scene's finger scale is 3
// and its spring range 2.
class CameraMoveTest : public ::testing::Test {
 protected:
  explicit CameraMoveTest(double dt = 1.0 / 60.0) : world(dt) {
    engine::Screen::SetResolution(200, 100, false);
    engine::GameObject::Create("GlobalObject")->AddComponent<OmbrelClient::Message::MobaMessageManager>();
    auto points = engine::GameObject::Create("Points")->AddComponent<OmbrelClient::Battle::MapPoints>();
    points->_CameraControlInfo.fingerMoveScale = 3;
    points->_CameraControlInfo.fingerJJCMoveScale = 4;
    points->_CameraControlInfo.springRange = 2;
    root = engine::GameObject::Create("Root");
    root->transform()->set_position(Vector3(0, 10, 0));
    root->transform()->set_eulerAngles(Vector3(90, 0, 0));
    auto camGo = engine::GameObject::Create("Camera");
    camGo->transform()->SetParent(root->transform(), false);
    camera = camGo->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    move.Init(root->transformRef(), camera);
    move.SetBoundaryValue(100, -100, 100, -100, false);
    glider = engine::GameObject::Create("Glider")->AddComponent<Glider>();
    glider->move = &move;
  }
  Vector3 RootPosition() const { return root->transform()->position(); }

  OmbrelClient::test::ClientWorld world;
  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::Camera> camera;
  engine::Ref<Glider> glider;
  CameraMove move;
};

// The root moves opposite to the finger, x scaled by the finger scale; the
// glide vector is the last step, then half the last two intervals, then the
// last three intervals x 0.33.
TEST_F(CameraMoveTest, ADragMovesTheRootAndKeepsTheMeanMotionForTheGlide) {
  struct Step {
    const char* what;
    Vector3 point;  // viewport
    Vector3 root;
    Vector3 glide;
  } steps[] = {
      {"the first point only records", {0.5f, 0.5f, 0}, {0, 10, 0}, {0, 0, 0}},
      {"finger left 0.1: root right 2 x 3", {0.4f, 0.5f, 0}, {6, 10, 0}, {2, 0, 0}},
      {"again: glide half of two intervals", {0.3f, 0.5f, 0}, {12, 10, 0}, {2, 0, 0}},
      {"finger up 0.1: root back 1 on z", {0.3f, 0.6f, 0}, {12, 10, -1}, {4 * 0.33f, 0, -0.33f}},
      {"three intervals x 0.33", {0.3f, 0.7f, 0}, {12, 10, -2}, {2 * 0.33f, 0, -2 * 0.33f}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    move.Operate_Battle(s.point);
    ExpectNear(RootPosition(), s.root);
    ExpectNear(move.mmoveDirection, s.glide);
  }
  move.Stop();
  move.Operate_Battle(Vector3(0.9f, 0.9f, 0));
  ExpectNear(RootPosition(), Vector3(12, 10, -2));
  SCOPED_TRACE("the first step after Stop does not move the root");
}

TEST_F(CameraMoveTest, TheThreeDragKindsScaleTheirAxes) {
  struct Case {
    const char* what;
    void (CameraMove::*step)(const Vector3&);
    bool vertical;
    Vector3 moved;
  } cases[] = {
      {"battle: finger scale on x", &CameraMove::Operate_Battle, false, {6, 0, -1}},
      {"home: the same", &CameraMove::Operate_Home, false, {6, 0, -1}},
      // The vertical layout: world x-y plane; a camera looking down maps the
      // viewport's y to z, so only x moves.
      {"home vertical: arena finger scale on y, no z", &CameraMove::Operate_Home, true, {2, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    root->transform()->set_position(Vector3(0, 10, 0));
    move.Stop();
    move.SetBoundaryValue(100, -100, 100, -100, c.vertical);
    (move.*c.step)(Vector3(0.5f, 0.5f, 0));
    (move.*c.step)(Vector3(0.4f, 0.6f, 0));
    ExpectNear(RootPosition() - Vector3(0, 10, 0), c.moved);
  }
  // The general drag: the viewport y is a depth along the view, the gain 50.
  root->transform()->set_position(Vector3(0, 10, 0));
  move.Stop();
  move.Operate_Normal(Vector3(0.5f, 0.5f, 0));
  move.Operate_Normal(Vector3(0.4f, 0.5f, 0));
  ExpectNear(RootPosition(), Vector3(100, 10, 0));
}

TEST_F(CameraMoveTest, TheGlideDampsAndEnds) {
  move.mmoveDirection = Vector3(1, 0, -0.5f);
  glider->gliding = true;
  world.RunFrames(1);
  ExpectNear(move.mmoveDirection, Vector3(0.93f, 0, -0.465f));
  ExpectNear(RootPosition(), Vector3(0.93f, 10, -0.465f));
  ASSERT_TRUE(world.RunUntil([&] { return !glider->gliding; }, 200));
  EXPECT_LT(std::max(std::abs(move.mmoveDirection.x), std::abs(move.mmoveDirection.z)), 0.01f);
  // 1 x 0.93^n below 0.01: n = 64 frames, then the frame that finds it small.
  EXPECT_EQ(glider->frames, 65);

  move.isVertical = true;
  move.mmoveDirection = Vector3(0.005f, 2, 0.005f);
  EXPECT_FALSE(move.CheckSlide()) << "y is not tested";
}

class CameraMoveAt30Test : public CameraMoveTest {
 protected:
  CameraMoveAt30Test() : CameraMoveTest(1.0 / 30.0) {}
};

TEST_F(CameraMoveAt30Test, AtThirtyFramesTheGlideKeepsEightySixPercent) {
  move.mmoveDirection = Vector3(1, 0, 0);
  glider->gliding = true;
  world.RunFrames(1);
  EXPECT_NEAR(move.mmoveDirection.x, 0.86f, 1e-5f);
}

// Dragged and then gliding past a bound, the root stops exactly on the bound
// widened by the spring range (2), and the glide ends there.
TEST_F(CameraMoveTest, DragAndGlideStopAtTheBounds) {
  struct Case {
    const char* what;
    bool vertical;
    Vector3 start;     // local position
    Vector3 glide;     // per frame
    Vector3 stopped;   // where it ends
  } cases[] = {
      {"past max x", false, {20, 10, 8}, {0.5f, 0, 0}, {22, 10, 0}},
      {"past min x", false, {-9, 10, 8}, {-0.5f, 0, 0}, {-12, 10, 0}},
      {"past max z only: still reported", false, {0, 10, 12}, {0, 0, 0.4f}, {0, 10, 16}},
      {"past min z", false, {0, 10, 5}, {0, 0, -0.4f}, {0, 10, 4}},
      {"vertical: past max y", true, {0, 14, 0}, {0, 0.4f, 0.05f}, {0, 16, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    move.SetBoundaryValue(14, 6, 20, -10, c.vertical);
    root->transform()->set_localPosition(c.start);
    move.mmoveDirection = c.glide;
    glider->frames = 0;
    glider->gliding = true;
    ASSERT_TRUE(world.RunUntil([&] { return !glider->gliding; }, 300));
    const Vector3 at = root->transform()->localPosition();
    if (c.glide.x != 0) {
      EXPECT_FLOAT_EQ(at.x, c.stopped.x);
    }
    if (c.glide.z != 0 && !c.vertical) {
      EXPECT_FLOAT_EQ(at.z, c.stopped.z);
    }
    if (c.vertical) {
      EXPECT_FLOAT_EQ(at.y, c.stopped.y);
    }
    EXPECT_GT(std::max({std::abs(move.mmoveDirection.x), std::abs(move.mmoveDirection.z)}), 0.01f)
        << "stopped by the bound, not by the damping";
  }
  // A drag one unit beyond the widened bound is put back on it at once.
  move.SetBoundaryValue(14, 6, 20, -10, false);
  root->transform()->set_localPosition(Vector3(21.5f, 10, 8));
  move.Stop();
  move.Operate_Battle(Vector3(0.5f, 0.5f, 0));
  move.Operate_Battle(Vector3(0.45f, 0.5f, 0));  // 1 x 3 further right
  EXPECT_FLOAT_EQ(root->transform()->localPosition().x, 22);
  EXPECT_FALSE(move.CheckMoveRange()) << "inside now";
}

TEST(CameraMoveAloneTest, WithoutRootOrCameraNothingMoves) {
  OmbrelClient::test::ClientWorld world;
  CameraMove move;
  EXPECT_TRUE(move.CheckMoveRange()) << "no root";
  move.Operate_Battle(Vector3(0.5f, 0.5f, 0));
  move.Operate_Battle(Vector3(0.4f, 0.5f, 0));
  ExpectNear(move.mmoveDirection, Vector3());
  ExpectNear(move.CalcMoveDirection(Vector3(0, 0, 1), Vector3(1, 1, 1)), Vector3());
  move.SetIncludedAngle(30);
  EXPECT_FLOAT_EQ(move.mfIncludedAngle, -30);

  // A scene without MapPoints: the unset camera data (finger scale 2, spring
  // range 5) instead of a failure.
  engine::Screen::SetResolution(200, 100, false);
  auto root = engine::GameObject::Create("Root");
  root->transform()->set_eulerAngles(Vector3(90, 0, 0));
  auto cam = engine::GameObject::Create("Camera");
  cam->transform()->SetParent(root->transform(), false);
  auto camera = cam->AddComponent<engine::Camera>();
  camera->orthographic = true;
  move.Init(root->transformRef(), camera);
  move.SetBoundaryValue(100, -100, 10, -100, false);
  move.Stop();
  move.Operate_Battle(Vector3(0.5f, 0.5f, 0));
  move.Operate_Battle(Vector3(0.4f, 0.5f, 0));
  EXPECT_NEAR(root->transform()->position().x, 4, 1e-4);
  root->transform()->set_position(Vector3(40, 0, 0));
  EXPECT_TRUE(move.CheckMoveRange());
  EXPECT_FLOAT_EQ(root->transform()->position().x, 15);
}

}  // namespace
