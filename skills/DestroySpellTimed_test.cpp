#include "skills/DestroySpellTimed.h"

#include <gtest/gtest.h>

#include "registration/ClientRegistration.h"
#include "skills/Registration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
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
  EXPECT_EQ(timed->getMaxParticleLife(), 0.0f);
  EXPECT_TRUE(spell) << "scheduled, not immediate";
  world.RunFrames(1);
  EXPECT_FALSE(spell);
}

TEST_F(DestroySpellTimedTest, AnInactiveObjectIsScheduledOnlyWhenItWakes) {
  auto spell = engine::GameObject::Create("Spell");
  spell->SetActive(false);
  spell->AddComponent<DestroySpellTimed>();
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

}  // namespace
