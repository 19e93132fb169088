/*
 * Checks how formation offsets are built from a setting, dealt out to the formation kinds and
 * turned into world positions around a leader. QueueManager is reached through static calls and
 * holds both the seat offsets and the formations by id, so a test that needs certain seats builds
 * them before it creates the formation. A formation then answers from its leader's transform, and
 * a unit's entity passes the same points on to its followers. Expected positions are worked out by
 * hand from small whole-number seats.
 */
#include <gtest/gtest.h>

#include "ai/Queue.h"
#include "ai/QueueManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "testsupport/ClientWorld.h"
#include "units/Entity.h"

namespace OmbrelClient::AI {
namespace {

using engine::Vector3;
using Seats = std::vector<Vector3>;

// Turned positions carry float rounding, so they are compared axis by axis with a tolerance, while
// unturned offsets are compared exactly.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(QueueTest, SeatsComeFromTheSettingTurnedIntoTheLeadersFrame) {
  test::ClientWorld world;
  // A setting (x, y, z) becomes the seat (-z, y, x): (1, 2, 3) gives (-3, 2, 1). Two entries are
  // given, yet eleven seats come out.
  QueueManager::BuildSeats({{1, 2, 3}, {4, 5, 6}});
  const auto& seats = QueueManager::seatOffsets();
  ASSERT_EQ(seats.size(), 11u);
  EXPECT_EQ(seats[0], (Vector3{-3, 2, 1}));
  EXPECT_EQ(seats[1], (Vector3{-6, 5, 4}));
  for (size_t i = 2; i < 11; ++i) EXPECT_EQ(seats[i], Vector3{}) << "missing entries are zero seats";
}

TEST(QueueTest, EachKindTakesItsFiveSeats) {
  Seats config;
  for (int i = 0; i < 11; ++i) config.push_back({0, 0, float(i)});  // seat i = (-i, 0, 0)
  test::ClientWorld world;
  QueueManager::BuildSeats(config);
  auto leader = engine::GameObject::Create("leader");
  struct Case {
    QueueType type;
    std::vector<int> seats;
  } cases[] = {
      {QueueType::NoClose, {5, 6, 8, 9, 10}},  {QueueType::OneClose, {2, 5, 7, 9, 10}},
      {QueueType::TwoClose, {1, 3, 6, 8, 10}}, {QueueType::ThreeClose, {0, 2, 4, 7, 10}},
      {QueueType::FourClose, {0, 1, 3, 4, 10}}, {QueueType::Rect, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    auto q = QueueManager::CreateQueue(engine::Ref<engine::Transform>(leader->transform()), c.type, 5);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->queueType(), c.type);
    EXPECT_EQ(QueueManager::GetQueue(q->QueueId()), q);
    // Seat s lies at (-s, 0, 0), so the x value tells which seat was taken: OneClose must answer x
    // = -2, -5, -7, -9, -10 in that order. Rect expects an empty list.
    Seats want;
    for (int s : c.seats) want.push_back({-float(s), 0, 0});
    EXPECT_EQ(q->QueueOffsets(), want);
    // With five seats the valid indices are 0 to 4, so 5 and -1 lie just outside and must answer
    // the zero vector. For Rect the same calls run against no seats at all.
    EXPECT_EQ(q->GetPosition_A(5), Vector3{}) << "beyond the seats";
    EXPECT_EQ(q->GetPosition_A(-1), Vector3{});
  }
}

TEST(QueueTest, AKindWithoutAFormationGivesNoneButUsesAnId) {
  test::ClientWorld world;
  auto leader = engine::GameObject::Create("leader");
  auto a = QueueManager::CreateQueue(engine::Ref<engine::Transform>(leader->transform()), QueueType::Rect, 1);
  EXPECT_FALSE(QueueManager::CreateQueue(engine::Ref<engine::Transform>(leader->transform()), QueueType::None, 1));
  EXPECT_FALSE(QueueManager::CreateQueue(engine::Ref<engine::Transform>(leader->transform()), QueueType::Random, 1));
  auto b = QueueManager::CreateQueue(engine::Ref<engine::Transform>(leader->transform()), QueueType::Rect, 1);
  // The two refused kinds used up the ids a + 1 and a + 2, so the next formation gets a + 3. A
  // refused id is not registered, and GetQueue answers none for it.
  EXPECT_EQ(b->QueueId(), a->QueueId() + 3);
  EXPECT_FALSE(QueueManager::GetQueue(a->QueueId() + 1));
  QueueManager::RemoveQueue(a->QueueId());
  EXPECT_FALSE(QueueManager::GetQueue(a->QueueId()));
}

TEST(QueueTest, SeatsTurnAndMoveWithTheLeader) {
  test::ClientWorld world;
  QueueManager::BuildSeats({{}, {0, 0, 2}});  // seat 1 = (-2, 0, 0)
  auto leader = engine::GameObject::Create("leader");
  leader->transform()->set_position({10, 0, 5});
  auto q = QueueManager::CreateQueue(engine::Ref<engine::Transform>(leader->transform()), QueueType::TwoClose, 5);
  // TwoClose takes seat 1 first, so index 0 is (10, 0, 5) + (-2, 0, 0) = (8, 0, 5).
  ExpectNear(q->GetPosition_A(0), {8, 0, 5});
  leader->transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));
  ExpectNear(q->GetPosition_A(0), {10, 0, 7});  // (-2, 0, 0) turned by 90 degrees about up
  // GetPosition_R still gives the plain offset after the leader has moved and turned; the
  // transform enters through GetPosition_A.
  EXPECT_EQ(q->GetPosition_R(0), (Vector3{-2, 0, 0}));
}

