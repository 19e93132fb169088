// The split arrow: one parabola missile at each live target, the damage of
// every arrow relayed through it, and its end with its last arrow.
#include "actions/FenLieJianAction.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "actions/MissileActionWorld_test.h"
#include "actions/ParabolaMissileAction.h"

namespace OmbrelClient::Character::test {
namespace {

// Checks the split arrow from both sides: a mixed list of live and dead targets, and lists that
// give it nothing to shoot at. The first test inspects the arrows right after the factory returns,
// then runs the world until their damage is journaled under the split arrow's name and the action
// has ended. The second expects the action to stay until it is destroyed by hand.
class SplitArrowTest : public MissileWorld {};

TEST_F(SplitArrowTest, OneArrowFliesAtEachLiveTargetAndItsDamageComesThroughTheSplitArrow) {
  auto hero = Hero("hero", {0, 0, 0});
  auto a = Monster("A", {-3, 0, 4}), b = Monster("B", {-1, 0, 5}), c = Monster("C", {1, 0, 5});
  auto d = Monster("D", {3, 0, 4}), e = Monster("E", {0, 0, 7});
  // B sits in the middle of the list and E at its end, so the skip is tested in both places and A,
  // C and D remain.
  b->set_isLive(false);
  e->set_isLive(false);
  Mark();
  auto split = std::dynamic_pointer_cast<FenLieJianAction>(
      ActionManager::FenLieJian(Key("1805"), "p1841", hero, List({a, b, c, d, e}), std::nullopt));
  ASSERT_TRUE(split);
  JournalDamage(split, "split");
  std::vector<std::string> aimed;
  for (auto& s : split->mActions) {
    auto arrow = std::dynamic_pointer_cast<ParabolaMissileAction>(s);
    ASSERT_TRUE(arrow);
    aimed.push_back(NameOf(arrow->targetUnit));
    // The distance runs from target to caster: for A at (-3, 0, 4) and the hero at the origin it
    // is 5.
    EXPECT_FLOAT_EQ(arrow->startDistanceToTarget, Vector3::Distance(arrow->targetUnit->mTransform()->position(),
                                                                    hero->mTransform()->position()));
    EXPECT_EQ(arrow->action_unit, hero);
    EXPECT_EQ(arrow->skillKey.mSkillID, "1805");
  }
  EXPECT_EQ(aimed, (std::vector<std::string>{"A", "C", "D"})) << "three arrows, in list order";

  ASSERT_TRUE(world.RunUntil([&] { return journal.size() == 3; }, 120)) << ::testing::PrintToString(journal);
  std::vector<std::string> hit;
  // Cuts each entry at the '@', so only the label and the target's name are compared.
  for (auto& j : Take()) hit.push_back(j.substr(0, j.find('@')));
  // Sorted because the order of arrival is not under test; A and D are equally far from the hero.
  std::sort(hit.begin(), hit.end());
  EXPECT_EQ(hit, (std::vector<std::string>{"split:A", "split:C", "split:D"}));
  EXPECT_TRUE(world.RunUntil([&] { return split->isDestroyed(); }, 90)) << "ends with its last arrow";
}

TEST_F(SplitArrowTest, WithNoLiveTargetItFiresNothingAndWaitsForItsOwner) {
  auto hero = Hero("hero", {0, 0, 0});
  auto dead = Monster("dead", {0, 0, 4});
  dead->set_isLive(false);
  // No list, an empty list, and a list with one dead and one null entry all have to end in no
  // arrows.
  for (auto targets : {EntityListRef(), List({}), List({dead, Unit()})}) {
    auto split = ActionManager::FenLieJian(Key("1805"), "p1841", hero, targets, std::nullopt);
    ASSERT_TRUE(split);
    world.RunFrames(30);
    EXPECT_FALSE(split->isDestroyed());
    EXPECT_TRUE(std::static_pointer_cast<FenLieJianAction>(split)->mActions.empty());
    split->Destroy();
  }
}

}  // namespace
}  // namespace OmbrelClient::Character::test
