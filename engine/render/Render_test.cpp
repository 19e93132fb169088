#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/data/ObjectFile.h"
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
  auto fx = ObjectFile::ParseTemplate(R"({"name": "Fx", "components": [
      {"type": "engine.ParticleSystem", "fields": {"duration": 1.5, "loop": false, "startLifetime": 0.25}}],
      "children": [{"name": "Default", "components": [{"type": "engine.ParticleSystem"}]}]})",
                                      "fx.prefab.json");
  ASSERT_TRUE(fx);
  auto set = fx->GetComponent<ParticleSystem>();
  ASSERT_TRUE(set);
  EXPECT_FLOAT_EQ(set->duration, 1.5f);
  EXPECT_FALSE(set->loop);
  EXPECT_FLOAT_EQ(set->startLifetime, 0.25f);
  auto defaults = fx->transform()->GetChild(0)->gameObject()->GetComponent<ParticleSystem>();
  ASSERT_TRUE(defaults);
  EXPECT_FLOAT_EQ(defaults->duration, 5.0f);
  EXPECT_TRUE(defaults->loop);
  EXPECT_FLOAT_EQ(defaults->startLifetime, 5.0f);
}

TEST(RenderStateTest, QualityLevelAndResolutionAreKeptPerEngine) {
  {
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

    for (auto [w, h] : {std::pair{0, 540}, std::pair{960, -1}}) {
      SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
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
