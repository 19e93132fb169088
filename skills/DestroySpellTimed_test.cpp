/*
 * Checks on a simulated world when an object carrying the component disappears: without particle
 * systems, while inactive, as a clone of a template, and after a timed effect. The fixture
 * registers the client and skill types before a test adds components, and frames are then stepped
 * by hand. Tests read an emptied reference as proof that the object is gone. The clock test stands
 * outside the fixture because it needs a world with its own frame length.
 */
#include "skills/DestroySpellTimed.h"

#include <gtest/gtest.h>

#include <vector>

#include "registration/ClientRegistration.h"
#include "skills/Registration.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "engine/test/World.h"

namespace {

class DestroySpellTimedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OmbrelClient::RegisterClient();
    OmbrelClient::RegisterSkillsTypes();
  }
  engine::test::World world;
};

TEST_F(DestroySpellTimedTest, AnObjectWithoutParticleSystemsIsRemovedAtTheEndOfTheFrameItWokeIn) {
  auto spell = engine::GameObject::Create("Spell");
  auto timed = spell->AddComponent<DestroySpellTimed>();
  // With no particle systems the delay is 0, yet removal still waits for the frame to run.
  EXPECT_EQ(timed->getMaxParticleLife(), 0.0f);
  EXPECT_TRUE(spell) << "scheduled, not immediate";
  world.RunFrames(1);
  EXPECT_FALSE(spell);
}

TEST_F(DestroySpellTimedTest, AnInactiveObjectIsScheduledOnlyWhenItWakes) {
  auto spell = engine::GameObject::Create("Spell");
  spell->SetActive(false);
  spell->AddComponent<DestroySpellTimed>();
  // Two frames outlast the zero delay, so surviving them shows that nothing was scheduled while
  // inactive.
  world.RunFrames(2);
  EXPECT_TRUE(spell);
  spell->SetActive(true);
  world.RunFrames(1);
  EXPECT_FALSE(spell);
}

TEST_F(DestroySpellTimedTest, ClonesOfATemplateCarryingItRemoveThemselves) {
  auto prefab = engine::GameObject::CreateTemplate("Fx");
  prefab->AddComponent<DestroySpellTimed>();
  auto clone = engine::Instantiate(prefab);
  ASSERT_TRUE(clone);
  EXPECT_TRUE(clone->GetComponent<DestroySpellTimed>()) << "the type is registered for cloning";
  world.RunFrames(1);
  EXPECT_FALSE(clone);
  EXPECT_TRUE(prefab) << "a template never wakes";
}

// The effect's life: the systems of the object and its active descendants;
// 10 as soon as one loops, else the longest duration.
TEST_F(DestroySpellTimedTest, TheLifeIsTenForALoopingSystemElseTheLongestDuration) {
  struct System {
    // An empty name puts the system on the template itself; any other name makes a new direct
    // child for it.
    const char* object;  // "" for the spell object itself; else a child of it
    float duration;
    bool loop;
    bool active = true;
  };
  struct Case {
    const char* what;
    std::vector<System> systems;
    float life;
  } cases[] = {
      {"none", {}, 0.0f},
      {"one", {{"", 1.5f, false}}, 1.5f},
      {"the longest, on a child", {{"", 0.5f, false}, {"a", 2.5f, false}, {"b", 1.0f, false}}, 2.5f},
      {"a looping child", {{"", 30.0f, false}, {"a", 0.5f, true}}, 10.0f},
      {"an inactive child is not walked", {{"", 0.5f, false}, {"off", 3.0f, true, false}}, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto prefab = engine::GameObject::CreateTemplate("Fx");
    for (const System& s : c.systems) {
      engine::Ref<engine::GameObject> at = prefab;
      if (*s.object) {
        at = engine::GameObject::CreateTemplate(s.object);
        at->transform()->SetParent(prefab->transform(), false);
        at->SetActive(s.active);
      }
      auto system = at->AddComponent<engine::ParticleSystem>();
      system->duration = s.duration;
      system->loop = s.loop;
    }
    prefab->AddComponent<DestroySpellTimed>();
    auto clone = engine::Instantiate(prefab);
    ASSERT_TRUE(clone);
    EXPECT_FLOAT_EQ(clone->GetComponent<DestroySpellTimed>()->getMaxParticleLife(), c.life);
    // Rows with a longer life would outlive their turn, so the clone is destroyed here and a frame
    // lets that take effect.
    engine::Destroy(clone);
    world.RunFrames(1);
  }
}

TEST(DestroySpellTimedClockTest, ACloneLivesForItsEffectsDurationOnTheSimulatedClock) {
  engine::test::World world(0.1);  // 0.1 s per frame
  OmbrelClient::RegisterClient();
  OmbrelClient::RegisterSkillsTypes();
  auto prefab = engine::GameObject::CreateTemplate("Fx");
  auto system = prefab->AddComponent<engine::ParticleSystem>();
  system->duration = 0.5f;
  system->loop = false;
  prefab->AddComponent<DestroySpellTimed>();
  auto clone = engine::Instantiate(prefab);  // wakes at once, before the first frame
  // A negative value means the clone has not gone yet; it also keeps the loop running.
  int64_t gone = -1;
  double goneAt = -1;
  // Twenty frames of 0.1 s cover 2 s, four times the expected life, so a clone that never goes
  // fails the test instead of hanging it.
  for (int i = 0; i < 20 && gone < 0; ++i) {
    world.RunFrames(1);
    if (!clone) {
      gone = world.loop().frameCount();
      goneAt = world.loop().time();
    }
  }
  // Five frames of 0.1 s make 0.5 s, the system's duration.
  EXPECT_EQ(gone, 5) << "the first frame whose time reaches 0.5 s";
  EXPECT_NEAR(goneAt, 0.5, 1e-6);
}

}  // namespace
