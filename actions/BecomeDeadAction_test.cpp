/*
 * Tests a unit's death through ActionManager::BecomeDead, using a unit whose overridden death
 * steps write to a journal owned by the fixture. An entry holds the step, the attacker and the
 * live flag at that moment, so one comparison checks order, killer and flag together. The tests
 * cover a death with and without a killer, the refusal of a unit already dead, and an action that
 * goes on playing once its work is done.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "actions/ActionManager.h"
#include "actions/BecomeDeadAction.h"
#include "engine/scene/GameObject.h"
#include "testsupport/ClientWorld.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {
namespace {

// Journals the two death steps with the attacker's name and the live flag
// the step sees.
class DyingUnit : public Entity {
 public:
  // Borrowed from the fixture; Note writes through it unchecked, so it must be set before a death
  // step runs.
  std::vector<std::string>* journal = nullptr;
  void Note(const char* step, const engine::Ref<Entity>& attacker) {
    journal->push_back(std::string(step) + "(" + (attacker ? attacker->gameObject()->name() : "none") + ")" +
                       (isLive() ? " alive" : " dead"));
  }
  void PreDeath(const engine::Ref<Entity>& attacker) override { Note("PreDeath", attacker); }
  void RealDeath(const engine::Ref<Entity>& attacker) override { Note("RealDeath", attacker); }
};

class BecomeDeadActionTest : public ::testing::Test {
 protected:
  test::ClientWorld world;
  std::vector<std::string> journal;

  engine::Ref<DyingUnit> MakeUnit(const char* name) {
    auto unit = engine::GameObject::Create(name)->AddComponent<DyingUnit>();
    unit->journal = &journal;
    unit->set_isLive(true);
    return unit;
  }
};

TEST_F(BecomeDeadActionTest, BothStepsRunInOrderWithTheKillerOnAUnitAlreadyMarkedDead) {
  struct Case {
    const char* name;
    bool withKiller;
    std::vector<std::string> expected;
  } cases[] = {
      {"killed by a unit", true, {"PreDeath(killer) dead", "RealDeath(killer) dead"}},
      {"no killer", false, {"PreDeath(none) dead", "RealDeath(none) dead"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases share the fixture's journal, so the entries of the case before must go first.
    journal.clear();
    auto unit = MakeUnit("victim");
    auto killer = c.withKiller ? MakeUnit("killer") : engine::Ref<DyingUnit>();
    auto action = std::dynamic_pointer_cast<BecomeDeadAction>(ActionManager::BecomeDead(killer, unit));
    ASSERT_TRUE(action);
    EXPECT_EQ(journal, c.expected);
    EXPECT_FALSE(unit->isLive());
    EXPECT_EQ(action->targetUnit.raw(), static_cast<Entity*>(unit.raw()));
    EXPECT_EQ(action->action_unit.raw(), static_cast<Entity*>(killer.raw()));
  }
}

TEST_F(BecomeDeadActionTest, ADeadUnitIsRefusedAndLeftAsItIs) {
  auto unit = MakeUnit("victim");
  unit->set_isLive(false);
  EXPECT_FALSE(ActionManager::BecomeDead(MakeUnit("killer"), unit));
  EXPECT_FALSE(ActionManager::BecomeDead(nullptr, unit));
  EXPECT_TRUE(journal.empty());

  auto second = MakeUnit("second");
  EXPECT_TRUE(ActionManager::BecomeDead(nullptr, second));
  EXPECT_FALSE(ActionManager::BecomeDead(nullptr, second)) << "a unit dies once through this path";
  // The two entries are PreDeath and RealDeath of the one accepted call; a second death would make
  // four.
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(BecomeDeadActionTest, TheActionStaysPlayingWithNoNodeTaskOrEndNotice) {
  auto unit = MakeUnit("victim");
  int ends = 0;
  auto action = ActionManager::BecomeDead(nullptr, unit);
  ASSERT_TRUE(action);
  // Added after BecomeDead has returned, so it counts only ends raised during the frames that
  // follow.
  action->OnActionEndCallback.Add([&](const std::shared_ptr<BaseAction>&) { ++ends; });
  world.RunFrames(3);
  EXPECT_TRUE(action->isPlaying());
  EXPECT_FALSE(action->isStopped());
  EXPECT_FALSE(action->isDestroyed());
  EXPECT_FALSE(action->gameObject().raw());
  EXPECT_FALSE(action->HasCoroutineManager());
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(action->mActionName(), "Action_BecomeDeadAction_" + std::to_string(action->actionId));
}

}  // namespace
}  // namespace OmbrelClient::Character
