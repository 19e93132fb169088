/*
 * Tests baking, loading, path and sample queries, and the agent and surface components on small
 * hand-made grounds. Geometry collects triangles and bakes them into a mesh; NavMesh::Add then
 * makes that mesh the one that answers, since the last one added wins. The loaded meshes are state
 * shared by the queries and the agents, so a test that uses them makes its own test::World first.
 * AgentWorld packs the world, the walled ground and a fast agent together, and the expected
 * positions follow from its step of 0.4 a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeRegistry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "engine/test/World.h"

namespace engine {
namespace {

// Geometry for the baker: flat quads of ground and solid boxes.
struct Geometry {
  // Quad and Box append to this, so one mesh can be made of several shapes; some tests also spoil
  // it directly before baking.
  NavMeshBuildInput in;
  void Quad(float x0, float z0, float x1, float z1, int32_t area = NavMeshData::kWalkable, float y = 0) {
    // The corners added next are numbered from here, which keeps the triangle indices right when
    // the input already holds other shapes.
    const int32_t b = static_cast<int32_t>(in.vertices.size());
    in.vertices.insert(in.vertices.end(), {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}});
    // Both triangles run in the order that makes their cross product point up, towards +y. Each
    // needs its own entry in areas, hence two below.
    in.triangles.insert(in.triangles.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    in.areas.insert(in.areas.end(), {area, area});
  }
  void Box(Vector3 lo, Vector3 hi) {
    const int32_t b = static_cast<int32_t>(in.vertices.size());
    // The bits of i choose the corner: bit 0 takes the high x, bit 1 the high y, bit 2 the high z.
    // Corner 5 is binary 101, so it is {hi.x, lo.y, hi.z}.
    for (int i = 0; i < 8; ++i)
      in.vertices.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
    // Each row walks round one side of the box, in the order low z, high z, low y, high y, low x,
    // high x. The numbers are the corner bits above: the high y side is 2, 3, 7, 6, the corners
    // with bit 1 set.
    const int32_t faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (auto& f : faces) {
      in.triangles.insert(in.triangles.end(), {b + f[0], b + f[1], b + f[2], b + f[0], b + f[2], b + f[3]});
      in.areas.insert(in.areas.end(), {NavMeshData::kNotWalkable, NavMeshData::kNotWalkable});
    }
  }
  // A failed bake is reported with EXPECT because ASSERT cannot be used in a function that returns
  // a value; the code then still goes on to FromBaked.
  std::shared_ptr<NavMeshData> Build() {
    BakedNavMesh baked;
    std::string error;
    EXPECT_TRUE(NavMeshData::Bake(in, NavMeshBuildSettings{}, baked, error)) << error;
    return NavMeshData::FromBaked(baked);
  }
};

// A 20 x 20 ground with a wall across the middle from x = -6 to 6.
std::shared_ptr<NavMeshData> Walled() {
  Geometry g;
  g.Quad(-10, -10, 10, 10);
  g.Box({-6, 0, -0.5f}, {6, 2, 0.5f});
  return g.Build();
}

// The farthest a path strays sideways, on either side, as the way round the wall may go past its
// left or its right end. Gives 0 for an empty path.
float MaxAbsX(const NavMeshPath& p) {
  float m = 0;
  for (auto& c : p.corners()) m = std::max(m, std::fabs(c.x));
  return m;
}

TEST(NavMeshTest, PathsBendAroundObstaclesAndReportTheirStatus) {
  test::World world;
  NavMesh::Add(Walled());
  struct Case {
    const char* name;
    Vector3 from, to;
    bool found;
    NavMeshPathStatus status;
  };
  // Ground is eroded by 0.4 at its edges, so a target inside the wall has mesh 0.9 away and gets a
  // partial path. A point at z = 13 lies 3.4 beyond the mesh edge at 9.6, too far to be tied to
  // it, whether it is the start or the target.
  const Case cases[] = {
      {"around the wall", {0, 0, -5}, {0, 0, 5}, true, NavMeshPathStatus::PathComplete},
      {"straight beside it", {8, 0, -5}, {8, 0, 5}, true, NavMeshPathStatus::PathComplete},
      {"target inside the wall", {0, 0, -5}, {0, 0, 0}, true, NavMeshPathStatus::PathPartial},
      {"target 3 off the mesh", {0, 0, -5}, {0, 0, 13}, false, NavMeshPathStatus::PathInvalid},
      {"start off the mesh", {0, 0, -13}, {0, 0, 5}, false, NavMeshPathStatus::PathInvalid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshPath p;
    EXPECT_EQ(NavMesh::CalculatePath(c.from, c.to, NavMesh::AllAreas, p), c.found);
    EXPECT_EQ(p.status(), c.status);
    if (c.found) {
      ASSERT_GE(p.corners().size(), 2u);
      EXPECT_NEAR(p.corners().front().x, c.from.x, 0.05f);
      EXPECT_NEAR(p.corners().front().z, c.from.z, 0.05f);
    } else {
      // A failed query must leave no corners, so a caller cannot follow a path that was refused.
      EXPECT_TRUE(p.corners().empty());
    }
  }
  NavMeshPath around;
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, around));
  EXPECT_GE(MaxAbsX(around), 6.0f) << "the path goes round an end of the wall";
  // Even a path touching the wall's end at x = 6, z = 0 measures 2 * sqrt(36 + 25), about 15.6,
  // against 10 straight through. 14 tells the two apart with some slack.
  EXPECT_GT(around.Length(), 14.0f);
  EXPECT_NEAR(around.corners().back().z, 5.0f, 0.05f);
  for (const auto& c : around.corners()) EXPECT_NEAR(c.y, 0, 0.11f) << "corners lie on the ground";
  NavMeshPath partial;
  NavMesh::CalculatePath({0, 0, -5}, {0, 0, 0}, NavMesh::AllAreas, partial);
  // Both sides of the wall can be reached and are equally near z = 0; the path must end on the
  // side it starts from.
  EXPECT_LT(partial.corners().back().z, -0.5f) << "ends at the reachable point nearest the target";
}

TEST(NavMeshTest, ACutOffTargetGivesAPartialPathToItsNearestPoint) {
  test::World world;
  Geometry g;
  g.Quad(-10, -10, 10, -1);
  g.Quad(-10, 1, 10, 10);  // an island beyond a 2-wide gap
  NavMesh::Add(g.Build());
  NavMeshPath p;
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, p));
  EXPECT_EQ(p.status(), NavMeshPathStatus::PathPartial);
  // The near ground stops at z = -1 and loses 0.4 to erosion, so the end should be close to -1.4.
  EXPECT_LT(p.corners().back().z, -1.0f);
  EXPECT_GT(p.corners().back().z, -2.0f);
}

TEST(NavMeshTest, SamplingFindsTheNearestPointWithinTheDistance) {
  test::World world;
  NavMesh::Add(Walled());
  // Masks hold one bit for each area number, so area 0 gives a mask of 1.
  const int32_t walkable = 1 << NavMesh::GetAreaFromName("Walkable");
  struct Case {
    Vector3 point;
    float maxDistance;
    bool hit;
    Vector3 expected;
  };
  // The last point is 0.7 from the mesh at z = 0.9 and 1.1 from the mesh at z = -0.9, so the near
  // side is the expected one.
  const Case cases[] = {
      {{0, 0, 13}, 5, true, {0, 0, 9.6f}},    // 3.4 beyond the eroded edge
      {{0, 0, 16}, 5, false, {}},             // 6.4 beyond it
      {{3, 0, 3}, 5, true, {3, 0, 3}},        // on the mesh: itself
      {{0, 0, 13}, 3, false, {}},             // nearer than it lies
      {{0, 0, 0.2f}, 5, true, {0, 0, 0.9f}},  // inside the wall: its side
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.z << " within " << c.maxDistance);
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, c.maxDistance, walkable), c.hit);
    EXPECT_EQ(hit.hit, c.hit);
    // After a miss only the flag has a meaning to check.
    if (!c.hit) continue;
    EXPECT_NEAR(hit.position.x, c.expected.x, 0.25f);
    EXPECT_NEAR(hit.position.z, c.expected.z, 0.25f);
    // Measured from the position returned, not the expected one, so it can be far tighter than the
    // 0.25 allowed for the position.
    EXPECT_NEAR(hit.distance, Vector3::Distance(hit.position, c.point), 1e-4f);
    EXPECT_EQ(hit.mask, walkable);
  }
}

TEST(NavMeshTest, AreaMasksKeepPathsAndSamplesOffOtherAreas) {
  test::World world;
  EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), 0);
  EXPECT_EQ(NavMesh::GetAreaFromName("Not Walkable"), 1);
  EXPECT_EQ(NavMesh::GetAreaFromName("Jump"), 2);
  // Names are matched by case, and an unknown name gives -1, which must not be used as a shift to
  // form a mask.
  EXPECT_EQ(NavMesh::GetAreaFromName("walkable"), -1);
  Geometry g;
  // The two halves share the edge x = 0, and only the area number tells them apart.
  g.Quad(-10, -10, 0, 10, 0);
  g.Quad(0, -10, 10, 10, 2);
  NavMesh::Add(g.Build());
  const int32_t walkable = 1 << 0, jump = 1 << 2;
  NavMeshPath p;
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {-5, 0, 8}, walkable, p));
  EXPECT_EQ(p.status(), NavMeshPathStatus::PathComplete);
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {-1, 0, 0}, walkable | jump, p));
  EXPECT_EQ(p.status(), NavMeshPathStatus::PathComplete);
  // The end is 5 inside the jump half, and with that area masked out no mesh is near enough to it.
  // This is a failure, unlike a target inside the wall, which still gets a partial path.
  EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, walkable, p)) << "no walkable polygon near the end";
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({5, 0, 0}, hit, 1, jump));
  EXPECT_EQ(hit.mask, jump);
  // The distance of 8 reaches back over the 5 units to the border, so the sample skips the polygon
  // right under the point.
  ASSERT_TRUE(NavMesh::SamplePosition({5, 0, 0}, hit, 8, walkable));
  EXPECT_LT(hit.position.x, 0.01f) << "the nearest walkable point, not the jump area under it";
}

TEST(NavMeshTest, TheLastLoadedMeshAnswersUntilItIsRemoved) {
  test::World world;
  NavMeshHit hit;
  NavMeshPath p;
  // A new world has no mesh loaded: queries fail quietly instead of needing one.
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5, NavMesh::AllAreas));
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, NavMesh::AllAreas, p));
  const int32_t ground = NavMesh::Add(NavMeshData::FlatGround(0, 0, 100, 100));
  // Taken after the first mesh is loaded, to show that adding another raises it.
  const uint64_t v = NavMesh::version();
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, p));
  EXPECT_EQ(p.corners().size(), 2u) << "open ground: straight";
  const int32_t walled = NavMesh::Add(Walled());
  EXPECT_GT(NavMesh::version(), v);
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, p));
  EXPECT_GT(p.corners().size(), 2u);
  // Removing the top mesh brings the earlier one back without loading it again.
  NavMesh::Remove(walled);
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, p));
  EXPECT_EQ(p.corners().size(), 2u);
  NavMesh::Remove(ground);
  EXPECT_EQ(NavMesh::Active(), nullptr);
}

// The same path query asked again answers exactly as a fresh query over the
// answering mesh, also after many others and after the loaded meshes change.
TEST(NavMeshTest, ARepeatedPathQueryAnswersAsAFreshOne) {
  test::World world;
  NavMesh::Add(Walled());
  struct Query {
    Vector3 from, to;
    int32_t mask;
  };
  // On the walled ground the first 20 targets lie behind the wall at x from -9.5 to 9.5, and the
  // next 20 at z = 13 are off the mesh. Failed answers are thus repeated as well as found ones.
  std::vector<Query> queries;
  for (int i = 0; i < 40; ++i)  // more than are kept
    queries.push_back({{0, 0, -5}, {static_cast<float>(i % 20) - 9.5f, 0, i < 20 ? 5.0f : 13.0f}, NavMesh::AllAreas});
  queries.push_back({{0, 0, -5}, {0, 0, 0}, NavMesh::AllAreas});  // partial
  queries.push_back({{0, 0, -5}, {0, 0, 5}, 0});                  // no area at all
  // -0.0f equals 0 when compared but has other bits. Asked next to its twin below, it would show
  // an answer given to the wrong one of the two, wherever the sign reaches a corner.
  queries.push_back({{-0.0f, 0, -5}, {0, 0, 5}, NavMesh::AllAreas});
  queries.push_back({{0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas});
  const auto check = [&](const char* stage) {
    SCOPED_TRACE(stage);
    auto mesh = NavMesh::Active();
    ASSERT_TRUE(mesh);
    // The first round asks each query once; the later rounds ask them again after all the others
    // have come between.
    for (int round = 0; round < 3; ++round)
      for (size_t i = 0; i < queries.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "round " << round << " query " << i);
        const Query& q = queries[i];
        NavMeshPath fresh, asked;
        // The overload that takes the mesh gives the reference answer, for the mesh that is
        // answering at this stage.
        const bool found = NavMesh::CalculatePath(*mesh, q.from, q.to, q.mask, fresh);
        asked.ClearCorners();
        EXPECT_EQ(NavMesh::CalculatePath(q.from, q.to, q.mask, asked), found);
        EXPECT_EQ(asked.status(), fresh.status());
        ASSERT_EQ(asked.corners().size(), fresh.corners().size());
        for (size_t c = 0; c < fresh.corners().size(); ++c) {
          // Compares bytes because == would let 0 and -0 pass as the same.
          EXPECT_EQ(std::memcmp(&asked.corners()[c], &fresh.corners()[c], sizeof(Vector3)), 0) << "corner " << c;
        }
      }
  };
  check("walled");
  NavMeshPath p;
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, p));
  EXPECT_GT(p.corners().size(), 2u);
  // Each change of the loaded meshes: the same query sees the new answering mesh.
  const int32_t open = NavMesh::Add(NavMeshData::FlatGround(0, 0, 30, 30));
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, p));
  EXPECT_EQ(p.corners().size(), 2u) << "the open ground laid over the walled one";
  check("open ground over it");
  NavMesh::Remove(open);
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, p));
  EXPECT_GT(p.corners().size(), 2u) << "the walled ground again";
  NavMesh::Clear();
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, p));
  // p still held the corners of the walled path, so the failed query has to empty it.
  EXPECT_TRUE(p.corners().empty());
  NavMesh::Add(NavMeshData::FlatGround(0, 0, 30, 30));
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, p));
  EXPECT_EQ(p.corners().size(), 2u) << "a mesh loaded anew after a clear";
  check("loaded anew");
}

// An agent's area mask is part of its query: changing it changes the answer.
TEST(NavMeshAgentTest, AChangedAreaMaskChangesTheAgentsPaths) {
  test::World world;
  Geometry g;
  g.Quad(-10, -10, 0, 10, 0);
  g.Quad(0, -10, 10, 10, 2);
  NavMesh::Add(g.Build());
  auto go = GameObject::Create("walker");
  go->transform()->set_position({-5, 0, 0});
  auto agent = go->AddComponent<NavMeshAgent>();
  const int32_t walkable = 1 << 0, jump = 1 << 2;
  struct Step {
    int32_t mask;
    bool found;
  };
  // The agent stands on the walkable half and the target on the jump half, so each single mask
  // leaves one end without mesh. The first mask comes back as the third step to show that the
  // failure before it does not stick.
  const Step steps[] = {{walkable | jump, true}, {walkable, false}, {walkable | jump, true}, {jump, false}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.mask);
    agent->areaMask = s.mask;
    NavMeshPath p;
    EXPECT_EQ(agent->CalculatePath({5, 0, 0}, p), s.found);
    EXPECT_EQ(p.status(), s.found ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathInvalid);
  }
}

TEST(NavMeshTest, BakeAndLoadRefuseMalformedInput) {
  BakedNavMesh out;
  std::string error;
  Geometry g;
  g.Quad(-1, -1, 1, 1);
  // A quad has six indices; a seventh belongs to no whole triangle.
  g.in.triangles.push_back(0);
  EXPECT_FALSE(NavMeshData::Bake(g.in, {}, out, error));
  EXPECT_NE(error.find("threes"), std::string::npos) << error;
  Geometry bad;
  bad.Quad(-1, -1, 1, 1);
  // The quad has only corners 0 to 3.
  bad.in.triangles[2] = 40;
  EXPECT_FALSE(NavMeshData::Bake(bad.in, {}, out, error));
  EXPECT_NE(error.find("corner 40"), std::string::npos) << error;
  Geometry solid;
  solid.Box({-1, 0, -1}, {1, 1, 1});
  solid.in.areas.assign(solid.in.areas.size(), NavMeshData::kNotWalkable);
  EXPECT_FALSE(NavMeshData::Bake(solid.in, {}, out, error));
  EXPECT_EQ(error, "no walkable triangle");

  Geometry huge;
  // The ground is 200000 on a side, which must be refused with an error and not attempted.
  huge.Quad(-1e5f, -1e5f, 1e5f, 1e5f);
  EXPECT_FALSE(NavMeshData::Bake(huge.in, {}, out, error));
  EXPECT_NE(error.find("too many cells"), std::string::npos) << error;

  Geometry ok;
  ok.Quad(-5, -5, 5, 5);
  ASSERT_TRUE(NavMeshData::Bake(ok.in, {}, out, error)) << error;
  EXPECT_NE(NavMeshData::FromBaked(out), nullptr);
  struct Case {
    const char* name;
    // Lambdas that capture nothing convert to this plain function pointer, so the table needs no
    // std::function.
    void (*spoil)(BakedNavMesh&);
  };
  const Case cases[] = {
      {"corner off the grid", [](BakedNavMesh& b) { b.vertices[0] = 70000; }},
      {"missing corner", [](BakedNavMesh& b) { b.polygons[0] = 9999; }},
      {"polygon entries", [](BakedNavMesh& b) { b.polygons.pop_back(); }},
      {"area out of range", [](BakedNavMesh& b) { b.areas[0] = 40; }},
      {"corners not in threes", [](BakedNavMesh& b) { b.vertices.pop_back(); }},
      {"cell size", [](BakedNavMesh& b) { b.cellSize = 0; }},
      {"six corners at most", [](BakedNavMesh& b) { b.maxVertsPerPoly = 9; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case spoils its own copy of the good bake, so exactly one thing is wrong at a time.
    BakedNavMesh spoilt = out;
    c.spoil(spoilt);
    EXPECT_THROW(NavMeshData::FromBaked(spoilt), FormatException);
  }
}

// An agent on the walled ground, 0.1 s frames.
struct AgentWorld {
  // Declared before agent, so it is built first and outlives the reference to the agent.
  test::World world{0.1};
  Ref<NavMeshAgent> agent;
  AgentWorld(Vector3 at) {
    NavMesh::Add(Walled());
    auto go = GameObject::Create("walker");
    go->transform()->set_position(at);
    agent = go->AddComponent<NavMeshAgent>();
    agent->speed = 4;
    // High enough to reach speed 4 within the first 0.1 s frame, so the agent covers 0.4 in each
    // full frame.
    agent->acceleration = 1000;
    agent->angularSpeed = 9000;
  }
  Vector3 position() { return agent->transform()->position(); }
};

TEST(NavMeshAgentTest, ADestinationIsPendingUntilTheNextUpdateThenWalkedAroundTheWall) {
  AgentWorld w({0, 0, -5});
  ASSERT_TRUE(w.agent->SetDestination({0, 0, 5}));
  EXPECT_TRUE(w.agent->pathPending());
  // A pending path has no known length; infinity keeps a caller that waits for a small distance
  // from taking it for an arrival.
  EXPECT_EQ(w.agent->remainingDistance(), std::numeric_limits<float>::infinity());
  EXPECT_EQ(w.agent->pathStatus(), NavMeshPathStatus::PathInvalid);
  w.world.RunFrames(1);
  EXPECT_FALSE(w.agent->pathPending());
  EXPECT_EQ(w.agent->pathStatus(), NavMeshPathStatus::PathComplete);
  const float total = w.agent->path().Length();
  // The same frame finds the path and takes the first step, 4 * 0.1 = 0.4.
  EXPECT_NEAR(w.agent->remainingDistance(), total - 0.4f, 0.05f) << "moved one frame at speed 4";
  float maxX = 0, last = w.agent->remainingDistance();
  int frames = 0;
  // The cap on frames ends the loop if the agent gets stuck, and the checks after it then fail.
  while (w.agent->remainingDistance() > 0 && frames < 200) {
    w.world.RunFrames(1);
    ++frames;
    maxX = std::max(maxX, std::fabs(w.position().x));
    EXPECT_LE(w.agent->remainingDistance(), last);
    last = w.agent->remainingDistance();
    EXPECT_FALSE(std::fabs(w.position().z) < 0.5f && std::fabs(w.position().x) < 6) << "walked through the wall";
  }
  EXPECT_GE(maxX, 6.0f);
  EXPECT_NEAR(w.position().x, 0, 1e-3f);
  EXPECT_NEAR(w.position().z, 5, 1e-3f);
  // A path 17 long would take ceil(17 / 0.4) = 43 frames. One ran before the loop, so 42 would be
  // counted here.
  EXPECT_NEAR(frames, std::ceil(total / 0.4f) - 1, 1);
}

TEST(NavMeshAgentTest, StopsShortByTheStoppingDistanceAndHoldsOnStop) {
  AgentWorld w({8, 0, -5});
  w.agent->stoppingDistance = 2;
  ASSERT_TRUE(w.agent->SetDestination({8, 0, 5}));
  // The agent has 10 - 2 = 8 to go, which is 20 frames; the rest show that it stays there.
  w.world.RunFrames(60);
  EXPECT_NEAR(w.agent->remainingDistance(), 2, 1e-3f);
  EXPECT_NEAR(w.position().z, 3, 1e-3f);
  EXPECT_EQ(w.agent->velocity(), Vector3{});

  // With the stopping distance gone the agent would walk the last 2 units, so only Stop can be
  // what holds it.
  w.agent->stoppingDistance = 0;
  w.agent->Stop();
  w.world.RunFrames(5);
  EXPECT_NEAR(w.position().z, 3, 1e-3f) << "stopped: holds with its path";
  EXPECT_TRUE(w.agent->hasPath());
  w.agent->Resume();
  w.world.RunFrames(2);
  // Two frames of 0.4 on from z = 3, along the path it kept while stopped.
  EXPECT_NEAR(w.position().z, 3.8f, 1e-3f);
  w.agent->ResetPath();
  w.world.RunFrames(2);
  EXPECT_NEAR(w.position().z, 3.8f, 1e-3f);
  EXPECT_EQ(w.agent->pathStatus(), NavMeshPathStatus::PathInvalid);
  // With no path the distance is 0, unlike the infinity of a pending one, so 0 alone does not
  // prove an arrival.
  EXPECT_EQ(w.agent->remainingDistance(), 0);
}

// Settings that are not numbers, or infinite, never put a non-finite value
// into the agent's position or velocity.
TEST(NavMeshAgentTest, SettingsThatAreNotFiniteMoveNothingOrArriveAtOnce) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    float speed, acceleration;
    float z;  // after three frames of 0.1 s
  } cases[] = {{"speed NaN: stays", nan, 1000, -5},
               {"acceleration NaN: at its speed", 4, nan, -3.8f},
               {"infinite: arrives at once", inf, inf, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AgentWorld w({8, 0, -5});
    w.agent->speed = c.speed;
    w.agent->acceleration = c.acceleration;
    ASSERT_TRUE(w.agent->SetDestination({8, 0, 5}));
    w.world.RunFrames(3);
    const Vector3 p = w.position(), v = w.agent->velocity();
    for (float x : {p.x, p.y, p.z, v.x, v.y, v.z}) EXPECT_TRUE(std::isfinite(x));
    EXPECT_NEAR(p.z, c.z, 1e-3f);
  }
}

TEST(NavMeshAgentTest, SetPathIsFollowedAtOnceAndRefusesInvalidPaths) {
  AgentWorld w({8, 0, -5});
  NavMeshPath p;
  EXPECT_FALSE(w.agent->CalculatePath({0, 0, 30}, p));
  // The refused path must not become the agent's path, not even an empty one.
  EXPECT_FALSE(w.agent->SetPath(p));
  EXPECT_FALSE(w.agent->hasPath());
  ASSERT_TRUE(w.agent->CalculatePath({8, 0, 5}, p));
  ASSERT_TRUE(w.agent->SetPath(p));
  EXPECT_FALSE(w.agent->pathPending());
  // The straight line from z = -5 to 5 is known before any frame has run, as the path came ready
  // made.
  EXPECT_NEAR(w.agent->remainingDistance(), 10, 1e-3f);
  w.world.RunFrames(1);
  EXPECT_NEAR(w.position().z, -4.6f, 1e-3f);
}

TEST(NavMeshAgentTest, AnAgentOffTheMeshTakesNoDestination) {
  AgentWorld w({0, 0, -30});
  EXPECT_FALSE(w.agent->isOnNavMesh());
  // The call fails at once and leaves nothing pending, since there is no mesh under the agent to
  // start from.
  EXPECT_FALSE(w.agent->SetDestination({0, 0, 5}));
  EXPECT_FALSE(w.agent->pathPending());
}

TEST(NavMeshAgentTest, AutoRepathFindsThePathAgainWhenTheMeshChanges) {
  for (bool repath : {true, false}) {
    SCOPED_TRACE(repath ? "auto repath" : "no repath");
    AgentWorld w({0, 0, -5});
    w.agent->autoRepath = repath;
    // Added after the walled mesh of AgentWorld, so this one answers and the wall is not there for
    // the first path.
    const int32_t open = NavMesh::Add(NavMeshData::FlatGround(0, 0, 40, 40));
    ASSERT_TRUE(w.agent->SetDestination({0, 0, 5}));
    w.world.RunFrames(1);
    EXPECT_EQ(w.agent->path().corners().size(), 2u) << "straight over the open ground";
    NavMesh::Remove(open);  // the walled mesh answers again
    w.world.RunFrames(1);
    // One frame is enough for the agent to notice the change. It then has a path with a bend in
    // it, or without autoRepath an invalid one; the old straight path through the wall is kept in
    // neither case.
    if (repath) {
      EXPECT_GT(w.agent->path().corners().size(), 2u);
      EXPECT_EQ(w.agent->pathStatus(), NavMeshPathStatus::PathComplete);
    } else {
      EXPECT_EQ(w.agent->pathStatus(), NavMeshPathStatus::PathInvalid);
    }
  }
}

TEST(NavMeshSurfaceTest, LoadsItsMeshWhileEnabledAndLogsAMalformedOne) {
  test::World world;
  Geometry g;
  g.Quad(-5, -5, 5, 5);
  BakedNavMesh baked;
  std::string error;
  ASSERT_TRUE(NavMeshData::Bake(g.in, {}, baked, error));
  auto go = GameObject::Create("NavMesh");
  // Nothing in this test calls RegisterNavTypes, so it counts on the types being registered by
  // now.
  auto field = TypeRegistry::Find(typeid(NavMeshSurface));
  ASSERT_NE(field, nullptr);
  EXPECT_NE(field->FindField("polygons"), nullptr);
  auto surface = go->AddComponent<NavMeshSurface>();
  // AddComponent enables the surface at once, before baked can be filled in, so this first load
  // fails and is logged under the object's name.
  EXPECT_FALSE(surface->loaded()) << "empty baked form";
  EXPECT_TRUE(world.log().Contains("navigation mesh of NavMesh"));
  surface->baked = baked;
  // Setting baked loads nothing by itself; it takes a disable and an enable to read it.
  surface->set_enabled(false);
  surface->set_enabled(true);
  ASSERT_TRUE(surface->loaded());
  EXPECT_NE(NavMesh::Active(), nullptr);
  surface->set_enabled(false);
  EXPECT_EQ(NavMesh::Active(), nullptr);
  // Loaded again so that the destroy has a mesh to take away. The frame after Destroy lets it take
  // effect before the check.
  surface->set_enabled(true);
  Destroy(go);
  world.RunFrames(1);
  EXPECT_EQ(NavMesh::Active(), nullptr);
}

}  // namespace
}  // namespace engine
