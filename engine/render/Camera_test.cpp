/*
 * Checks the camera's projections against each other, against points worked out by hand and
 * against a separate calculation from the transform. The fixture sets a 200 x 100 screen and makes
 * perspective and orthographic cameras that draw to it or into a texture. Round trips and rays run
 * over these four kinds; later tests cover the pixel size, copied settings, loading from a
 * template, and the kept world pose, which must follow changes anywhere in the transform chain.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/data/ObjectFile.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/test/World.h"

namespace engine {
namespace {

// The tolerance is absolute and applies to x, y and z separately; 0 asks for equality.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// One camera set-up, run through the shared checks; the name labels the failure trace.
struct Kind {
  const char* name;
  bool orthographic;
  bool intoTexture;  // draws into a 640 x 360 texture instead of the 200 x 100 screen
};
const Kind kKinds[] = {
    {"perspective", false, false},
    {"orthographic", true, false},
    {"perspective into a texture", false, true},
    {"orthographic into a texture", true, true},
};

class CameraProjectionTest : public ::testing::Test {
 protected:
  // An aspect of 2, so the half width of the view is twice its half height in the tests that draw
  // to the screen.
  void SetUp() override { Screen::SetResolution(200, 100, false); }

  Ref<Camera> Make(const Kind& k) {
    auto go = GameObject::Create(k.name);
    // Off the origin and turned about two axes, so a mix-up of axes or a missing offset cannot
    // cancel out.
    go->transform()->set_position(Vector3(3, 7, -4));
    go->transform()->set_eulerAngles(Vector3(35, 120, 0));
    auto cam = go->AddComponent<Camera>();
    cam->orthographic = k.orthographic;
    cam->fieldOfView = 40;
    cam->orthographicSize = 6;
    // The ray test repeats this 0.5 as the depth at which rays start.
    cam->nearClipPlane = 0.5f;
    if (k.intoTexture) cam->targetTexture = New<RenderTexture>(640, 360, 16);
    return cam;
  }

  test::World world;
};

TEST_F(CameraProjectionTest, ScreenAndWorldPointsRoundTrip) {
  // Corners, centre and odd points at depths from 0.5 to 250. (640, 360) is the texture's top
  // right corner and lies outside the screen, where the conversion must still hold, since nothing
  // is clamped.
  const Vector3 screenPoints[] = {{0, 0, 1}, {100, 50, 12}, {200, 100, 3}, {37, 81, 250}, {640, 360, 0.5f}};
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    auto cam = Make(k);
    for (const Vector3& s : screenPoints) {
      SCOPED_TRACE(std::to_string(s.x) + ", " + std::to_string(s.y) + ", " + std::to_string(s.z));
      const Vector3 w = cam->ScreenToWorldPoint(s);
      // The tolerance for x and y is in pixels here, hence wider than the viewport one below.
      ExpectNear(cam->WorldToScreenPoint(w), s, 2e-3f);
      EXPECT_NEAR(Vector3::Dot(w - cam->transform()->position(), cam->transform()->forward()), s.z, 1e-3f)
          << "z is the depth along the forward axis";
      const Vector3 v = cam->ScreenToViewportPoint(s);
      EXPECT_NEAR(v.x * static_cast<float>(cam->pixelWidth()), s.x, 1e-3f);
      ExpectNear(cam->ViewportToWorldPoint(v), w, 1e-3f);
      ExpectNear(cam->WorldToViewportPoint(w), v, 1e-4f);
    }
  }
}

// The ray through a screen point starts on the near plane and passes through
// every world point of that screen point; orthographic rays run along the
// camera's forward axis, perspective ones away from the camera's position.
TEST_F(CameraProjectionTest, RaysFromScreenPointsPassThroughTheirWorldPoints) {
  // The third point has z 99, yet its ray must start at the near plane like the others, because a
  // ray ignores z.
  const Vector3 screenPoints[] = {{0, 0, 0}, {100, 50, 0}, {180, 20, 99}, {640, 360, 0}};
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    auto cam = Make(k);
    const Vector3 forward = cam->transform()->forward();
    for (const Vector3& s : screenPoints) {
      SCOPED_TRACE(std::to_string(s.x) + ", " + std::to_string(s.y));
      const Ray ray = cam->ScreenPointToRay(s);
      ExpectNear(ray.origin(), cam->ScreenToWorldPoint(Vector3(s.x, s.y, 0.5f)), 1e-3f);
      EXPECT_NEAR(ray.direction().magnitude(), 1, 1e-5f);
      // Two depths beyond the near plane; a ray with the right start but a wrong direction would
      // miss at least one target.
      for (float depth : {2.0f, 40.0f}) {
        const Vector3 target = cam->ScreenToWorldPoint(Vector3(s.x, s.y, depth));
        // The distance along the ray to the spot nearest the target. If the target lies on the
        // ray, GetPoint at that distance returns the target itself. This works because the
        // direction has length 1.
        const float along = Vector3::Dot(target - ray.origin(), ray.direction());
        EXPECT_GT(along, 0) << "ahead of the near plane";
        ExpectNear(ray.GetPoint(along), target, 2e-3f);
      }
      if (k.orthographic) ExpectNear(ray.direction(), forward, 1e-5f);
      else ExpectNear(ray.direction(), Vector3::Normalize(ray.origin() - cam->transform()->position()), 1e-5f);
      // Going through the viewport by hand must give the same ray as the direct call.
      const Ray viaViewport = cam->ViewportPointToRay(cam->ScreenToViewportPoint(s));
      ExpectNear(viaViewport.origin(), ray.origin(), 1e-4f);
      ExpectNear(viaViewport.direction(), ray.direction(), 1e-5f);
    }
  }
}

// Known points of an unturned camera at the origin on the 2:1 screen.
TEST_F(CameraProjectionTest, TheViewEdgesFollowTheFieldOfViewOrTheOrthographicSize) {
  auto cam = GameObject::Create("Cam")->AddComponent<Camera>();
  cam->fieldOfView = 90;
  // Half of 90 degrees has tangent 1, so at depth 2 the half height is 2 and the half width 4: the
  // top right pixel corner lands on (4, 2, 2).
  ExpectNear(cam->ScreenToWorldPoint(Vector3(200, 100, 2)), Vector3(4, 2, 2), 1e-4f);
  // The left edge at mid height: at depth 3 the half width is 3 * 2 = 6.
  ExpectNear(cam->ScreenToWorldPoint(Vector3(0, 50, 3)), Vector3(-6, 0, 3), 1e-4f);
  cam->orthographic = true;
  cam->orthographicSize = 5;
  // Orthographic extents do not grow with depth: half height 5 and half width 10, at depth 2 as at
  // depth 70 below.
  ExpectNear(cam->ScreenToWorldPoint(Vector3(200, 100, 2)), Vector3(10, 5, 2), 1e-4f);
  ExpectNear(cam->WorldToScreenPoint(Vector3(-10, -5, 70)), Vector3(0, 0, 70), 1e-4f);
  // The top left corner, on the default near plane at 0.3.
  ExpectNear(cam->ScreenPointToRay(Vector3(0, 100, 0)).origin(), Vector3(-10, 5, 0.3f), 1e-4f);
}

TEST_F(CameraProjectionTest, ATargetTextureGivesThePixelSizeAndCopyFromTakesTheSettings) {
  auto cam = GameObject::Create("Cam")->AddComponent<Camera>();
  EXPECT_EQ(cam->pixelWidth(), 200);
  cam->targetTexture = New<RenderTexture>(64, 48, 16);
  EXPECT_EQ(cam->pixelWidth(), 64);
  EXPECT_EQ(cam->pixelHeight(), 48);
  EXPECT_FLOAT_EQ(cam->aspect(), 64.0f / 48.0f);
  // Values unlike the defaults, so that a setting CopyFrom left out would show in the copy.
  cam->fieldOfView = 33;
  cam->depth = 2;
  cam->cullingMask = 1 << 5;
  cam->nearClipPlane = 0.1f;
  cam->transform()->set_position(Vector3(1, 2, 3));
  auto copy = GameObject::Create("Copy")->AddComponent<Camera>();
  copy->CopyFrom(*cam);
  EXPECT_FLOAT_EQ(copy->fieldOfView, 33);
  EXPECT_FLOAT_EQ(copy->depth, 2);
  EXPECT_EQ(copy->cullingMask, 1 << 5);
  EXPECT_FLOAT_EQ(copy->nearClipPlane, 0.1f);
  EXPECT_EQ(copy->targetTexture, cam->targetTexture);
  // Tolerance 0: the source stands at (1, 2, 3), the copy must not have moved at all.
  ExpectNear(copy->transform()->position(), Vector3(0, 0, 0), 0);
  cam->targetTexture = Ref<RenderTexture>();
  EXPECT_EQ(cam->pixelWidth(), 200) << "back on the screen";
  EXPECT_THROW(New<RenderTexture>(0, 10, 16), ArgumentException);
}

// The camera keeps its world pose between projections: each change of the
// camera's transform or of any level above it (placement, scale, parent) must
// show in the next projection exactly as a fresh reading of the transform.
TEST_F(CameraProjectionTest, ProjectionsFollowEveryChangeOfTheTransformChain) {
  // The camera hangs under Mid, which hangs under Top, so a change can come from any of three
  // levels. Other is a placed and turned parent for the camera to move to later.
  auto top = GameObject::Create("Top");
  auto mid = GameObject::Create("Mid");
  auto other = GameObject::Create("Other");
  other->transform()->set_position(Vector3(-5, 1, 9));
  other->transform()->set_eulerAngles(Vector3(0, 45, 10));
  mid->transform()->SetParent(top->transform(), false);
  auto cam = GameObject::Create("Cam")->AddComponent<Camera>();
  cam->fieldOfView = 50;
  Transform* t = cam->transform();
  t->SetParent(mid->transform(), false);
  t->set_localPosition(Vector3(0, 2, -6));
  const Vector3 world(1.5f, 0.25f, 4);
  const Vector3 screen(120, 30, 7);
  // The projections the camera gives for a fresh reading of its transform.
  auto expectFresh = [&] {
    // Read from the transform itself, so the expected values do not depend on the pose the camera
    // keeps.
    const Vector3 pos = t->position();
    const Quaternion rot = t->rotation();
    const Vector3 local = Quaternion::Inverse(rot) * (world - pos);
    const float half = local.z * std::tan(50.0f * 0.5f * 3.14159265358979f / 180.0f);
    // The factor 2 beside half is the aspect, 200 / 100. The steps follow the camera's own order
    // because the comparisons allow only a few units in the last place.
    const Vector3 toScreen((local.x / (half * 2) * 0.5f + 0.5f) * 200, (local.y / half * 0.5f + 0.5f) * 100, local.z);
    const Vector3 got = cam->WorldToScreenPoint(world);
    EXPECT_FLOAT_EQ(got.x, toScreen.x);
    EXPECT_FLOAT_EQ(got.y, toScreen.y);
    EXPECT_FLOAT_EQ(got.z, toScreen.z);
    const float h = screen.z * std::tan(50.0f * 0.5f * 3.14159265358979f / 180.0f);
    const Vector3 back =
        pos + rot * Vector3((screen.x / 200 * 2 - 1) * h * 2, (screen.y / 100 * 2 - 1) * h, screen.z);
    // Nothing moved since the projection above, so this one runs on the pose kept there and tests
    // the way back with it.
    const Vector3 gotBack = cam->ScreenToWorldPoint(screen);
    EXPECT_FLOAT_EQ(gotBack.x, back.x);
    EXPECT_FLOAT_EQ(gotBack.y, back.y);
    EXPECT_FLOAT_EQ(gotBack.z, back.z);
  };
  // Applied in this order, each on top of the ones before. "Nothing changed" uses the kept pose
  // again, moving the old parent must not affect the camera, and going to the root shortens the
  // chain while the camera's own transform stays its first level.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"first use", [] {}},
      {"nothing changed", [] {}},
      {"camera moved", [&] { t->set_localPosition(Vector3(1, 3, -8)); }},
      {"camera turned", [&] { t->set_localEulerAngles(Vector3(20, -30, 0)); }},
      {"parent moved", [&] { mid->transform()->set_localPosition(Vector3(0, 4, 1)); }},
      {"grandparent turned", [&] { top->transform()->Rotate(Vector3(0, 90, 0)); }},
      {"grandparent moved", [&] { top->transform()->Translate(Vector3(2, 0, 0), Transform::Space::World); }},
      {"parent scaled", [&] { mid->transform()->set_localScale(Vector3(2, 2, 2)); }},
      {"camera under another parent", [&] { t->SetParent(other->transform(), false); }},
      {"the old parent moved", [&] { mid->transform()->set_localPosition(Vector3(9, 9, 9)); }},
      {"new parent turned", [&] { other->transform()->set_eulerAngles(Vector3(5, 5, 5)); }},
      {"camera at the root", [&] { t->SetParent(static_cast<Transform*>(nullptr), true); }},
      {"camera moved at the root", [&] { t->set_position(Vector3(0, 10, -10)); }},
      {"camera back under the chain", [&] { t->SetParent(mid->transform(), true); }},
      {"grandparent turned again", [&] { top->transform()->set_rotation(Quaternion::Euler(Vector3(0, 10, 0))); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    // Comparing after each change matters: it makes the camera keep a pose that the next change
    // has to outdate.
    change();
    expectFresh();
  }
}

TEST_F(CameraProjectionTest, TemplatesSetTheProjectionAndTheCullingMask) {
  // The values differ from the camera's defaults, so a field that was not read from the template
  // would fail its check. The mask 6 has bits 1 and 2 set, so the camera sees layers 1 and 2.
  auto go = ObjectFile::ParseTemplate(R"({"name": "Cam", "components": [{"type": "engine.Camera", "fields":
      {"orthographic": true, "orthographicSize": 3.5, "cullingMask": 6, "fieldOfView": 25}}]})",
                                      "cam.prefab.json");
  ASSERT_TRUE(go);
  auto cam = go->GetComponent<Camera>();
  ASSERT_TRUE(cam);
  EXPECT_TRUE(cam->orthographic);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 3.5f);
  EXPECT_EQ(cam->cullingMask, 6);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 25);
}

}  // namespace
}  // namespace engine
