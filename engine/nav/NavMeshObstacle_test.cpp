/*
 * Checks carving from the outside, through path queries, point samples, the mesh version and a
 * walking agent. The fixture loads one flat baked ground, and the tests place obstacles on it and
 * change them. Most checks compare two figures: the straight path along a line is 10 long, and a
 * path around a hole keeps at least the obstacle's radius away from its centre. No test asks for a
 * rebuild; the next look at the mesh has to notice the change by itself.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "engine/test/World.h"

namespace engine {
namespace {

// A baked 20 x 20 ground (agent radius 0.4: the mesh reaches to 9.4).
std::shared_ptr<NavMeshData> Ground() {
  // Two triangles make the square. Baking it, rather than using FlatGround, gives edges worn back
  // by the agent's radius, which the edge test below relies on.
  NavMeshBuildInput in;
  in.vertices = {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
  in.triangles = {0, 1, 2, 0, 2, 3};
  in.areas = {NavMeshData::kWalkable, NavMeshData::kWalkable};
  BakedNavMesh baked;
  std::string error;
  EXPECT_TRUE(NavMeshData::Bake(in, NavMeshBuildSettings{}, baked, error)) << error;
  return NavMeshData::FromBaked(baked);
}

// The least ground distance from the point to the path's segments.
float Clearance(const NavMeshPath& path, Vector3 p) {
  // A path with fewer than two corners has no segment and keeps this huge value, so callers that
  // need a real path check for one separately.
  float best = 1e9f;
  const auto& c = path.corners();
  for (size_t i = 1; i < c.size(); ++i) {
    const float ax = c[i - 1].x, az = c[i - 1].z, dx = c[i].x - ax, dz = c[i].z - az;
    const float len2 = dx * dx + dz * dz;
    // Clamping to 0..1 keeps the nearest point on the segment and not on the line beyond its ends.
    // A segment of no length counts as its first corner.
    const float t = len2 > 0 ? std::clamp(((p.x - ax) * dx + (p.z - az) * dz) / len2, 0.0f, 1.0f) : 0.0f;
    const float ex = ax + t * dx - p.x, ez = az + t * dz - p.z;
    best = std::min(best, std::sqrt(ex * ex + ez * ez));
  }
  return best;
}

class NavMeshObstacleTest : public ::testing::Test {
 protected:
  // The world member is built before SetUp runs, so there is an engine to add the mesh to.
  void SetUp() override { NavMesh::Add(Ground()); }
  Ref<NavMeshObstacle> Obstacle(Vector3 at, float radius, bool carving) {
    auto go = GameObject::Create("Obstacle");
    go->transform()->set_position(at);
    auto o = go->AddComponent<NavMeshObstacle>();
    o->radius = radius;
    o->height = 2;
    // With height 2, a centre 1 above the object puts the cylinder's bottom at the object's own
    // position: 1 - 2 / 2 = 0.
    o->center = Vector3{0, 1, 0};
    o->carving = carving;
    return o;
  }
  // The ground point right under p is on the mesh.
  static bool OnMesh(Vector3 p) {
    // The sample answers the nearest ground within 0.5, so a point just off the mesh is found too,
    // but moved sideways; the 0.01 limits tell the two apart.
    NavMeshHit hit;
    return NavMesh::SamplePosition(p, hit, 0.5f, NavMesh::AllAreas) && std::fabs(hit.position.x - p.x) < 0.01f &&
           std::fabs(hit.position.z - p.z) < 0.01f;
  }
  static NavMeshPath Path(Vector3 from, Vector3 to) {
    NavMeshPath p;
    EXPECT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, p));
    return p;
  }
  test::World world;
};

// Carving, disabling, switching carving off and destroying: each change of
// the holes is seen by the next query and counts up the version.
TEST_F(NavMeshObstacleTest, ACarvingObstacleCutsAHoleThatPathsGoAround) {
  const Vector3 from{-5, 0, 0}, to{5, 0, 0}, centre{0, 0, 0};
  EXPECT_NEAR(Path(from, to).Length(), 10, 0.05f);
  auto o = Obstacle(centre, 1, true);
  // Read before any query has met the obstacle: reading the version must itself cut the hole, or
  // the comparison after the queries would fail.
  const uint64_t before = NavMesh::version();

  NavMeshPath around = Path(from, to);
  EXPECT_EQ(around.status(), NavMeshPathStatus::PathComplete);
  EXPECT_GE(Clearance(around, centre), 1.0f) << "the hole is the radius and more";
  // The hole reaches 1 + 0.4 from the centre, so the shortest way past it is about 10.4 long.
  EXPECT_GT(around.Length(), 10.2f);
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition(centre, hit, 5, NavMesh::AllAreas));
  EXPECT_GE(hit.distance, 1.0f) << "no ground is left under the obstacle";
  EXPECT_EQ(NavMesh::version(), before) << "nothing changed since the hole was cut";

  struct Step {
    const char* name;
    void (*change)(NavMeshObstacle&);
    bool hole;
  };
  // Each step starts from the state the one before left, and the hole goes and comes back in turn,
  // so their order matters.
  const Step steps[] = {
      {"disabled", [](NavMeshObstacle& ob) { ob.set_enabled(false); }, false},
      {"enabled again", [](NavMeshObstacle& ob) { ob.set_enabled(true); }, true},
      {"carving off", [](NavMeshObstacle& ob) { ob.carving = false; }, false},
      {"carving on", [](NavMeshObstacle& ob) { ob.carving = true; }, true},
      {"object inactive", [](NavMeshObstacle& ob) { ob.gameObject()->SetActive(false); }, false},
  };
  uint64_t version = NavMesh::version();
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    s.change(*o);
    // No query runs between the change and this read, so the version alone has to notice it.
    EXPECT_GT(NavMesh::version(), version);
    version = NavMesh::version();
    NavMeshPath p = Path(from, to);
    if (s.hole)
      EXPECT_GE(Clearance(p, centre), 1.0f);
    else
      EXPECT_NEAR(p.Length(), 10, 0.05f);
  }
  // The last step left the object inactive; the hole must be back before destroying it can prove
  // anything.
  o->gameObject()->SetActive(true);
  EXPECT_GE(Clearance(Path(from, to), centre), 1.0f);
  DestroyImmediate(o->gameObjectRef());
  EXPECT_NEAR(Path(from, to).Length(), 10, 0.05f) << "a destroyed obstacle gives its ground back";
}

// Only carving obstacles change the mesh; a hole follows its obstacle.
TEST_F(NavMeshObstacleTest, TheHoleFollowsTheObstacleAndPlainObstaclesCutNothing) {
  const Vector3 from{-5, 0, 0}, to{5, 0, 0};
  auto plain = Obstacle({0, 0, 0}, 1, false);
  // Taken with the plain obstacle already in place, so the query that follows must not raise it.
  const uint64_t before = NavMesh::version();
  EXPECT_NEAR(Path(from, to).Length(), 10, 0.05f);
  EXPECT_EQ(NavMesh::version(), before);

  auto o = Obstacle({0, 0, 0}, 1, true);
  o->transform()->set_position({0, 0, 4});
  EXPECT_NEAR(Path(from, to).Length(), 10, 0.05f) << "the hole moved away from the line";
  EXPECT_GE(Clearance(Path({-5, 0, 4}, {5, 0, 4}), {0, 0, 4}), 1.0f);
  o->transform()->set_localScale({2, 1, 2});
  // Radius 1 at scale 2 gives 2, and 2.4 with the agent's radius. The hole then spans z from 1.6
  // to 6.4, which leaves ground on both sides to pass.
  EXPECT_GE(Clearance(Path({-5, 0, 4}, {5, 0, 4}), {0, 0, 4}), 2.0f) << "the radius follows the scale";

  // Holes that cut nothing leave the mesh and its version alone.
  o->transform()->set_localScale({1, 1, 1});
  for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(bad);
    o->radius = bad;
    EXPECT_NEAR(Path({-5, 0, 4}, {5, 0, 4}).Length(), 10, 0.05f);
    // The two reads must match. NaN never equals itself, so a NaN hole kept in the list would look
    // changed at each read and raise the version every time.
    const uint64_t v = NavMesh::version();
    EXPECT_EQ(NavMesh::version(), v) << "no rebuild at every look";
  }
  o->radius = 1;
  // Here the radius is good again and only the position is not a number.
  o->transform()->set_position({std::numeric_limits<float>::quiet_NaN(), 0, 4});
  EXPECT_NEAR(Path({-5, 0, 4}, {5, 0, 4}).Length(), 10, 0.05f);
}

// The same query asked while a hole moves back and forth, by the obstacle or
// by its parent, answers for the hole where it is now.
TEST_F(NavMeshObstacleTest, ARepeatedQueryFollowsAMovingHole) {
  const Vector3 from{-5, 0, 0}, to{5, 0, 0};
  auto parent = GameObject::Create("Carrier");
  auto o = Obstacle({0, 0, 0}, 1, true);
  o->transform()->SetParent(parent->transform(), true);
  struct Step {
    const char* name;
    void (*move)(NavMeshObstacle&);
    bool onTheLine;
  };
  const Step steps[] = {
      {"on the line", [](NavMeshObstacle&) {}, true},
      {"moved off", [](NavMeshObstacle& ob) { ob.transform()->set_localPosition({0, 0, 4}); }, false},
      {"moved back", [](NavMeshObstacle& ob) { ob.transform()->set_localPosition({0, 0, 0}); }, true},
      {"parent moved off", [](NavMeshObstacle& ob) { ob.transform()->parent()->set_position({0, 0, -4}); }, false},
      {"parent moved back", [](NavMeshObstacle& ob) { ob.transform()->parent()->set_position({0, 0, 0}); }, true},
      {"shrunk to nothing", [](NavMeshObstacle& ob) { ob.radius = 0; }, false},
      {"grown again", [](NavMeshObstacle& ob) { ob.radius = 1; }, true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    s.move(*o);
    // The first ask comes right after the move, the second with nothing changed since, so both a
    // fresh answer and a repeated one are checked.
    for (int ask = 0; ask < 2; ++ask) {
      const NavMeshPath p = Path(from, to);
      EXPECT_EQ(p.status(), NavMeshPathStatus::PathComplete);
      if (s.onTheLine)
        EXPECT_GE(Clearance(p, {0, 0, 0}), 1.0f);
      else
        EXPECT_NEAR(p.Length(), 10, 0.05f);
    }
  }
}

// The ground outside the holes stays as baked: its edges are not worn away
// again; a hole over all the ground leaves no mesh.
TEST_F(NavMeshObstacleTest, GroundOutsideTheHolesStaysAndAllCarvedLeavesNoMesh) {
  NavMeshHit hit;
  // The mesh ends at 9.4. Wearing the edges by another 0.4 in the rebuild would bring them to 9.0
  // and lose this point.
  ASSERT_TRUE(OnMesh({9.3f, 0, 9.3f}));
  auto o = Obstacle({0, 0, 0}, 1, true);
  for (Vector3 corner : {Vector3{9.3f, 0, 9.3f}, Vector3{-9.3f, 0, -9.3f}, Vector3{9.3f, 0, -9.3f}}) {
    // Gives a different number for each of the three corners, to tell them apart in a failure.
    SCOPED_TRACE(corner.x * 100 + corner.z);
    EXPECT_TRUE(OnMesh(corner));
  }
  EXPECT_FALSE(OnMesh({0, 0, 0}));
  // Within the obstacle's radius but off its centre, so the hole must have width.
  EXPECT_FALSE(OnMesh({0.9f, 0, 0}));

  // The farthest corner of the mesh lies about 13.3 from the centre, so this hole covers it all.
  o->radius = 30;
  NavMeshPath p;
  EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, p));
  EXPECT_FALSE(NavMesh::SamplePosition({9.3f, 0, 9.3f}, hit, 1, NavMesh::AllAreas));
  EXPECT_FALSE(NavMesh::Active()) << "no mesh is left";
  // The loaded mesh itself is not cut, so a smaller hole can bring the ground back.
  o->radius = 1;
  EXPECT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, p));
}

// An agent walking through the place where a hole appears finds its path again.
TEST_F(NavMeshObstacleTest, AnAgentFindsItsPathAgainAroundANewHole) {
  auto go = GameObject::Create("Agent");
  go->transform()->set_position({-5, 0, 0});
  auto agent = go->AddComponent<NavMeshAgent>();
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  // SetDestination only leaves a request; the path appears in an update of the agent.
  world.RunFrames(2);
  ASSERT_TRUE(agent->hasPath());
  // Two corners are the start and the end: a straight line with nothing in the way.
  EXPECT_EQ(agent->path().corners().size(), 2u);
  Obstacle({0, 0, 0}, 1, true);
  // The destination is not set again, so the new path has to come from autoRepath, which is on by
  // default.
  world.RunFrames(2);
  ASSERT_TRUE(agent->hasPath());
  EXPECT_GT(agent->path().corners().size(), 2u);
  EXPECT_GE(Clearance(agent->path(), {0, 0, 0}), 1.0f);
}

}  // namespace
}  // namespace engine