TEST(QueueTest, OnlyThePlayersHeroAnswersFormationPoints) {
  test::ClientWorld world;
  auto hero = engine::GameObject::Create("hero");
  hero->set_tag("Player");
  auto player = hero->AddComponent<Character::Entity>();
  auto mob = engine::GameObject::Create("mob");
  mob->set_tag("Monster");
  auto monster = mob->AddComponent<Character::Entity>();
  // The tag decides here: both objects carry the same component, but the one tagged "Monster" gets
  // neither a point nor a formation.
  EXPECT_EQ(monster->GetQueuePoint(0), Vector3{});
  EXPECT_FALSE(monster->Queue());
  EXPECT_EQ(player->GetQueuePoint(0), Vector3{}) << "its own plain formation has no seats";
  auto made = player->Queue();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->queueType(), QueueType::Rect);
  // A second request must keep the formation made by the first, or whoever holds the earlier one
  // would be left with a stale one.
  player->GetQueuePoint(1);
  EXPECT_EQ(player->Queue(), made) << "made once";

  QueueManager::BuildSeats({{}, {0, 0, 2}});
  hero->transform()->set_position({1, 0, 1});
  player->set_Queue(QueueManager::CreateQueue(engine::Ref<engine::Transform>(hero->transform()), QueueType::TwoClose, 5));
  ExpectNear(player->GetQueuePoint(0), {-1, 0, 1});
  auto follower = engine::GameObject::Create("follower")->AddComponent<Character::Entity>();
  // The follower's own QueueIndex picks the seat in the hoster's formation: index 0 is (1, 0, 1) +
  // (-2, 0, 0) = (-1, 0, 1). A null hoster gives no point.
  follower->QueueIndex = 0;
  ASSERT_TRUE(follower->GetHosterQueuePoint(player));
  ExpectNear(*follower->GetHosterQueuePoint(player), {-1, 0, 1});
  EXPECT_FALSE(follower->GetHosterQueuePoint(engine::Ref<Character::Entity>()));
}

TEST(QueueTest, NextPositionsGoRingByRingOutwardAndRandomOnesStayOnTheGround) {
  test::ClientWorld world;
  QueueManager::BuildSeats({{1, 0, 0}, {0, 0, 1}, {2, 0, 2}});  // seats (0,0,1), (-1,0,0), (-2,0,2)
  auto leader = engine::GameObject::Create("leader");
  leader->transform()->set_position({10, 0, 0});
  leader->transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));  // not applied to next positions
  auto q = QueueManager::CreateQueue(engine::Ref<engine::Transform>(leader->transform()), QueueType::FourClose, 2);
  ASSERT_TRUE(q);
  // FourClose takes seats 0, 1, 3, 4, 10; two agents walk the first two, ring after ring.
  const Vector3 expected[] = {{10, 0, 1}, {9, 0, 0}, {10, 0, 2}, {8, 0, 0}, {10, 0, 3}};
  // The seat offset is multiplied by the ring number: (0, 0, 1) gives z = 1, 2 and 3, and (-1, 0,
  // 0) gives x = 9 and then 8.
  for (const auto& e : expected) {
    const Vector3 p = q->GetNextPosition();
    EXPECT_NEAR(Vector3::Distance(p, e), 0, 1e-4f) << p.x << "," << p.z;
  }
  // After a reset the walk starts again at the first seat of the first ring, although it had
  // stopped in the middle of the third.
  q->ResetPosition();
  EXPECT_NEAR(Vector3::Distance(q->GetNextPosition(), {10, 0, 1}), 0, 1e-4f);
  q->AddAgent();
  EXPECT_EQ(q->agentCount(), 3);
  // Random positions have no fixed answer, so twenty draws are checked against bounds: height 0
  // and at most 3 from the leader, with a little room for rounding.
  for (int i = 0; i < 20; ++i) {
    const Vector3 p = q->GetRandomPosition({3, 3, 3}, {1, 0, 1});
    EXPECT_EQ(p.y, 0);
    EXPECT_LE(Vector3::Distance(p, {10, 0, 0}), 3.0f + 1e-4f);
  }
}

}  // namespace
}  // namespace OmbrelClient::AI
