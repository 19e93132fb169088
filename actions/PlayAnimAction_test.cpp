// Animation and unit-level effect actions on the simulated clock with the
// sample's hero and perform rows (p14xx): the animation reaches the unit's
// animator through its animation controller, whose filters apply; the
// effect text of a unit plays its body, birth and death effects.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "actions/CharacterEffectAction.h"
#include "actions/EffectWorld_test.h"
#include "actions/PlayAnimAction.h"
#include "engine/anim/Animator.h"
#include "units/Motivo.h"

namespace OmbrelClient::Character::test {
namespace {

class PlayAnimTest : public EffectWorld {
 protected:
  int Conjure(const Unit& u) { return u->mmotivo->animator->GetInteger(Motivo::ID_Conjure()); }
};

// p1410: "skill_2_5" (Conjure, indexes 2 and 5), action delay 0.3 s, action time 1.2 s.
TEST_F(PlayAnimTest, TheAnimationStartsAfterItsDelayWithARandomIndexAndIsSwitchedOffAfterItsTime) {
  std::set<int> seen;
  for (int run = 0; run < 12; ++run) {
    SCOPED_TRACE(run);
    auto hero = Hero();
    auto action = ActionManager::PlayAnim("p1410", hero);
    ASSERT_TRUE(action);
    world.RunFrames(FramesOf(0.3));  // the first step a frame after the call, then 0.3 s
    EXPECT_EQ(Conjure(hero), 0);
    world.RunFrames(1);
    const int index = Conjure(hero);
    EXPECT_TRUE(index == 2 || index == 5) << index;
    seen.insert(index);
    world.RunFrames(FramesOf(1.2) - 1);
    EXPECT_EQ(Conjure(hero), index) << "still on until the action time has passed";
    EXPECT_FALSE(action->isDestroyed());
    world.RunFrames(1);
    EXPECT_EQ(Conjure(hero), 0) << "the same type switched off";
    EXPECT_TRUE(action->isDestroyed());
    map().DespawnUnit(hero, 0);
  }
  EXPECT_EQ(seen, (std::set<int>{2, 5})) << "both indexes come up";
}

TEST_F(PlayAnimTest, TheControllersFiltersApplyAndARecordWithoutIndexesPlaysNothing) {
  struct Case {
    const char* name;
    const char* perform;
    bool lockAnimation;
    bool dieAfterTheCall;
    int conjure;  // after the delay
  } cases[] = {
      {"plays", "p1410", false, false, -1},
      {"the animation is locked", "p1410", true, false, 0},
      {"dead when the routine begins", "p1410", false, true, 0},
      {"no animation indexes", "p1412", false, false, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto hero = Hero();
    hero->SetLockAnimState(c.lockAnimation);
    auto action = ActionManager::PlayAnim(c.perform, hero);
    ASSERT_TRUE(action);
    if (c.dieAfterTheCall) hero->set_isLive(false);
    world.RunFrames(1 + FramesOf(0.3));
    if (c.conjure < 0) {
      EXPECT_GT(Conjure(hero), 0);
    } else {
      EXPECT_EQ(Conjure(hero), c.conjure);
    }
    if (c.dieAfterTheCall) {
      EXPECT_TRUE(action->isDestroyed()) << "destroyed in its first step";
    }
    action->Destroy();
    map().DespawnUnit(hero, 0);
  }
  auto dead = Hero();
  dead->set_isLive(false);
  EXPECT_FALSE(ActionManager::PlayAnim("p1410", dead)) << "the factory refuses a dead unit";
  EXPECT_FALSE(ActionManager::PlayAnim("[]", Hero()));
}

// p1411: "attack_3" without isEndAction: the action ends once the attack starts.
TEST_F(PlayAnimTest, WithoutAnEndTheActionEndsAsTheAnimationStarts) {
  auto hero = Hero();
  auto action = ActionManager::PlayAnim("p1411", hero);
  world.RunFrames(2);  // the first step, then a wait of 0 s
  EXPECT_TRUE(action->isDestroyed());
  world.RunFrames(1);
  EXPECT_TRUE(hero->mmotivo->animator->GetCurrentAnimatorStateInfo(0).IsName("attack3"))
      << "the attack state plays on by itself";
}

TEST_F(PlayAnimTest, AnEffectTextListsPerformsByTriggerTypeInTextOrder) {
  struct Case {
    const char* text;
    std::map<int32_t, std::vector<std::string>> parsed;
  } cases[] = {
      {"7|p1402, 7 | p1407,1|p1405", {{7, {"p1402", "p1407"}}, {1, {"p1405"}}}},
      {"2|p1402,x|p1405,6,4|[],3|null", {{2, {"p1402"}}}},
      {"", {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CharacterEffectAction::Parse(c.text), c.parsed);
  }
}

TEST_F(PlayAnimTest, CharacterEffectsPlayBodyEffectsInOrderAndADeathWithoutEffectRemovesTheUnit) {
  auto hero = Hero();
  auto body = std::dynamic_pointer_cast<CharacterEffectAction>(
      ActionManager::PlayCharacterEffect("7|p1402,1|p1405,7|p1407", hero, 7));
  ASSERT_TRUE(body);
  ASSERT_EQ(body->mActions.size(), 2u);
  EXPECT_EQ(std::dynamic_pointer_cast<PlayEffectAction>(body->mActions[0])->performId, "p1402");
  EXPECT_EQ(std::dynamic_pointer_cast<PlayEffectAction>(body->mActions[1])->performId, "p1407");
  world.RunFrames(1 + FramesOf(1.0));
  EXPECT_TRUE(body->isDestroyed()) << "ends when its effects have ended";

  // Death: a listed death effect plays and leaves the unit to its death path;
  // none listed removes a unit that is no building at once.
  auto listed = ActionManager::PlayCharacterEffect("2|p1402", hero, 2);
  EXPECT_EQ(std::dynamic_pointer_cast<CompositeAction>(listed)->mActions.size(), 1u);
  EXPECT_FALSE(hero->isRemoved);
  hero->set_isLive(false);
  ActionManager::PlayCharacterEffect("7|p1402", hero, 2);
  EXPECT_TRUE(hero->isRemoved) << "despawned through the registry at once";
  EXPECT_FALSE(ActionManager::PlayCharacterEffect("", hero, 7));
  EXPECT_FALSE(ActionManager::PlayCharacterEffect("7|p1402", nullptr, 7));
}

// A unit's effect list plays the unit's own text: body and birth at its first
// start, body and rebirth at later starts; its stop destroys them.
TEST_F(PlayAnimTest, TheUnitsEffectListPlaysItsTextAtEachStartAndEndsItAtEachStop) {
  sample.Lua("ConfigTables.SysHeroMainVo['1208'].effect_id = '7|p1401,1|p1402,6|p1407'");
  auto hero = Hero();
  auto ids = [&] {
    std::vector<std::string> out;
    for (auto& a : Effects(hero)->mEffects)
      if (auto e = std::dynamic_pointer_cast<PlayEffectAction>(a)) out.push_back(e->performId);
    return out;
  };
  ASSERT_EQ(hero->effect_id, "7|p1401,1|p1402,6|p1407");
  EXPECT_EQ(ids(), (std::vector<std::string>{"p1401", "p1402"}));
  hero->UnitStop();
  EXPECT_TRUE(Effects(hero)->mEffects.empty());
  hero->UnitStart();
  EXPECT_EQ(ids(), (std::vector<std::string>{"p1401", "p1407"}));
}

}  // namespace
}  // namespace OmbrelClient::Character::test
