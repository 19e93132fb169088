/*
 * Checks particle playback, template loading, camera projection and the screen and quality
 * settings, without drawing anything. Each test builds a test::World first, because the objects
 * and static settings it uses belong to an engine. The tables either run their rows as independent
 * cases or, for particles, as a sequence on the same two systems. Expected values are worked out
 * by hand from sizes and angles set in the test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/data/ObjectFile.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/test/World.h"

namespace engine {
namespace {

TEST(ParticleSystemTest, PlayAndStopReachTheSystemsBelowOnlyWithChildren) {
  test::World world;
  auto root = GameObject::Create("Fx");
  auto child = GameObject::Create("Spark");
  child->transform()->SetParent(root->transform(), false);
  child->SetActive(false);  // inactive systems are reached too
  auto top = root->AddComponent<ParticleSystem>();
  auto below = child->AddComponent<ParticleSystem>();
  ASSERT_TRUE(top->isStopped());

  // The rows run in order on the same two systems, so each starts from the state the row before
  // left. Row three shows this: stopping the top one alone leaves the lower one playing from row
  // two. Reordering rows changes what they must expect.
  struct Step {
    bool play;
    bool withChildren;
    bool topPlays;
    bool belowPlays;
  } steps[] = {
      {true, false, true, false},
      {true, true, true, true},
      {false, false, false, true},
      {false, true, false, false},
  };
  for (auto& s : steps) {
    SCOPED_TRACE(std::string(s.play ? "Play" : "Stop") + (s.withChildren ? " with children" : " alone"));
    if (s.play) top->Play(s.withChildren);
    else top->Stop(s.withChildren);
    EXPECT_EQ(top->isPlaying(), s.topPlays);
    EXPECT_EQ(below->isPlaying(), s.belowPlays);
    EXPECT_EQ(below->isStopped(), !s.belowPlays);
  }
}

TEST(ParticleSystemTest, TemplateFilesSetDurationLoopAndStartLifetime) {
  test::World world;
  // The root sets three fields and the child none, so a single parse covers both given values and
  // defaults.
  auto fx = ObjectFile::ParseTemplate(R"({"name": "Fx", "components": [
      {"type": "engine.ParticleSystem", "fields": {"duration": 1.5, "loop": false, "startLifetime": 0.25}}],
      "children": [{"name": "Default", "components": [{"type": "engine.ParticleSystem"}]}]})",
                                      "fx.prefab.json");
  ASSERT_TRUE(fx);
  auto set = fx->GetComponent<ParticleSystem>();
  ASSERT_TRUE(set);
  // Each given value differs from the default checked below (1.5 against 5, false against true,
  // 0.25 against 5), so a field that was silently ignored would fail here.
  EXPECT_FLOAT_EQ(set->duration, 1.5f);
  EXPECT_FALSE(set->loop);
  EXPECT_FLOAT_EQ(set->startLifetime, 0.25f);
  auto defaults = fx->transform()->GetChild(0)->gameObject()->GetComponent<ParticleSystem>();
  ASSERT_TRUE(defaults);
  EXPECT_FLOAT_EQ(defaults->duration, 5.0f);
  EXPECT_TRUE(defaults->loop);
  EXPECT_FLOAT_EQ(defaults->startLifetime, 5.0f);
}

// A 90-degree camera on a 2:1 screen: one unit ahead, y = 1 is the top
// edge and x = 2 the right one.
TEST(CameraTest, WorldPointsProjectToScreenPixelsFromTheBottomLeft) {
  test::World world;
  // The projection depends on the screen size, so the expected pixels below hold only for 200 x
  // 100.
  Screen::SetResolution(200, 100, false);
  auto go = GameObject::Create("Cam");
  auto cam = go->AddComponent<Camera>();
  cam->fieldOfView = 90.0f;
  go->transform()->set_position(Vector3(10, 0, 0));
  // The screen z is the distance ahead of the camera. For (12, 1, 1) the offset is x = 2, y = 1 at
  // depth 1, which is the full half-width and half-height: 100 + 100 and 50 + 50. For (11, 0, -1),
  // dividing 1 by the negative depth flips the side, giving 100 - 50 = 50.
  struct Case {
    const char* name;
    Vector3 world;
    Vector3 screen;
  } cases[] = {
      {"centre", {10, 0, 5}, {100, 50, 5}},
      {"top right corner", {12, 1, 1}, {200, 100, 1}},
      {"bottom left corner", {6, -2, 2}, {0, 0, 2}},
      {"behind: mirrored through the centre", {11, 0, -1}, {50, 50, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 p = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(p.x, c.screen.x, 1e-3);
    EXPECT_NEAR(p.y, c.screen.y, 1e-3);
    EXPECT_NEAR(p.z, c.screen.z, 1e-4);
  }
  // Turned to look along +x: a point ahead on +x is at the centre.
  go->transform()->set_eulerAngles(Vector3(0, 90, 0));
  // The camera stands at x = 10, so the depth is 13 - 10 = 3.
  const Vector3 ahead = cam->WorldToScreenPoint(Vector3(13, 0, 0));
  EXPECT_NEAR(ahead.x, 100, 1e-3);
  EXPECT_NEAR(ahead.y, 50, 1e-3);
  EXPECT_NEAR(ahead.z, 3, 1e-4);
  // This point is straight above the camera, so its depth is 0 and the division by depth has no
  // finite result.
  const Vector3 inPlane = cam->WorldToScreenPoint(Vector3(10, 1, 0));
  EXPECT_FALSE(std::isfinite(inPlane.y)) << "a point in the camera's plane has no screen position";

  EXPECT_FALSE(Camera::main()) << "untagged";
  // Camera::main needs both the tag and an enabled camera; the steps here add the first and then
  // take away the second.
  go->set_tag("MainCamera");
  EXPECT_EQ(Camera::main(), cam);
  cam->set_enabled(false);
  EXPECT_FALSE(Camera::main());
}

TEST(RenderStateTest, QualityLevelAndResolutionAreKeptPerEngine) {
  {
    // This world lives in its own block so that it is gone before the next one is made.
    test::World world;
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_FALSE(QualitySettings::expensiveChangesApplied());
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    EXPECT_TRUE(Screen::fullScreen());

    QualitySettings::SetQualityLevel(3, true);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3) << "kept as given: there are no named levels to clamp to";
    EXPECT_TRUE(QualitySettings::expensiveChangesApplied());
    Screen::SetResolution(960, 540, false);
    EXPECT_EQ(Screen::width(), 960);
    EXPECT_EQ(Screen::height(), 540);
    EXPECT_FALSE(Screen::fullScreen());

    // One pair breaks the width rule and the other the height rule.
    for (auto [w, h] : {std::pair{0, 540}, std::pair{960, -1}}) {
      SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
      // Passes true while the mode is false, so a call that stored the mode before throwing would
      // be caught below.
      EXPECT_THROW(Screen::SetResolution(w, h, true), ArgumentException);
      EXPECT_EQ(Screen::width(), 960) << "a refused resolution changes nothing";
      EXPECT_FALSE(Screen::fullScreen());
    }
  }
  test::World next;
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0) << "a new engine starts from the defaults";
  EXPECT_EQ(Screen::width(), 1920);
}

}  // namespace
}  // namespace engine
