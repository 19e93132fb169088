#include <gtest/gtest.h>

#include <map>

#include "ai/Queue.h"
#include "ai/QueueManager.h"
#include "battle/GameSpawnerBattle_test.h"
#include "units/UnitTypes.h"

namespace OmbrelClient::Battle::spawn_tests {
namespace {

using Character::HeroCombatType;
using R = HeroCombatType;
using AI::QueueType;

class SeatTest : public GameSpawnerBattle {
 protected:
  // The battle with its five LM heroes spawned (before the formation).
  void SetUpHeroes() {
    spawner = Start();
    ASSERT_TRUE(RunUntil([&] { return List(TeamType::LM, TargetTag::Hero).size() == 5; }));
    heroes = List(TeamType::LM, TargetTag::Hero);
  }
  engine::Ref<GameSpawner> spawner;
  std::vector<Unit> heroes;
};

// Who sits where, for teams of one to five heroes: the leader (role 5) and
// up to four others, their roles in list order; the kind of the leader's
// queue and each other hero's seat (-1: not seated, its old seat 9 kept).
// The queue is made for the LM hero list's five units, less one.
TEST_F(SeatTest, HeroesTakeTheirSeatsByCombatRole) {
  SetUpHeroes();
  struct Case {
    const char* what;
    std::vector<R> roles;  // of heroes 1.. after the leader (hero 0)
    std::vector<bool> dead;
    QueueType kind;
    std::vector<int32_t> seats;
  } cases[] = {
      {"a leader alone", {}, {}, QueueType::NoClose, {}},
      {"one melee", {R::Combat_Melee}, {}, QueueType::OneClose, {0}},
      {"one strong, one FS", {R::Combat_Strong, R::Combat_LongDistanceFS}, {}, QueueType::OneClose, {0, 2}},
      {"one FS, one FZ", {R::Combat_LongDistanceFS, R::Combat_LongDistanceFZ}, {}, QueueType::NoClose, {1, 0}},
      {"two melee, one strong", {R::Combat_Melee, R::Combat_Strong, R::Combat_Melee}, {}, QueueType::ThreeClose,
       {0, 1, 2}},
      {"one melee, one FS, two FZ",
       {R::Combat_LongDistanceFZ, R::Combat_Melee, R::Combat_LongDistanceFS, R::Combat_LongDistanceFZ}, {},
       QueueType::OneClose, {1, 0, 2, 3}},
      {"one strong, one FS, two FZ",
       {R::Combat_Strong, R::Combat_LongDistanceFS, R::Combat_LongDistanceFZ, R::Combat_LongDistanceFZ}, {},
       QueueType::OneClose, {0, 2, 1, 3}},
      {"a dead melee is left out", {R::Combat_Melee, R::Combat_Melee, R::Combat_Strong}, {true, false, false},
       QueueType::TwoClose, {-1, 1, 0}},
      {"four melee", {R::Combat_Melee, R::Combat_Melee, R::Combat_Melee, R::Combat_Melee}, {}, QueueType::FourClose,
       {0, 1, 2, 3}},
      {"two melee, two strong", {R::Combat_Strong, R::Combat_Melee, R::Combat_Strong, R::Combat_Melee}, {},
       QueueType::FourClose, {1, 0, 2, 3}},
      {"one melee, three strong", {R::Combat_Melee, R::Combat_Strong, R::Combat_Strong, R::Combat_Strong}, {},
       QueueType::FourClose, {3, 0, 1, 2}},
      {"three melee, one strong", {R::Combat_Melee, R::Combat_Melee, R::Combat_Strong, R::Combat_Melee}, {},
       QueueType::FourClose, {0, 2, 1, 3}},
      {"three strong, one FZ", {R::Combat_LongDistanceFZ, R::Combat_Strong, R::Combat_Strong, R::Combat_Strong}, {},
       QueueType::ThreeClose, {3, 0, 1, 2}},
      {"two strong, two FS",
       {R::Combat_LongDistanceFS, R::Combat_Strong, R::Combat_LongDistanceFS, R::Combat_Strong}, {},
       QueueType::TwoClose, {2, 0, 3, 1}},
      {"one melee, three FS",
       {R::Combat_LongDistanceFS, R::Combat_LongDistanceFS, R::Combat_Melee, R::Combat_LongDistanceFS}, {},
       QueueType::OneClose, {1, 2, 0, 3}},
      {"four FS",
       {R::Combat_LongDistanceFS, R::Combat_LongDistanceFS, R::Combat_LongDistanceFS, R::Combat_LongDistanceFS}, {},
       QueueType::NoClose, {0, 1, 2, 3}},
      {"three FS, one FZ",
       {R::Combat_LongDistanceFS, R::Combat_LongDistanceFZ, R::Combat_LongDistanceFS, R::Combat_LongDistanceFS}, {},
       QueueType::NoClose, {0, 3, 1, 2}},
      {"two melee, one FS, one FZ",
       {R::Combat_LongDistanceFZ, R::Combat_Melee, R::Combat_LongDistanceFS, R::Combat_Melee}, {},
       QueueType::TwoClose, {3, 0, 2, 1}},
      {"roles 0 and a second leader before the last are left out", {R::None, R::Center, R::Combat_Strong}, {},
       QueueType::OneClose, {-1, -1, 0}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Character::EntityList team;
    // The leader last in the list for "a second leader" to come before it.
    for (size_t i = 0; i < c.roles.size(); ++i) {
      const Unit& u = heroes[i + 1];
      u->combat_positioning = c.roles[i];
      u->QueueIndex = 9;
      u->set_isLive(!(i < c.dead.size() && c.dead[i]));
      team.push_back(u);
    }
    heroes[0]->combat_positioning = R::Center;
    team.push_back(heroes[0]);
    const auto before = heroes[0]->Queue();
    GameSpawner::ResetSeat(std::make_shared<Character::EntityList>(team));
    const auto& queue = heroes[0]->Queue();
    ASSERT_TRUE(queue);
    EXPECT_NE(queue, before);
    EXPECT_EQ(queue->queueType(), c.kind);
    EXPECT_EQ(queue->agentCount(), 4);
    EXPECT_EQ(AI::QueueManager::GetQueue(queue->QueueId()), queue);
    if (before) {
      EXPECT_EQ(AI::QueueManager::GetQueue(before->QueueId()), nullptr) << "the old queue is removed";
    }
    std::vector<int32_t> seats;
    for (size_t i = 0; i < c.roles.size(); ++i) seats.push_back(heroes[i + 1]->QueueIndex == 9 ? -1 : heroes[i + 1]->QueueIndex);
    EXPECT_EQ(seats, c.seats);
    for (const Unit& u : heroes) u->set_isLive(true);
  }
}

// Without a living leader nothing changes: the leader's queue and the seats
// stay. The enemy side's formation is made for as many agents as the LM
// hero list holds units, less one.
TEST_F(SeatTest, AFormationNeedsALivingLeader) {
  SetUpHeroes();
  heroes[0]->combat_positioning = R::Center;
  heroes[1]->combat_positioning = R::Combat_Melee;
  GameSpawner::ResetSeat(std::make_shared<Character::EntityList>(heroes));
  const auto queue = heroes[0]->Queue();
  ASSERT_TRUE(queue);
  heroes[1]->QueueIndex = 7;
  heroes[0]->set_isLive(false);
  GameSpawner::ResetSeat(std::make_shared<Character::EntityList>(heroes));
  EXPECT_EQ(heroes[0]->Queue(), queue);
  EXPECT_EQ(AI::QueueManager::GetQueue(queue->QueueId()), queue);
  EXPECT_EQ(heroes[1]->QueueIndex, 7);
  GameSpawner::ResetSeat(nullptr);
  heroes[0]->set_isLive(true);

  ASSERT_TRUE(RunUntil([&] { return !List(TeamType::BL, TargetTag::Monster).empty(); }));
  auto enemies = List(TeamType::BL, TargetTag::Monster);
  enemies[0]->combat_positioning = R::Center;
  GameSpawner::ResetSeat(std::make_shared<Character::EntityList>(enemies));
  ASSERT_TRUE(enemies[0]->Queue());
  EXPECT_EQ(enemies[0]->Queue()->agentCount(), 4);
}

// When the player's heroes have spawned: the sample's roles (the player's
// hero leads, the melee hero in seat 0, the two FS heroes in 1 and 2, the
// FZ hero in 3), every hero but the first at its seat around the first,
// Entity_AddStepBackCheck for each in list order, then the enemies. A new
// leader rebuilds the formation around it.
TEST_F(SeatTest, ThePlayersHeroesTakeTheirSeatsWhenSpawnedAndFollowANewLeader) {
  spawner = Start();
  ASSERT_TRUE(RunUntil([&] { return Count(BattleMessageType::Battle_Spawn_Players_Finished) > 0; }));
  const int32_t done = delivered.back().frame;
  world.RunFrames(2);
  heroes = List(TeamType::LM, TargetTag::Hero);
  ASSERT_EQ(heroes.size(), 5u);
  const auto& queue = heroes[0]->Queue();
  ASSERT_TRUE(queue);
  EXPECT_EQ(queue->queueType(), QueueType::OneClose);
  std::vector<int32_t> seats;
  for (size_t i = 1; i < 5; ++i) seats.push_back(heroes[i]->QueueIndex);
  EXPECT_EQ(seats, (std::vector<int32_t>{0, 1, 2, 3}));
  for (size_t i = 1; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(heroes[i]->transform()->position(), *heroes[i]->GetHosterQueuePoint(heroes[0]));
  }
  std::vector<std::string> steps;
  for (const Unit& u : heroes)
    steps.push_back("AddStepBackCheck:" + std::to_string(u->unique_id) + "@" + std::to_string(done + 1));
  EXPECT_EQ(Extra("AddStepBackCheck"), steps);
  EXPECT_TRUE(spawner->SpawnLMHerosTasks.empty()) << "the heroes' spawn is closed";
  EXPECT_TRUE(RunUntil([&] { return !List(TeamType::BL, TargetTag::All).empty(); }, 64));

  Character::PlayerControlMgr::Instance()->ChangePlayer(heroes[2], false);
  world.RunFrames(2);
  const auto& led = heroes[2]->Queue();
  ASSERT_TRUE(led);
  EXPECT_EQ(led->queueType(), QueueType::OneClose);
  EXPECT_EQ(heroes[1]->QueueIndex, 0);  // melee
  EXPECT_EQ(heroes[3]->QueueIndex, 2);  // FS: one close, one FS
  EXPECT_EQ(heroes[4]->QueueIndex, 1);  // FZ: the first free seat
}

// Lua's role change for the heroes at positions 1 to 4 rebuilds the
// formation; a side of fewer than five heroes has nobody at some of those
// positions: refused with an error, the roles and the formation kept.
TEST_F(SeatTest, TheRoleWrapperNeedsFiveHeroes) {
  SetUpHeroes();
  heroes[0]->combat_positioning = R::Center;
  spawner->ResetSeatWrapper(R::Combat_LongDistanceFZ, R::Combat_Melee, R::Combat_Strong, R::Combat_Strong);
  ASSERT_TRUE(heroes[0]->Queue());
  EXPECT_EQ(heroes[0]->Queue()->queueType(), QueueType::ThreeClose);
  EXPECT_EQ(heroes[1]->combat_positioning, R::Combat_LongDistanceFZ);
  std::vector<int32_t> seats;
  for (size_t i = 1; i < 5; ++i) seats.push_back(heroes[i]->QueueIndex);
  EXPECT_EQ(seats, (std::vector<int32_t>{3, 2, 0, 1}));

  const auto queue = heroes[0]->Queue();
  Map().ForceDespawnUnit(heroes[4]);
  ASSERT_EQ(List(TeamType::LM, TargetTag::Hero).size(), 4u);
  world.log().Clear();
  spawner->ResetSeatWrapper(R::Combat_Melee, R::Combat_Melee, R::Combat_Melee, R::Combat_Melee);
  EXPECT_EQ(Errors("ResetSeatWrapper: the LM hero list holds 4 units, five are needed"), 1u) << world.log().Dump();
  EXPECT_EQ(heroes[1]->combat_positioning, R::Combat_LongDistanceFZ);
  EXPECT_EQ(heroes[0]->Queue(), queue);
}

}  // namespace
}  // namespace OmbrelClient::Battle::spawn_tests
