/*
 * Drives one SensoryMemory by hand and checks its records, hatred and queries against sample units
 * of known hate points and factors. The fixture builds the battle, spawns an owner of side 0 at
 * the origin and gives it a separate memory, so sightings arrive through the calls the test makes.
 * Frames are run between steps to move the clock, which lets time stamps be told apart. Most
 * scenarios refresh the memory with a chosen list of seen units, change a unit, refresh or query
 * again and compare ids in their remembered order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ai/MonsterTargetingSystem.h"
#include "ai/SensesBattle_test.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "engine/scene/Objects.h"
#include "units/StateType.h"

namespace OmbrelClient::AI::senses_tests {
namespace {

using Character::StateType;
using Character::TargetTag;

// A memory of its own for a sample unit: what the unit senses is what the
// test hands in.
class SensoryMemoryTest : public SensesBattle {
 protected:
  void SetUp() override {
    // The base step comes first: it loads the scene and creates the registry that Hero spawns
    // into.
    SensesBattle::SetUp();
    owner = Hero(0, {});
    memory = std::make_shared<SensoryMemory>(owner, engine::Ref<engine::GameObject>(), 10.0);
  }
  // A missing record fails the check but still answers a blank one, so the test can go on without
  // following a null pointer.
  const MemoryRecord& RecordOf(const Unit& u) {
    static const MemoryRecord none;
    const auto* r = memory->Record(u->unique_id);
    EXPECT_TRUE(r) << "unit " << u->unique_id << " is not remembered";
    return r ? *r : none;
  }
  // Copies the ids out, because the memory's result list is overwritten by the next query and two
  // answers could not otherwise be compared.
  std::vector<int32_t> Hostiles(bool visibleOnly, bool checkTaunted = true) {
    std::vector<int32_t> ids;
    for (const auto& u : *memory->GetListOfRecentlySensedOpponents(Relation::Hostility, TargetTag::All, visibleOnly,
                                                                   checkTaunted, SortType::None, FindType::None, 0))
      ids.push_back(u->unique_id);
    return ids;
  }

  Unit owner;
  std::shared_ptr<SensoryMemory> memory;
};

// The hate points of a hostile unit come with each entry into view and all
// hatred goes on the first refresh out of view; allies never gain any.
TEST_F(SensoryMemoryTest, HatredComesWithEachEntryIntoViewAndGoesWhenOutOfView) {
  auto creep = Monster(1, {3, 0, 0});           // "10002": 15 hate points
  auto enemyHero = Hero(1, {4, 0, 0}, "1208");  // 25
  auto ally = Hero(0, {2, 0, 0}, "1208");
  // One refresh with the units seen, and the hatred each of the three units must have after it.
  struct Step {
    const char* what;
    std::vector<Unit> seen;
    int32_t creep, enemyHero, ally;
  } steps[] = {
      {"all come into view", {creep, enemyHero, ally}, 15, 25, 0},
      {"staying in view adds nothing", {creep, enemyHero, ally}, 15, 25, 0},
      {"the creep leaves view", {enemyHero, ally}, 0, 25, 0},
      {"it comes back", {creep, enemyHero, ally}, 15, 25, 0},
      {"nothing in view", {}, 0, 0, 0},
      {"back twice", {creep, enemyHero}, 15, 25, 0},
  };
  // The steps build on one another. The creep goes 15, 15, 0, 15, 0, 15: a return gives its points
  // afresh, and staying in view does not add them up.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    memory->UpdateMemory(s.seen);
    EXPECT_EQ(memory->GetHatredValue(creep), s.creep);
    EXPECT_EQ(memory->GetHatredValue(enemyHero), s.enemyHero);
    EXPECT_EQ(memory->GetHatredValue(ally), s.ally);
    world.RunFrames(6);
  }
  // Leaving view does not forget a unit, so the creep keeps its first place after going out of
  // sight and coming back.
  EXPECT_EQ(memory->mMemoryId, (std::vector<int32_t>{creep->unique_id, enemyHero->unique_id, ally->unique_id}))
      << "ids in the order first remembered";
  EXPECT_FALSE(memory->isOpponentSensed(owner)) << "the owner never remembers itself";
  // The owner is handed in as a seen unit here, and must be refused on that path too.
  memory->UpdateMemory({owner});
  EXPECT_FALSE(memory->isOpponentSensed(owner));
}

// Time stamps of sight, of leaving view and of the last sensing; the time out
// of view is the time it left view, not the last time it was sensed.
TEST_F(SensoryMemoryTest, RecordsKeepTheTimesOfSightAndOfLeavingView) {
  auto creep = Monster(1, {3, 0, 0});
  // Run before the first sight so that the expected stamp is read from a clock that has already
  // moved.
  world.RunFrames(3);
  const double seen = Now();
  memory->UpdateMemory({creep});
  EXPECT_TRUE(memory->isOpponentWithinFOV(creep));
  EXPECT_DOUBLE_EQ(memory->GetTimeOpponentHasBeenVisible(creep), seen);
  EXPECT_EQ(*memory->GetLastRecordedPositionOfOpponent(creep), Vector3(3, 0, 0));
  world.RunFrames(6);
  // The new place reaches the record with the following refresh, which stores (5, 0, 1) over (3,
  // 0, 0).
  Place(creep, {5, 0, 1});
  const double again = Now();
  memory->UpdateMemory({creep});
  EXPECT_DOUBLE_EQ(memory->GetTimeOpponentHasBeenVisible(creep), seen) << "it did not leave view";
  EXPECT_DOUBLE_EQ(RecordOf(creep).dTimeLastVisible, again);
  EXPECT_EQ(*memory->GetLastRecordedPositionOfOpponent(creep), Vector3(5, 0, 1));
  world.RunFrames(6);
  const double left = Now();
  memory->UpdateMemory({});
  EXPECT_FALSE(memory->isOpponentWithinFOV(creep));
  EXPECT_TRUE(memory->isOpponentSensed(creep));
  // Going out of view must not count as sensing: the last sensed time stays at the second refresh,
  // while the out-of-view stamp takes the third.
  EXPECT_DOUBLE_EQ(memory->GetTimeSinceLastSensed(creep), again);
  EXPECT_DOUBLE_EQ(memory->GetTimeOpponentHasBeenOutOfView(creep), left)
      << "the out-of-view time, not the last sensing";
  EXPECT_FALSE(memory->isOpponentShootable(creep));
  // Not handed to the memory at any point, so time queries answer 0 and the position is empty.
  auto stranger = Monster(1, {9, 0, 0});
  EXPECT_EQ(memory->GetTimeOpponentHasBeenOutOfView(stranger), 0);
  EXPECT_FALSE(memory->GetLastRecordedPositionOfOpponent(stranger));
}

TEST_F(SensoryMemoryTest, AUnitRememberedAtItsSpawnIsNotInViewUntilSeen) {
  auto creep = Monster(1, {3, 0, 0});
  world.RunFrames(2);
  const double spawned = Now();
  memory->UpdateBotWithSpawned(creep);
  // The owner is refused here as well, which the check further down confirms.
  memory->UpdateBotWithSpawned(owner);
  const auto& r = RecordOf(creep);
  EXPECT_EQ(r.dTimeBecameVisible, 0);
  EXPECT_DOUBLE_EQ(r.dTimeSpawned, spawned);
  EXPECT_DOUBLE_EQ(r.dTimeLastSensed, spawned);
  EXPECT_FALSE(r.bWithingFOV);
  EXPECT_EQ(memory->GetHatredValue(creep), 0);
  EXPECT_FALSE(memory->isOpponentSensed(owner));
  world.RunFrames(2);
  // Two frames later a second spawn report would write a newer stamp if it replaced the record.
  memory->UpdateBotWithSpawned(creep);
  EXPECT_DOUBLE_EQ(RecordOf(creep).dTimeSpawned, spawned) << "a remembered unit is not remembered again";
  memory->UpdateMemory({creep});
  EXPECT_TRUE(memory->isOpponentWithinFOV(creep));
  EXPECT_EQ(memory->GetHatredValue(creep), 15) << "its first sight brings its hate points";
  auto dead = Monster(1, {4, 0, 0});
  // Marked dead before it is reported, so no record may be made for it.
  dead->set_isLive(false);
  memory->UpdateBotWithSpawned(dead);
  EXPECT_FALSE(memory->isOpponentSensed(dead));
}

// Dead units and units gone from the registry are forgotten at the next
// refresh, also when two of them follow each other in the id list.
TEST_F(SensoryMemoryTest, TheRefreshForgetsDeadAndGoneUnitsInOnePass) {
  Unit u[5] = {Monster(1, {1, 0, 0}), Monster(1, {2, 0, 0}), Monster(1, {3, 0, 0}), Monster(1, {4, 0, 0}),
               Monster(1, {5, 0, 0})};
  memory->UpdateMemory({u[0], u[1], u[2], u[3], u[4]});
  // Units 1 and 2 stand next to each other in the id list. A loop that erased from the list it was
  // walking could step over the second of them.
  u[1]->set_isLive(false);
  u[2]->set_isLive(false);
  engine::Destroy(u[4]->gameObjectRef());  // gone: the registry answers a destroyed unit
  world.RunFrames(1);
  // The dead units are handed in as seen once more. The refresh first forgets them, then meets
  // them again as units without a record and must not take them back.
  memory->UpdateMemory({u[0], u[1], u[2], u[3], u[4]});
  EXPECT_EQ(memory->mMemoryId, (std::vector<int32_t>{u[0]->unique_id, u[3]->unique_id}));
  // The map and the id list must shrink together; a mismatch here would mean that an id was
  // dropped from one alone.
  EXPECT_EQ(memory->mMemoryMap.size(), 2u);
  // The unit is still alive, so the report alone makes the memory forget it. The owner and a null
  // unit change nothing.
  memory->UpdateBotWithDeath(u[3]);
  memory->UpdateBotWithDeath(owner);
  memory->UpdateBotWithDeath(Unit());
  EXPECT_EQ(memory->mMemoryId, (std::vector<int32_t>{u[0]->unique_id}));
}

// Damage and heals add the hate factor times the amount, fraction dropped,
// for hostile units only; the time and place of sensing change for any.
TEST_F(SensoryMemoryTest, WoundsAndHealsAddTheHateFactorTimesTheAmountTruncated) {
  // One source of damage or healing, with the hatred it must add: 2 times 3 is 6, 1.5 times 3 is
  // 4.5 and adds 4, and 1.5 times 0.5 is 0.75 and adds 0.
  struct Case {
    const char* what;
    int32_t side;
    const char* npc;  // hate factor: "10002" 2, "1206" 1.5
    bool heal;
    float amount;
    int32_t added;
  } cases[] = {
      {"a creep's damage", 1, "10002", false, 3, 6},         {"a hero's damage, 4.5 truncated", 1, "1206", false, 3, 4},
      {"half a point of damage", 1, "1206", false, 0.5f, 0}, {"a heal counts as much", 1, "1206", true, 3, 4},
      {"an ally's damage", 0, "1206", false, 10, 0},
  };
  float x = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto who = std::string(c.npc) == "10002" ? Monster(c.side, {x, 0, 0}, c.npc) : Hero(c.side, {x, 0, 0}, c.npc);
    x += 1;
    // The unit must be remembered first, or the hit would be ignored. A spawn report brings no
    // hate points, so the hatred read later comes from the hit alone.
    memory->UpdateBotWithSpawned(who);
    world.RunFrames(1);
    // Moved after it was remembered, so the position check can pass only if the hit itself updated
    // the record.
    Place(who, {x, 0, 5});
    if (c.heal)
      memory->UpdateBotWithTreatment(who, c.amount);
    else
      memory->UpdateBotWithAttack(who, c.amount);
    EXPECT_EQ(memory->GetHatredValue(who), c.added);
    EXPECT_DOUBLE_EQ(memory->GetTimeSinceLastSensed(who), Now());
    EXPECT_EQ(*memory->GetLastRecordedPositionOfOpponent(who), Vector3(x, 0, 5));
  }
  auto stranger = Monster(1, {9, 0, 0});
  memory->UpdateBotWithAttack(stranger, 100);
  EXPECT_FALSE(memory->isOpponentSensed(stranger)) << "only remembered units";
}

// The taunting hostile is the whole answer wherever it stands in the list;
// a visible-only query skips out-of-view records before looking their units up.
TEST_F(SensoryMemoryTest, QueriesAnswerTauntersAloneAndLeaveUnseenRecordsAlone) {
  Unit a = Monster(1, {1, 0, 0}), b = Monster(1, {2, 0, 0}), taunter = Hero(1, {3, 0, 0}), ally = Hero(0, {4, 0, 0});
  // The order of this list sets the order of the ids, and so the order of the answers below. The
  // taunter comes after both creeps, which are already collected when it is reached and must be
  // dropped again.
  memory->UpdateMemory({a, b, taunter, ally});
  EXPECT_EQ(Hostiles(true), (std::vector<int32_t>{a->unique_id, b->unique_id, taunter->unique_id}));
  taunter->State(StateType::ChaoFeng).Add();
  EXPECT_EQ(Hostiles(true), (std::vector<int32_t>{taunter->unique_id}));
  EXPECT_EQ(Hostiles(true, false), (std::vector<int32_t>{a->unique_id, b->unique_id, taunter->unique_id}))
      << "without the taunt check";
  // The taunt is taken off so that the later queries list the ordinary hostiles again.
  taunter->State(StateType::ChaoFeng).Remove();
  // Refers to the shared result list itself, so it must be read before the Neutral query below
  // empties it.
  const auto& companions = *memory->GetListOfRecentlySensedOpponents(Relation::Companion, TargetTag::All, true, true,
                                                                     SortType::None, FindType::None, 0);
  ASSERT_EQ(companions.size(), 1u);
  EXPECT_EQ(companions[0], ally);
  EXPECT_TRUE(memory
                  ->GetListOfRecentlySensedOpponents(Relation::Neutral, TargetTag::All, false, true, SortType::None,
                                                     FindType::None, 0)
                  ->empty());

  memory->UpdateMemory({b, taunter, ally});  // a leaves view
  // Dies while out of view, which separates the two kinds of query: the visible-only one skips its
  // record, and the full one looks it up, finds it dead and drops it.
  a->set_isLive(false);
  EXPECT_EQ(Hostiles(true), (std::vector<int32_t>{b->unique_id, taunter->unique_id}));
  EXPECT_TRUE(memory->isOpponentSensed(a)) << "a visible-only query does not look it up";
  EXPECT_EQ(Hostiles(false), (std::vector<int32_t>{b->unique_id, taunter->unique_id}));
  EXPECT_FALSE(memory->isOpponentSensed(a)) << "a query over all records forgets it";
  // Compares addresses, not contents: the answer must be the memory's own list object.
  EXPECT_EQ(&*memory->GetListOfRecentlySensedOpponents(Relation::Hostility, TargetTag::All, false, true, SortType::None,
                                                       FindType::None, 0),
            &*memory->target_Entity)
      << "one result list, reused";
}

// The map opponent is the first unit of the other side's own list, dead or not.
TEST_F(SensoryMemoryTest, TheMapOpponentIsTheFirstUnitOfTheOtherSide) {
  EXPECT_FALSE(memory->GetTargetOfMapOpponents(SortType::None)) << "no BL unit yet";
  auto first = Monster(1, {8, 0, 0});
  auto second = Monster(1, {2, 0, 0});
  auto lmAlly = Hero(0, {1, 0, 0});
  // Unsorted, the unit spawned first wins although it stands farther away. Sorted by distance from
  // the owner at the origin, 2 beats 8.
  EXPECT_EQ(memory->GetTargetOfMapOpponents(SortType::None), first);
  EXPECT_EQ(memory->GetTargetOfMapOpponents(SortType::Distance), second);
  auto blMemory = std::make_shared<SensoryMemory>(first, engine::Ref<engine::GameObject>(), 10.0);
  // From the other side the roles swap, and the owner is the first LM unit because SetUp spawned
  // it before the ally.
  EXPECT_EQ(blMemory->GetTargetOfMapOpponents(SortType::None), owner);
  // Side 2 is neither LM nor BL, so there is no opposite side to search.
  auto neutral = Monster(2, {3, 0, 0});
  auto neutralMemory = std::make_shared<SensoryMemory>(neutral, engine::Ref<engine::GameObject>(), 10.0);
  EXPECT_FALSE(neutralMemory->GetTargetOfMapOpponents(SortType::None));
  (void)lmAlly;
}

TEST_F(SensoryMemoryTest, TagPrioritiesAndTheirClearing) {
  auto creep = Monster(1, {1, 0, 0});
  auto hero = Hero(1, {2, 0, 0});
  auto player = Hero(0, {3, 0, 0}, "1208", "Player");
  EXPECT_EQ(memory->GetTargetPorityValue(creep), 96);
  EXPECT_EQ(memory->GetTargetPorityValue(hero), 98);
  EXPECT_EQ(memory->GetTargetPorityValue(player), 97);
  // A null unit has no tag to look up and answers 0, the same as a tag missing from the table.
  EXPECT_EQ(memory->GetTargetPorityValue(Unit()), 0);
  memory->UpdateMemory({creep, hero});
  memory->ClearMemory();
  EXPECT_TRUE(memory->mMemoryId.empty());
  EXPECT_TRUE(memory->mMemoryMap.empty());
  EXPECT_EQ(memory->GetTargetPorityValue(hero), 0) << "clearing empties the priorities";
  // A cleared memory can still be filled. The creep, the hero and the player come in from the
  // registry, although the player was not in the refresh before.
  memory->UpdateBotsWithSpawned();
  EXPECT_EQ(memory->mMemoryId.size(), 3u) << "every registered unit but the owner";
}

}  // namespace
}  // namespace OmbrelClient::AI::senses_tests
