// Particle systems, materials, renderers and line renderers as state: what
// effect and unit code read back after playing, stopping, clearing and
// simulating systems, and after changing shared and own materials.
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/data/ObjectFile.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "engine/test/World.h"

namespace engine {
namespace {

// 10 frames a second: a system's time is the frames' scaled time times its speed.
class ParticleStateTest : public ::testing::Test {
 protected:
  test::World world{0.1};
  Ref<ParticleSystem> System(float duration, bool loop, float lifetime) {
    auto s = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    s->duration = duration, s->loop = loop, s->startLifetime = lifetime, s->emissionRate = 10;
    return s;
  }
};

TEST_F(ParticleStateTest, AOneShotSystemEmitsForItsCycleAndStaysAliveForItsLastParticlesLifetime) {
  // The cycle ends at 0.95 s and the last particle dies at 0.95 + 0.5 = 1.45 s. Both fall between
  // the 0.1 s frames, so rounding in the summed time cannot tip a check.
  auto s = System(0.95f, false, 0.5f);
  EXPECT_FALSE(s->IsAlive());
  s->Play();
  struct Step {
    int frames;
    bool emitting, alive, playing;
    float time;
  } steps[] = {
      {5, true, true, true, 0.5f},     // half the cycle
      {5, false, true, true, 0.95f},    // the cycle ended: no emission, particles still live
      {4, false, true, true, 0.95f},
      {1, false, false, false, 0.95f},  // the last particle died 0.5 s after the emission ended
  };
  // The steps add up: they end at 0.5, 1.0, 1.4 and 1.5 s. At 1.4 the last particle has 0.05 s
  // left, at 1.5 it is past 1.45. The reported time stays at 0.95 because it is capped at the
  // duration.
  for (auto& st : steps) {
    world.RunFrames(st.frames);
    SCOPED_TRACE(Time::time());
    EXPECT_EQ(s->isEmitting(), st.emitting);
    EXPECT_EQ(s->IsAlive(), st.alive);
    EXPECT_EQ(s->isPlaying(), st.playing);
    EXPECT_NEAR(s->time(), st.time, 1e-4);
  }
  s->Play();  // a finished system starts its cycle again
  EXPECT_TRUE(s->isEmitting());
  EXPECT_NEAR(s->time(), 0, 1e-6);
}

TEST_F(ParticleStateTest, StopClearPlaybackSpeedAndSimulate) {
  auto s = System(2, true, 0.5f);
  s->playbackSpeed = 2;
  s->Play();
  world.RunFrames(5);  // 0.5 s of game time, 1 s of the system's
  EXPECT_NEAR(s->time(), 1, 1e-4);
  // The system's time is 1 s, so the live window runs from 0.5 to 1.
  EXPECT_EQ(s->particleCount(), 5) << "the last 0.5 s of emission at 10 a second";
  s->Stop();
  EXPECT_FALSE(s->isEmitting());
  EXPECT_TRUE(s->IsAlive()) << "the live particles die by their lifetime";
  // Emission ended at 1 s of the system's time, so the last particle dies at 1.5: these two frames
  // reach 1.4, the next one 1.6.
  world.RunFrames(2);  // 0.4 s of the system's time
  EXPECT_TRUE(s->IsAlive());
  world.RunFrames(1);
  EXPECT_FALSE(s->IsAlive());

  // The system was stopped, so this starts again from zero and three frames bring it to 0.6 s.
  s->Play();
  world.RunFrames(3);
  // The clear time becomes 0.6, equal to the end of emission so far, which leaves an empty window
  // and a count of 0.
  s->Clear();
  EXPECT_EQ(s->particleCount(), 0);
  EXPECT_TRUE(s->IsAlive()) << "cleared, it still emits";
  s->Stop(true, true);
  EXPECT_FALSE(s->IsAlive()) << "a stop with clear leaves nothing alive";

  // Restart is the default, so the 1.5 s count from zero, and the playback speed of 2 does not
  // multiply them.
  s->Simulate(1.5f);
  EXPECT_TRUE(s->isPaused());
  EXPECT_NEAR(s->time(), 1.5, 1e-5);
  world.RunFrames(3);
  EXPECT_NEAR(s->time(), 1.5, 1e-5) << "paused where it was simulated to";
  // Play after a pause keeps the elapsed time, and the three paused frames are not made up for:
  // one frame adds 0.1 * 2 = 0.2 to 1.5.
  s->Play();
  world.RunFrames(1);
  EXPECT_NEAR(s->time(), 1.7, 1e-4) << "resumes from there";
}

TEST_F(ParticleStateTest, ChildSystemsFollowTheirParentsOperationsAndCountForItsLife) {
  auto top = System(1, false, 0.1f);
  auto child = GameObject::Create("Spark")->AddComponent<ParticleSystem>();
  child->duration = 3, child->loop = false, child->startLifetime = 0.1f;
  // Operations find child systems through the object hierarchy, so the parent must be set before
  // Play for the child to start too.
  child->transform()->SetParent(top->transform(), false);
  EXPECT_EQ(top->Systems(true).size(), 2u);
  top->Play();
  EXPECT_TRUE(child->isEmitting());
  // At 1.5 s the parent is past its cycle and last particle (1 + 0.1 s), while the child's cycle
  // runs to 3 s.
  world.RunFrames(15);
  EXPECT_FALSE(top->IsAlive(false)) << "its own cycle and particles are over";
  EXPECT_TRUE(top->IsAlive(true)) << "the child still emits";
  top->Stop(false);
  EXPECT_TRUE(child->isEmitting()) << "alone: the child goes on";
  top->Stop();
  EXPECT_FALSE(child->isEmitting());
}

TEST_F(ParticleStateTest, TimeStandsStillAtTimeScaleZero) {
  auto s = System(5, true, 1);
  s->Play();
  world.RunFrames(2);
  Time::set_timeScale(0);
  // Frames pass but game time does not, so the time stays at the 0.2 s of the first two frames.
  world.RunFrames(10);
  EXPECT_NEAR(s->time(), 0.2, 1e-4);
  Time::set_timeScale(1);
}

TEST(MaterialTest, OwnCopiesChangeOneRendererSharedMaterialsEvery) {
  test::World world;
  auto shared = Ref<Material>(std::make_shared<Material>("Hero/Battle"));
  shared->set_name("Body");
  shared->SetColor("_Color", Color::white);
  shared->SetFloat("_RimWidth", 0.5f);
  auto a = GameObject::Create("A")->AddComponent<Renderer>();
  auto b = GameObject::Create("B")->AddComponent<Renderer>();
  a->set_sharedMaterial(shared);
  // One material fills both slots, which the check for a copy per slot further down depends on.
  b->set_sharedMaterials({shared, shared});
  EXPECT_EQ(a->sharedMaterial(), shared);

  auto own = a->material();
  EXPECT_NE(own, shared) << "the first read gives the renderer its own copy";
  EXPECT_EQ(a->material(), own) << "later reads give the same copy";
  EXPECT_EQ(a->sharedMaterial(), own) << "which the slot now holds";
  EXPECT_EQ(own->shader(), "Hero/Battle");
  EXPECT_EQ(own->name(), "Body (Instance)");
  EXPECT_EQ(own->GetColor("_Color"), Color::white);
  own->SetFloat("_RimWidth", 1);
  EXPECT_FLOAT_EQ(shared->GetFloat("_RimWidth"), 0.5f) << "the shared one is untouched";
  // The first renderer's slot already holds its own copy, so this change shows only through the
  // second renderer.
  shared->set_shader("Transparent/GrayMask");
  EXPECT_EQ(b->sharedMaterials()[1]->shader(), "Transparent/GrayMask") << "every holder of the shared one";
  EXPECT_EQ(own->shader(), "Hero/Battle");

  EXPECT_FALSE(shared->HasProperty("_Amount"));
  EXPECT_FLOAT_EQ(shared->GetFloat("_Amount"), 0);
  // Colours are read through the vector table, so an unset one comes from the zero vector and has
  // alpha 0 too.
  EXPECT_EQ(shared->GetColor("_OutlineColor"), Color(0, 0, 0, 0));
  shared->SetVector("_ColorAnimate", Vector4(1, 2, 3, 4));
  EXPECT_EQ(Material::Copy(*shared)->GetVector("_ColorAnimate"), Vector4(1, 2, 3, 4));

  auto materials = b->materials();
  // Stops the test on a wrong size, because the next check indexes both entries.
  ASSERT_EQ(materials.size(), 2u);
  EXPECT_NE(materials[0], materials[1]) << "a copy per slot";
  // The references outlive the renderer: the one to its own copy now reads as none, while the
  // shared material, which it did not make, stays.
  DestroyImmediate(a->gameObjectRef());
  EXPECT_FALSE(own) << "the renderer destroys the copies it made";
  EXPECT_TRUE(shared);
}

TEST(LineRendererTest, PointsWidthsAndTemplateFields) {
  test::World world;
  auto tpl = ObjectFile::ParseTemplate(R"({"name": "Link", "components": [
      {"type": "engine.LineRenderer",
       "fields": {"positionCount": 3, "startWidth": 0.2, "endWidth": 0.05, "enabled": false}}]})",
                                        "link.prefab.json");
  auto line = Instantiate(tpl)->GetComponent<LineRenderer>();
  // Ends the test if the component was not created, since the lines below dereference it.
  ASSERT_TRUE(line);
  EXPECT_EQ(line->positionCount(), 3);
  EXPECT_FLOAT_EQ(line->startWidth, 0.2f);
  EXPECT_FLOAT_EQ(line->endWidth, 0.05f);
  EXPECT_FALSE(line->enabled);
  line->SetPosition(2, Vector3(1, 2, 3));
  EXPECT_EQ(line->GetPosition(2), Vector3(1, 2, 3));
  // With 3 points the valid indices are 0 to 2, so an index equal to the count is the first one
  // refused.
  EXPECT_THROW(line->SetPosition(3, Vector3()), ArgumentOutOfRangeException);
  line->set_positionCount(4);
  EXPECT_EQ(line->GetPosition(2), Vector3(1, 2, 3)) << "the first points are kept";
  EXPECT_EQ(line->GetPosition(3), Vector3());
  // Shrinking drops the points from the end, including the one set at index 2.
  line->set_positionCount(1);
  EXPECT_EQ(line->positionCount(), 1);
  // The lookup by base class must find the derived component, so code that handles renderers in
  // general reaches lines as well.
  EXPECT_TRUE(line->GetComponent<Renderer>()) << "a line renderer is a renderer";
}

}  // namespace
}  // namespace engine
