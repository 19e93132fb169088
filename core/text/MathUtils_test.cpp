/*
 * Checks the helpers by repeated sampling where they draw at random and by tables of cases where
 * they compute. The fixture supplies an engine context and a fixed seed, so its random tests do
 * not depend on draws made by other tests. The camera test stands outside the fixture and builds
 * its own World and screen size.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <set>

#include "core/text/MathUtils.h"
#include "engine/base/EngineContext.h"
#include "engine/base/Random.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/test/World.h"

namespace {

using engine::Vector3;

class MathUtilsTest : public ::testing::Test {
 protected:
  // Runs after engine_ is constructed, since gtest builds the fixture object before SetUp; the
  // seed therefore lands in this test's own generator.
  void SetUp() override { engine::Random::InitState(12345); }

 private:
  engine::EngineContext engine_;  // the shared generator of this test only
};

TEST_F(MathUtilsTest, PercentageRoll) {
  int hits100 = 0, hits0 = 0, hits50 = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    hits100 += MathUtils::Rand(100.0f);
    hits0 += MathUtils::Rand(0.0f);
    hits50 += MathUtils::Rand(50.0f);
  }
  EXPECT_EQ(hits100, n);
  EXPECT_EQ(hits0, 0) << "only an exact draw of 100 succeeds";
  // The band is 9000 to 11000 hits. The standard deviation of 20000 even rolls is about 71, so a
  // fair roll stays far inside it.
  EXPECT_NEAR(hits50, n / 2, n / 20);
  EXPECT_TRUE(MathUtils::Rand(150.0f));
  EXPECT_FALSE(MathUtils::Rand(-1.0f));
}

TEST_F(MathUtilsTest, CirclePointsLieOnTheCircleAtTenDegreeHeadings) {
  const Vector3 center(1.0f, 0.0f, 1.0f);
  std::set<int> headings;
  for (int i = 0; i < 2000; ++i) {
    Vector3 p = MathUtils::RadomCirclePoint(center, 2.0f);
    Vector3 d = p - center;
    EXPECT_NEAR(d.magnitude(), 2.0f, 1e-4f);
    EXPECT_NEAR(d.y, 0.0f, 1e-5f);
    // The heading is measured from +z towards +x, hence x comes first in atan2: an offset of (2,
    // 0, 0) gives 90.
    float deg = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
    if (deg < 0) deg += 360.0f;
    int rounded = static_cast<int>(std::lround(deg));
    EXPECT_NEAR(deg, static_cast<float>(rounded), 1e-2f);
    EXPECT_EQ(rounded % 10, 0) << deg;
    // A tiny negative angle becomes nearly 360 above and rounds to 360; the remainder folds it
    // into heading 0 so that it is not counted as a 37th.
    headings.insert(rounded % 360);
  }
  EXPECT_EQ(headings.size(), 36u) << "every heading 0..350 is reachable";
}

TEST_F(MathUtilsTest, DiscAndBallPoints) {
  const Vector3 center(5.0f, 2.0f, -3.0f);
  bool offPlane = false;
  for (int i = 0; i < 1000; ++i) {
    Vector3 disc = MathUtils::RadomInsideCirclePoint(center, 3.0f);
    EXPECT_EQ(disc.y, center.y);
    EXPECT_LE(MathUtils::DistanceIgnoreY(disc, center), 3.0f + 1e-5f);
    Vector3 ball = MathUtils::RadomOnSpherePoint(center, 3.0f);
    EXPECT_LE((ball - center).magnitude(), 3.0f + 1e-5f);
    offPlane |= std::fabs(ball.y - center.y) > 0.1f;
  }
  EXPECT_TRUE(offPlane);
}

TEST_F(MathUtilsTest, DistanceIgnoresHeight) {
  EXPECT_FLOAT_EQ(MathUtils::DistanceIgnoreY(Vector3(0, 5, 0), Vector3(3, -7, 4)), 5.0f);
}

TEST_F(MathUtilsTest, ScreenRectangleWithPad) {
  struct Case {
    Vector3 p;
    bool in;
  };
  // With a pad of 10 the accepted ranges are 10..1270 and 10..710, edges included; the last case
  // shows that a negative depth does not matter.
  for (const Case& c : {Case{{10, 10, 0}, true}, Case{{9.9f, 500, 0}, false}, Case{{1270, 710, 0}, true},
                        Case{{1270.1f, 300, 0}, false}, Case{{600, 300, -50}, true}})
    EXPECT_EQ(MathUtils::InScreenRect(c.p, 10.0f, 1280.0f, 720.0f), c.in) << c.p.x << "," << c.p.y;
}

// The camera's own projection on the screen's size: a 90-degree camera at
// the origin on a 200 x 100 screen, 10 pixels of pad.
TEST(MathUtilsCameraTest, InCameraScreenProjectsWithTheCameraAndTestsThePaddedScreen) {
  engine::test::World world;
  engine::Screen::SetResolution(200, 100, false);
  auto cam = engine::GameObject::Create("Cam")->AddComponent<engine::Camera>();
  cam->fieldOfView = 90.0f;
  struct Case {
    const char* name;
    Vector3 position;
    bool on;
  };
  // At depth 1 the 90-degree view spans 1 unit from centre to top, which is 50 pixels: x 1.9 lands
  // at 195, beyond the limit of 190, while 1.7 lands at 185. y -0.9 lands at 5, under the pad of
  // 10.
  for (const Case& c : {Case{"centre", {0, 0, 5}, true}, Case{"inside the pad on the right", {1.9f, 0, 1}, false},
                        Case{"just inside the pad", {1.7f, 0.7f, 1}, true}, Case{"below", {0, -0.9f, 1}, false},
                        Case{"behind the camera, mirrored onto the screen", {0, 0, -3}, true},
                        Case{"in the camera's plane", {0, 1, 0}, false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MathUtils::InCameraScreen(cam, c.position, 10.0f), c.on);
  }
  EXPECT_FALSE(MathUtils::InCameraScreen(engine::Ref<engine::Camera>(), Vector3(0, 0, 5), 0.0f)) << "no camera";
}

TEST_F(MathUtilsTest, RelativeFloatEquality) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float a, b;
    bool eq;
  };
  // -2 and -2.00001 differ by about 1e-5 over a sum of 4, a ratio of 2.5e-6; 1 and -1 give 2 / 2 =
  // 1.
  for (const Case& c : {Case{0, 0, true}, Case{0, 0.000001f, false}, Case{100000, 100000.5f, true},
                        Case{1, 1.001f, false}, Case{-2, -2.00001f, true}, Case{1, -1, false}, Case{nan, nan, false},
                        Case{nan, 1, false}})
    EXPECT_EQ(MathUtils::CheckFloatEqual(c.a, c.b), c.eq) << c.a << " " << c.b;
}

}  // namespace
