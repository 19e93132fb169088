/*
 * Checks how slots are claimed, kept, spilled outward and released, then the parameters, the
 * registry and the random points, and last the whole path through two real units. Most tests use a
 * centre at the origin with the default rings: radius 0.1 per ring and six slots 60 degrees apart.
 * A derived fixture cuts this to one slot a ring, so that a few units are enough to fill the
 * search span. Claims are matched by unique id, so the fixture gives each attacker its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ai/Destination.h"
#include "ai/DestinationManager.h"
#include "ai/MoveController.h"
#include "core/tasks/TaskManager.h"
#include "engine/base/Random.h"
#include "engine/data/ObjectFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "testsupport/ClientWorld.h"
#include "units/Entity.h"

namespace OmbrelClient::AI {
namespace {

using engine::Vector3;
using Unit = engine::Ref<Character::Entity>;

// The world is declared first, so it is built before the objects made in it and destroyed after
// them.
struct Ring {
  test::ClientWorld world;
  engine::Ref<engine::GameObject> center = engine::GameObject::Create("center");
  Destination dest{engine::Ref<engine::Transform>(center->transform()), ArroundPointType::Circle};
  int32_t nextId = 100;
  // A unit with no move controller (every point walkable) at the position.
  Unit Attacker(Vector3 at) {
    auto go = engine::GameObject::Create("attacker");
    go->transform()->set_position(at);
    auto u = go->AddComponent<Character::Entity>();
    // Counts up before use, so the first attacker gets 101; no id is 0, the value a free slot
    // carries.
    u->unique_id = ++nextId;
    return u;
  }
};

TEST(DestinationTest, TheRingLiesAboutOneUnitInsideTheReach) {
  Ring r;
  // The edges matter most here: for 1.1 ring 1 leaves exactly 1 in single precision, which is not
  // below 1, so the answer is 2. The negative reach already fits ring 1, the two that are not
  // finite fall back to the start ring, and the huge one stops at the cap.
  struct Case {
    float distance;
    int32_t ring;
  } cases[] = {{0.5f, 1},  {1.0f, 1},  {1.05f, 1}, {1.1f, 2}, {2.0f, 11}, {3.05f, 21}, {12.5f, 116},
               {-3, 1},    {std::nanf(""), 1}, {INFINITY, 1}, {1e12f, Destination::kMaxRing}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    EXPECT_EQ(r.dest.GetCircleIndex(c.distance, 1), c.ring);
  }
}

TEST(DestinationTest, SixAttackersTakeTheRingAndTheSeventhTheNextOne) {
  Ring r;
  std::vector<DestinationParam*> slots;
  // The units are temporaries; their claims outlast them because a slot stores only the id. The
  // seventh call adds ring 12 without moving the slots of ring 11, so the earlier pointers can
  // still be read below.
  for (int i = 0; i < 7; ++i) slots.push_back(r.dest.AddPoint(r.Attacker({0, 0, 5}), 2.0f));
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(slots[i]);
    EXPECT_EQ(slots[i]->circleIndex, 11);
    EXPECT_TRUE(slots[i]->isTakeup);
  }
  ASSERT_TRUE(slots[6]);
  EXPECT_EQ(slots[6]->circleIndex, 12);
  EXPECT_EQ(slots[6]->nodeIndex, 0) << "the nearest to the attacker, straight ahead";
  EXPECT_EQ(slots[0]->nodeIndex, 0) << "the first takes the slot nearest to it";
  const auto* ring = r.dest.Ring(11);
  ASSERT_TRUE(ring);
  ASSERT_EQ(ring->size(), 6u);
  EXPECT_NEAR((*ring)[0].positionOffset.z, 1.1f, 1e-4f) << "radius 11 x 0.1 toward the centre's forward";
  EXPECT_NEAR((*ring)[1].angleOffset, 60, 1e-4f);
}

TEST(DestinationTest, AClaimIsKeptAndReleasedByItsOwnReachOnly) {
  Ring r;
  auto a = r.Attacker({0, 0, 5});
  auto* first = r.dest.AddPoint(a, 2.0f);
  EXPECT_EQ(r.dest.AddPoint(a, 2.0f), first) << "asked twice: the same slot";
  // Reach 3 means ring 21, so rings 21 to 27 are searched and the slot on ring 11 is not met.
  r.dest.ReleasePoint(a, 3.0f);
  EXPECT_TRUE(first->isTakeup) << "another ring frees nothing";
  r.dest.ReleasePoint(a, 2.0f);
  EXPECT_FALSE(first->isTakeup);
  EXPECT_EQ(first->takeupUID, 0);
}

// One slot a ring: the claims of one reach spill over to the next rings.
struct SpiltRing : Ring {
  // The zeros leave radius 0.1 and angle 60 as they were; only the slot count changes, to one.
  SpiltRing() { dest.SetParam(ArroundPointType::Circle, 1, 0, 0, 0); }
  int32_t Held(int32_t uid) const {
    int32_t n = 0;
    // Twenty rings are more than these tests reach: a search from ring 1 ends at ring 7.
    for (int32_t ring = 1; ring <= 20; ++ring)
      if (auto* slots = dest.Ring(ring))
        for (const auto& p : *slots) n += p.isTakeup && p.takeupUID == uid;
    return n;
  }
};

TEST(DestinationTest, AClaimOnAnOuterRingIsFoundAgainAndReleasedByItsReach) {
  SpiltRing r;
  auto inner = r.Attacker({0, 0, 5}), outer = r.Attacker({0, 0, 5});
  ASSERT_EQ(r.dest.AddPoint(inner, 1.0f)->circleIndex, 1);
  auto* spilt = r.dest.AddPoint(outer, 1.0f);
  ASSERT_EQ(spilt->circleIndex, 2) << "ring 1 is full";
  EXPECT_EQ(r.dest.AddPoint(outer, 1.0f), spilt) << "asked again: the same slot, no second claim";
  EXPECT_EQ(r.Held(outer->unique_id), 1);
  // Reach 1.1 searches from ring 2, where this unit's slot does lie, but the slot was claimed for
  // ring 1. Without the claimRing comparison this call would free it.
  r.dest.ReleasePoint(outer, 1.1f);  // ring 2's own reach: not the claim's
  EXPECT_TRUE(spilt->isTakeup) << "another reach frees nothing";
  r.dest.ReleasePoint(outer, 1.0f);
  EXPECT_FALSE(spilt->isTakeup) << "released although it lies on an outer ring";
  EXPECT_EQ(r.Held(outer->unique_id), 0);
  EXPECT_EQ(r.Held(inner->unique_id), 1);
}

TEST(DestinationTest, TheLastResortSlotIsNotTakenFromItsHolder) {
  SpiltRing r;
  std::vector<Unit> units;
  for (int i = 0; i < 8; ++i) units.push_back(r.Attacker({0, 0, 5}));
  DestinationParam* last = nullptr;
  // Reach 1 starts at ring 1, so the first seven units fill rings 1 to 7 one by one. The eighth
  // finds nothing free, and its search ends at ring 7, since 7 - 1 reaches kOuterRings; it gets
  // the seventh unit's slot, and last points there.
  for (auto& u : units) last = r.dest.AddPoint(u, 1.0f);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->circleIndex, 7) << "seven rings searched; node 0 of the last";
  EXPECT_EQ(last->takeupUID, units[6]->unique_id) << "its holder keeps it";
  EXPECT_EQ(r.Held(units[7]->unique_id), 0) << "the eighth stands there without a claim";
  r.dest.ReleasePoint(units[7], 1.0f);
  EXPECT_TRUE(last->isTakeup) << "the eighth's release frees nothing";
  r.dest.ReleasePoint(units[6], 1.0f);
  EXPECT_FALSE(last->isTakeup) << "its holder's release frees it";
}

TEST(DestinationTest, ParametersAndTheRegistry) {
  Ring r;
  Destination rect(engine::Ref<engine::Transform>(r.center->transform()), ArroundPointType::Rect);
  // For a Rect the count argument is ignored: 5 rows x 2 columns give 10 slots, and the step 4 is
  // what GetArroundRadius returns.
  rect.SetParam(ArroundPointType::Rect, 0, 5, 2, 4);
  EXPECT_EQ(rect.mTargetCount, 10);
  EXPECT_FLOAT_EQ(rect.GetArroundRadius(), 4);
  Destination kept(engine::Ref<engine::Transform>(r.center->transform()), ArroundPointType::Rect);
  // Zeros are below 1, so 3 rows and 4 columns remain, which makes 12.
  kept.SetParam(ArroundPointType::Rect, 0, 0, 0, 0);
  EXPECT_EQ(kept.mTargetCount, 12) << "defaults kept";
  EXPECT_FLOAT_EQ(r.dest.GetArroundRadius(), 0.1f);

  engine::Ref<engine::Transform> node(r.center->transform());
  auto d = DestinationManager::CreateDestination(node, ArroundPointType::Circle);
  // The second call asks for another kind and still gets the first object: the node alone decides.
  EXPECT_EQ(DestinationManager::CreateDestination(node, ArroundPointType::Rect), d);
  EXPECT_EQ(DestinationManager::GetDestination(node), d);
  DestinationManager::RemoveDestination(node);
  EXPECT_FALSE(DestinationManager::GetDestination(node));

  auto made = DestinationManager::CreateDestination(node, ArroundPointType::Circle, 4, 0.5f, 90, 0);
  EXPECT_EQ(made->mTargetCount, 4);
  EXPECT_FLOAT_EQ(made->circleRadius, 0.5f);
  EXPECT_FLOAT_EQ(made->circleAngle, 90);
  // The different count, radius and angle do not reach the registered destination.
  EXPECT_EQ(DestinationManager::CreateDestination(node, ArroundPointType::Circle, 9, 1, 1, 1), made);
  DestinationManager::RemoveDestination(node);

  // Random points: within the radius on the ground plane (the default axes), drawn from the seeded generator.
  engine::Random::InitState(7);
  const Vector3 first = DestinationManager::GetRandomPosition({10, 5, 10});
  for (int i = 0; i < 50; ++i) {
    const Vector3 p = r.dest.GetRandomPosition({10, 5, 10});
    // Exact equality holds because the zero on the y axis removes the drawn height altogether.
    EXPECT_EQ(p.y, 5);
    EXPECT_LE(Vector3::Distance(p, {10, 5, 10}), 3.0f + 1e-4f);
  }
  // Seeding again restarts the sequence, so the 50 draws in between do not matter.
  engine::Random::InitState(7);
  EXPECT_EQ(DestinationManager::GetRandomPosition({10, 5, 10}), first) << "the same seed, the same point";

  // A node destroyed without its exit leaves no entry behind once another is made.
  DestinationManager::ClearDestinations();
  {
    auto gone = engine::GameObject::Create("gone");
    DestinationManager::CreateDestination(engine::Ref<engine::Transform>(gone->transform()), ArroundPointType::Circle);
    // The inner scope also drops the local handle, so nothing here holds the node when the next
    // creation sweeps out expired keys.
    engine::Destroy(gone);
  }
  r.world.RunFrames(1);
  DestinationManager::CreateDestination(node, ArroundPointType::Circle);
  EXPECT_EQ(DestinationManager::Count(), 1u);
}

// Runs the claim through the units themselves, which work out the reach and pass it on, instead of
// calling a Destination directly.
TEST(DestinationTest, AUnitsAroundPointsAreClaimedAtTheAttackersReach) {
  test::ClientWorld world;
  engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
  auto tpl = engine::ObjectFile::LoadTemplate(engine::test::World::SourceDir() + "/sample/templates/SampleHero.prefab.json");
  auto target = engine::Instantiate(tpl)->GetComponent<Character::Entity>();
  auto attacker = engine::Instantiate(tpl)->GetComponent<Character::Entity>();
  target->transform()->set_position({10, 0, 0});
  attacker->transform()->set_position({10, 0, 5});
  target->unique_id = 7;
  attacker->unique_id = 8;
  for (auto& u : {target, attacker}) u->UnitInit();
  // Reach: attack range 1 (its least) + the target's radius 0.5 = 1.5: ring 6.
  auto point = target->GetNearestPoint(attacker);
  ASSERT_TRUE(point);
  // Ring 5 leaves exactly 1 of the reach 1.5, so ring 6 is taken, at 6 x 0.1 = 0.6. The attacker
  // stands straight ahead on z, so the nearest slot is node 0.
  EXPECT_NEAR(Vector3::Distance(*point, {10, 0, 0}), 0.6f, 1e-4f);
  EXPECT_NEAR(point->z, 0.6f, 1e-4f) << "the slot nearest the attacker";
  auto offset = target->GetNearestPointOffset(attacker);
  ASSERT_TRUE(offset);
  EXPECT_NEAR(offset->z, 0.6f, 1e-4f) << "the same slot, as an offset";
  auto dest = target->moveController()->mDestination;
  ASSERT_TRUE(dest);
  target->ReleaseArroundPoint(attacker);
  // Node 0 of ring 6 is the slot claimed above; both getters used that one claim, so a single
  // release frees it.
  EXPECT_FALSE((*dest->Ring(6))[0].isTakeup);
  EXPECT_FALSE(target->GetNearestPoint(Unit()));
  target->UnitDestroy();
  EXPECT_FALSE(DestinationManager::GetDestination(engine::Ref<engine::Transform>(target->transform())))
      << "the exit drops it";
}

}  // namespace
}  // namespace OmbrelClient::AI
