// Whole casts of the missile family's sample skills: a sample hero in the
// sample scene casts the skill at sample monsters; the skill's start phase
// plays the perform, the dispatch makes the projectile or the charge, its
// damage volume touches the monsters, the damage goes up the chain to the
// skill and the combat arithmetic (damage row 1301) kills them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actions/ChongZhuangAction.h"
#include "actions/DragonMissileAction.h"
#include "actions/FenLieJianAction.h"
#include "actions/ParabolaMissileAction.h"
#include "actions/MissileActionWorld_test.h"
#include "actions/PerformAction.h"
#include "skills/Skill.h"
#include "skills/SkillManager.h"
#include "units/Hero.h"
#include "units/StateType.h"

namespace OmbrelClient::Character::test {
namespace {

template <class T>
bool Is(const std::shared_ptr<BaseAction>& a) {
  return std::dynamic_pointer_cast<T>(a) != nullptr;
}

class MissileSkillTest : public MissileWorld {
 protected:
  // The sample hero with the one skill, at the origin facing +z.
  std::shared_ptr<Skills::Skill> Caster(const std::string& skill, Unit& hero) {
    hero = Hero("hero", {0, 0, 0});
    if (!hero) return nullptr;
    auto h = hero.As<Character::Hero>();
    h->skills = {skill};
    hero->skillManager()->CreateSkills();
    return hero->skillManager()->getSkillById(skill);
  }
  // Every action below the root, depth first.
  static void Walk(const std::shared_ptr<BaseAction>& a, const std::function<void(const std::shared_ptr<BaseAction>&)>& f) {
    if (!a) return;
    f(a);
    if (auto c = std::dynamic_pointer_cast<CompositeAction>(a))
      for (auto& s : c->mActions) Walk(s, f);
  }
};

TEST_F(MissileSkillTest, EachKindKillsTheMonstersItIsCastAt) {
  struct Case {
    const char* skill;
    const char* kind;  // the concrete perform the dispatch makes
    std::function<bool(const std::shared_ptr<BaseAction>&)> is;
    std::vector<Vector3> monsters;
  } cases[] = {
      {"1801", "MissileAction", Is<MissileAction>, {{0, 0, 5}}},
      {"1804", "ParabolaMissileAction", Is<ParabolaMissileAction>, {{0, 0, 6}}},
      {"1805", "FenLieJianAction", Is<FenLieJianAction>, {{-2, 0, 5}, {0, 0, 6}, {2, 0, 5}}},
      // The charge runs to 6 ahead; the monsters stand beside its path,
      // inside its circle of radius 1 but clear of the caster's body.
      {"1806", "ChongZhuangAction", Is<ChongZhuangAction>, {{1.3f, 0, 2}, {-1.3f, 0, 4}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.skill);
    Unit hero;
    auto skill = Caster(c.skill, hero);
    ASSERT_TRUE(skill) << world.log().Dump();
    std::vector<Unit> monsters;
    for (auto& at : c.monsters) monsters.push_back(Monster("monster", at));
    ASSERT_TRUE(skill->StartAction()) << world.log().Dump();

    bool madeKind = false;
    const bool allDead = world.RunUntil(
        [&] {
          for (auto& phase : skill->mActions)
            for (auto& a : phase.second)
              Walk(a, [&](const std::shared_ptr<BaseAction>& x) {
                madeKind |= c.is(x);
              });
          for (auto& m : monsters)
            if (m->isLive()) return false;
          return true;
        },
        150);
    EXPECT_TRUE(madeKind) << "the dispatch made a " << c.kind;
    EXPECT_TRUE(allDead) << world.log().Dump();
    for (auto& m : monsters) EXPECT_LE(Hp(m), 0);
    EXPECT_TRUE(hero->isLive());
    if (std::string(c.skill) == "1806") {
      world.RunFrames(30);
      EXPECT_GT(hero->mTransform()->position().z, 5) << "the charge took the caster along";
      EXPECT_TRUE(hero->isCanMove && hero->isCanAction && hero->isCanAttack) << "and gave it back";
      EXPECT_FALSE(hero->In(StateType::WuDi));
    }
    world.RunFrames(60);
    hero->RemoveSelf(0);
    for (auto& m : monsters) m->RemoveSelf(0);
    world.RunFrames(2);
  }
}

// A cast of skill 1802: the dragon threads the monsters, its volume's hits
// reach the skill (so they take the skill's damage) and it returns.
TEST_F(MissileSkillTest, ACastDragonThreadsTheMonstersDamagesThemAndReturns) {
  Unit hero;
  auto skill = Caster("1802", hero);
  ASSERT_TRUE(skill) << world.log().Dump();
  auto a = Monster("A", {0, 0, 3}), b = Monster("B", {2, 0, 5});
  const float full = Hp(a);
  ASSERT_TRUE(skill->StartAction()) << world.log().Dump();
  std::shared_ptr<DragonMissileAction> dragon;
  ASSERT_TRUE(world.RunUntil(
      [&] {
        for (auto& phase : skill->mActions)
          for (auto& x : phase.second)
            Walk(x, [&](const std::shared_ptr<BaseAction>& y) {
              if (auto d = std::dynamic_pointer_cast<DragonMissileAction>(y)) dragon = d;
            });
        return dragon != nullptr;
      },
      30))
      << world.log().Dump();
  ASSERT_TRUE(dragon->targetEntity);
  EXPECT_EQ(dragon->targetEntity->size(), 2u);
  EXPECT_TRUE(world.RunUntil([&] { return !dragon->isActive(); }, 120)) << "back at the caster";
  EXPECT_EQ(dragon->curTargetIndex, 2);
  EXPECT_LT(Hp(a), full) << "the volume's hit was relayed to the skill";
  EXPECT_LT(Hp(b), full);
  EXPECT_TRUE(world.RunUntil([&] { return dragon->isDestroyed(); }, 30));
}

}  // namespace
}  // namespace OmbrelClient::Character::test
