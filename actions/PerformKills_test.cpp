// The whole road of a skill hit through each of the bomb, projectile, link
// and hit performs: a sample hero's skill cast in the sample scene plays its
// start perform, the dispatch makes the bomb (riding on the monster), the
// missile bomb, the bullet, the dart, the link or (on the skill's hits) the
// hit perform, whose damage action hands the monster up the chain to the
// skill, and the combat arithmetic kills it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "actions/PerformWorld_test.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "skills/Skill.h"
#include "skills/SkillManager.h"

namespace OmbrelClient::Character::test {
namespace {

class PerformKillTest : public PerformWorld {
 protected:
  static bool Exists(engine::Transform* t, const std::string& prefix) {
    if (t->gameObject()->name().rfind(prefix, 0) == 0) return true;
    for (int i = 0; i < t->childCount(); ++i)
      if (Exists(t->GetChildRaw(i), prefix)) return true;
    return false;
  }
  static bool Shown(const std::string& prefix) {
    for (auto& root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
      if (Exists(root->transform(), prefix)) return true;
    return false;
  }
};

// Each sample skill 19xx: magic damage row 1301 (no sample unit survives it);
// its start perform or hit perform named for the case, whose effect shows.
TEST_F(PerformKillTest, AHerosSkillKillsAMonsterThroughEachKindOfPerform) {
  struct Case {
    const char* skill;
    const char* shows;  // the effect node of the perform that carries or marks the hit
  } cases[] = {
      {"1916", "Effect_p1913"},  // a normal perform's volume, then the hit perform's effect on the monster
      {"1911", "Effect_p1901"},  // a bomb riding on the monster, timed hit
      {"1912", "Effect_p1903"},  // a collider missile bomb whose volume meets the monster
      {"1913", "Effect_p1905"},  // a collider bullet
      {"1914", "Effect_p1907"},  // a dart flying out along the hero's facing
      {"1915", "Effect_p1908"},  // a link from the hero, timed hit on its list
  };
  float x = 0;
  for (auto& c : cases) {
    SCOPED_TRACE(c.skill);
    x += 20;
    auto hero = Hero("hero", {x, 0, 0});
    auto monster = Monster("monster", {x, 0, 2});
    ASSERT_TRUE(hero && monster);
    SetHp(monster, 1000);
    hero->data->SetProperty(DataPoolType::CurrentData, static_cast<int32_t>(AttrType::HitProp), 1);
    hero->skills = {c.skill};
    hero->skillManager()->CreateSkills();
    auto skill = hero->getSkillById(c.skill);
    ASSERT_TRUE(skill);
    ASSERT_TRUE(skill->StartAction()) << world.log().Dump();
    bool shown = false;
    for (int f = 0; f < 150 && monster->isLive(); ++f) {
      world.RunFrames(1);
      shown = shown || Shown(c.shows);
    }
    EXPECT_FALSE(monster->isLive()) << world.log().Dump();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(hero->isLive());
    for (int f = 0; f < 10; ++f) world.RunFrames(1);
    hero->set_isLive(false);
  }
}

}  // namespace
}  // namespace OmbrelClient::Character::test
