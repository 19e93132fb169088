#include <gtest/gtest.h>

#include <string>

#include "actions/ActionManager.h"
#include "actions/EffectWorld_test.h"
#include "effects/BuffManager.h"
#include "effects/StartBuffAction.h"
#include "units/StateType.h"

namespace OmbrelClient::Character::test {
namespace {

// A buff's effects are sub-actions of its start action: played at the first
// application, and again at each later one only when the record repeats them.
// A start action whose effects ended destroys itself but stays registered,
// and the next application revives it.
TEST_F(EffectWorld, ABuffShowsItsEffectsAtTheFirstApplicationOrAtEveryOne) {
  struct Case {
    const char* id;
    int effectsAtSecondApplication;
  } cases[] = {{"2511", 0}, {"2512", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto hero = Hero();
    auto buffs = BuffManager::Of(hero);
    ASSERT_TRUE(buffs);
    ActionManager::AddBuff(c.id, 1, hero, hero, true);
    auto start = buffs->buffActionList.at(c.id);
    EXPECT_EQ(start->mActions.size(), 1u) << "the effect of the first application";
    world.RunFrames(20);  // 0.67 s: the half-second effect has ended
    EXPECT_TRUE(start->isDestroyed()) << "its effects ended";
    EXPECT_EQ(buffs->buffActionList.at(c.id), start) << "still registered";
    world.RunFrames(12);  // past 1 s: the second application
    EXPECT_FALSE(start->isDestroyed()) << "revived by the application";
    EXPECT_EQ(static_cast<int>(start->mActions.size()), c.effectsAtSecondApplication);
    world.RunFrames(60);  // past 2.5 s
    EXPECT_FALSE(buffs->IsHaveBuff(c.id));
    EXPECT_TRUE(start->isDestroyed());
    EXPECT_FALSE(buffs->buffActionList.count(c.id));
  }
}

// The unit's death reaches its buff manager: every buff leaves, and the
// states the buffs raised go down.
TEST_F(EffectWorld, ADeadUnitLosesItsBuffs) {
  auto hero = Hero();
  auto killer = Monster();
  auto buffs = BuffManager::Of(hero);
  ASSERT_TRUE(buffs);
  for (const char* id : {"2501", "2502", "2502"}) ActionManager::AddBuff(id, 1, hero, killer, true);
  ASSERT_TRUE(buffs->IsHaveBuff("2501") && buffs->IsHaveBuff("2502"));
  EXPECT_EQ(hero->State(StateType::ZhangDa).count, 1);
  hero->SetHp(0);
  hero->TryDeath(killer);
  ASSERT_FALSE(hero->isLive());
  EXPECT_TRUE(buffs->buffList.empty());
  EXPECT_TRUE(buffs->buffActionList.empty());
  EXPECT_EQ(hero->State(StateType::ZhangDa).count, 0);
}

}  // namespace
}  // namespace OmbrelClient::Character::test
