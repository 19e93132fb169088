/*
 * Runs the navigation agent through whole units on a real navigation mesh, checking paths, states,
 * markers and slots along with the messages listeners receive. NavWorld sets up either a small
 * baked ground with a wall or the sample battle's scene, and Spawn puts initialised heroes into
 * it. A Journal records move messages by the frame of their delivery, one frame after the call
 * that sent them, so tests run a frame before reading it. Tests then issue commands and step
 * frames, or inspect the agent directly between frames where positions must not change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/Destination.h"
#include "ai/MoveController.h"
#include "ai/NavgationMeshAgent.h"
#include "battle/GameManager.h"
#include "battle/MapPoints.h"
#include "config_data/AttrType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/bus/MobaMessageManager.h"
#include "core/tasks/TaskManager.h"
#include "engine/data/ObjectFile.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "skills/HeroAttackController.h"
#include "testsupport/ClientWorld.h"
#include "testsupport/SampleBattle.h"
#include "units/DataManager.h"
#include "units/EntityFacadeForUnitComponentManager.h"
#include "units/Hero.h"

namespace OmbrelClient::AI {
namespace {

using Character::AttrType;
using Message::EntityMessageType;
using Unit = engine::Ref<Character::Entity>;
using engine::Vector3;

// A 30 x 30 ground with a wall across the middle from x = -6 to 6 (z -0.5 to 0.5).
std::shared_ptr<engine::NavMeshData> Walled() {
  engine::NavMeshBuildInput in;
  // Adds a flat rectangle as two triangles with one area entry per triangle. The base index is
  // taken before the vertices are appended, so a later shape's triangles point at its own corners.
  auto quad = [&](float x0, float z0, float x1, float z1) {
    const int32_t b = static_cast<int32_t>(in.vertices.size());
    in.vertices.insert(in.vertices.end(), {{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}});
    in.triangles.insert(in.triangles.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    in.areas.insert(in.areas.end(), {0, 0});
  };
  quad(-15, -15, 15, 15);
  const int32_t b = static_cast<int32_t>(in.vertices.size());
  // The bits of i choose the corner: bit 0 picks x, bit 1 height, bit 2 z. For example i = 5 sets
  // bits 0 and 2 and gives (6, 0, 0.5).
  for (int i = 0; i < 8; ++i) in.vertices.push_back({i & 1 ? 6.f : -6.f, i & 2 ? 2.f : 0.f, i & 4 ? 0.5f : -0.5f});
  const int32_t faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (auto& f : faces) {
    in.triangles.insert(in.triangles.end(), {b + f[0], b + f[1], b + f[2], b + f[0], b + f[2], b + f[3]});
    // Both triangles of each face are marked not walkable, the top included, so no path can lead
    // over the wall.
    in.areas.insert(in.areas.end(), {engine::NavMeshData::kNotWalkable, engine::NavMeshData::kNotWalkable});
  }
  engine::BakedNavMesh baked;
  std::string error;
  EXPECT_TRUE(engine::NavMeshData::Bake(in, {}, baked, error)) << error;
  return engine::NavMeshData::FromBaked(baked);
}

// Journal of the move messages: "start@frame", "end@frame".
struct Journal {
  std::vector<std::string> lines;
  int32_t unit = 0;
  // The bus gets this same func object on adding and on removing, and it captures this. The
  // journal must therefore unregister before it dies, and tests declare it after the world so that
  // it goes first.
  Message::MobaMessageFunc func{[this](const std::shared_ptr<Message::MobaMessage>& m) {
    // With unit left at 0 the messages of every unit are recorded.
    if (unit && m->UnitID() != unit) return;
    const char* what = m->ID() == static_cast<int32_t>(EntityMessageType::Entity_Move_Start) ? "start" : "end";
    lines.push_back(std::string(what) + "@" + std::to_string(engine::Time::frameCount()));
  }};
  Journal() {
    Message::EntityMessageManager::AddListener(EntityMessageType::Entity_Move_Start, func);
    Message::EntityMessageManager::AddListener(EntityMessageType::Entity_Move_End, func);
  }
  ~Journal() {
    Message::EntityMessageManager::RemoveListener(EntityMessageType::Entity_Move_Start, func);
    Message::EntityMessageManager::RemoveListener(EntityMessageType::Entity_Move_End, func);
  }
};

struct NavWorld {
  test::ClientWorld world;
  int32_t nextId = 40;
  // Declared after world, which it was built on, so it is destroyed before it.
  std::unique_ptr<test::SampleBattle> sample;
  // Walled: on the walled ground; else the sample battle's scene.
  explicit NavWorld(bool walled = true) {
    if (walled) {
      // The walled world has no battle to bring the task and message managers, so they are created
      // by hand; without the message manager a journal would have nothing to deliver to it.
      engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
      engine::GameObject::Create("GlobalObject")->AddComponent<Message::MobaMessageManager>();
      engine::NavMesh::Add(Walled());
    } else {
      sample = std::make_unique<test::SampleBattle>(world);
      EXPECT_TRUE(sample->ok()) << world.log().Dump();
      EXPECT_TRUE(sample->ok() && sample->LoadScene());
    }
    Battle::GameManager::SetGameState(Battle::GameState::Game_Playing);
  }
  ~NavWorld() { Battle::GameManager::SetGameState(Battle::GameState::Game_None); }
  engine::Ref<Character::Hero> Spawn(Vector3 at, float speed = 3) {
    auto tpl = engine::ObjectFile::LoadTemplate(engine::test::World::SourceDir() +
                                                "/sample/templates/SampleHero.prefab.json");
    auto go = engine::Instantiate(tpl);
    go->transform()->set_position(at);
    auto unit = go->GetComponent<Character::Hero>();
    // Ids start at 41 and are set before UnitInit, because the marker made during initialisation
    // has the id in its name.
    unit->unique_id = ++nextId;
    if (!unit->atkController)
      unit->atkController = unit->FacadeUnitComponentManager()->AddUnitComponent<Skills::HeroAttackController>();
    unit->UnitInit();
    // Set after UnitInit, yet it still counts: the agent reads the move speed again at each
    // search.
    unit->data->SetProperty(Character::DataPoolType::CurrentData, static_cast<int32_t>(AttrType::MoveSpeed), speed);
    return unit;
  }
  bool Until(const std::function<bool()>& done, int frames = 400) { return world.RunUntil(done, frames); }
};

// The straight line from z = -5 to z = 5 at x = 0 hits the wall, so the unit has to go round one
// end, and it must send one start and one end.
TEST(NavgationAgentTest, AUnitWalksAroundTheWallAndArrivesAtItsStoppingDistanceOnce) {
  NavWorld w;
  Journal j;
  auto unit = w.Spawn({0, 0, -5}, 4);
  j.unit = unit->unique_id;
  auto agent = unit->GetNavgationAgent();
  const int32_t called = engine::Time::frameCount();
  unit->MoveToPoint(Vector3{0, 0, 5}, 1);
  ASSERT_TRUE(unit->isMoving());
  // Sent inside the call; the numbered bus delivers in its next pass.
  w.world.RunFrames(1);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"start@" + std::to_string(called + 1)}));
  auto engineAgent = agent->engineAgent();
  ASSERT_TRUE(engineAgent);
  EXPECT_FLOAT_EQ(engineAgent->stoppingDistance, 1);
  EXPECT_FLOAT_EQ(engineAgent->speed, 4);
  // A straight path has just its two end corners; a third means a bend.
  EXPECT_GT(engineAgent->path().corners().size(), 2u) << "the path bends";
  float maxX = 0;
  int32_t arrived = -1;
  // Capped at 300 frames. If the unit never stops, arrived stays -1 and the assertion after the
  // loop fails instead of hanging.
  while (arrived < 0 && engine::Time::frameCount() - called < 300) {
    w.world.RunFrames(1);
    const Vector3 p = unit->transform()->position();
    maxX = std::max(maxX, std::fabs(p.x));
    ASSERT_FALSE(std::fabs(p.z) < 0.5f && std::fabs(p.x) < 6) << "through the wall at " << p.x << "," << p.z;
    if (!unit->isMoving()) arrived = engine::Time::frameCount();
  }
  ASSERT_GT(arrived, 0);
  // The wall ends at x = 6 on either side, so a walk round it must reach at least that far.
  EXPECT_GE(maxX, 6.0f);
  EXPECT_NEAR(engineAgent->remainingDistance(), 1, 1e-3f) << "stopped as the remaining distance reached 1";
  EXPECT_NEAR(Vector3::Distance(unit->transform()->position(), {0, 0, 5}), 1, 1e-2f);
  // Ten more frames give a repeated end message the chance to show up in the journal.
  w.world.RunFrames(10);
  EXPECT_EQ(j.lines,
            (std::vector<std::string>{"start@" + std::to_string(called + 1), "end@" + std::to_string(arrived + 1)}));
  EXPECT_EQ(agent->state(), NavgationAgent::NavgationState::StopPath);
}

// Covers three outcomes for a goal beyond the mesh: a nearby walkable point replaces it, a refusal
// in mid-move leaves the running path alone, and a refusal at rest leaves the unit idle.
TEST(NavgationAgentTest, APointOffTheMeshIsSampledWithinFiveOrChangesNothing) {
  NavWorld w;
  Journal j;
  auto unit = w.Spawn({8, 0, -5}, 6);
  j.unit = unit->unique_id;
  auto agent = unit->GetNavgationAgent();
  unit->MoveToPoint(Vector3{8, 0, 17}, 0.1f);  // 2.6 beyond the mesh's edge at 14.4
  ASSERT_TRUE(unit->isMoving());
  // Taken as a copy, so it can be compared with the path after the refused search below.
  const auto corners = agent->engineAgent()->path().corners();
  EXPECT_NEAR(corners.back().z, 14.6f, 0.25f) << "toward the nearest walkable point";
  EXPECT_EQ(agent->TargetPosition(), (Vector3{8, 0, 17})) << "the marker stays on the asked point";
  w.world.RunFrames(1);
  EXPECT_EQ(j.lines.size(), 1u);

  unit->MoveToPoint(Vector3{8, 0, 21}, 0.1f);  // 6.6 beyond: no walkable point within 5
  EXPECT_TRUE(unit->isMoving()) << "the state is kept";
  EXPECT_EQ(agent->engineAgent()->path().corners().back(), corners.back()) << "the earlier path stays in force";
  w.world.RunFrames(1);
  EXPECT_EQ(j.lines.size(), 1u);
  // The unit still finishes the first walk, which shows that the refusal did not disturb the
  // engine agent.
  ASSERT_TRUE(w.Until([&] { return !unit->isMoving(); }));
  EXPECT_NEAR(unit->transform()->position().z, 14.5f, 0.3f);

  auto still = w.Spawn({-8, 0, -5});
  still->MoveToPoint(Vector3{-8, 0, 21}, 0.1f);
  EXPECT_FALSE(still->isMoving()) << "refused: no state change, no message";
  // None rather than Prepared, since OnInit sets the state back directly after the path is set up.
  EXPECT_EQ(still->GetNavgationAgent()->state(), NavgationAgent::NavgationState::None);
  EXPECT_FALSE(still->IsPointWalkable({-8, 0, 21}));
  EXPECT_FALSE(still->IsPointWalkable({0, 0, 0})) << "inside the wall";
  EXPECT_TRUE(still->IsPointWalkable({0, 0, 5}));
}

// Separates searches with no effect from those which replace the path without a state change, and
// checks that repeated stops stay silent.
TEST(NavgationAgentTest, SearchesThatChangeNothingOrOnlyThePath) {
  NavWorld w;
  Journal j;
  auto unit = w.Spawn({8, 0, -5});
  auto a = w.Spawn({8, 0, 8}, 0), b = w.Spawn({10, 0, 8}, 0);
  j.unit = unit->unique_id;
  // The offsets are 0.1 in x and 0.1 in z, so the flat distance is about 0.14, under the 0.2
  // limit. The height of 3 is ignored; counted, it would have started a move.
  unit->MoveToPoint(Vector3{8.1f, 3, -5.1f}, 0);  // 0.14 away over the ground
  EXPECT_FALSE(unit->isMoving());
  w.world.RunFrames(1);
  EXPECT_TRUE(j.lines.empty());
  unit->MoveToTarget(a, 1);
  const auto first = unit->GetNavgationAgent()->engineAgent()->path().corners().back();
  // The state is already SearchPath, so only the path changes and no second start is sent.
  unit->MoveToTarget(b, 1);
  const auto second = unit->GetNavgationAgent()->engineAgent()->path().corners().back();
  w.world.RunFrames(1);
  EXPECT_EQ(j.lines.size(), 1u) << "one start for two searches";
  EXPECT_NE(first, second) << "both applied their paths";

  auto fresh = w.Spawn({-8, 0, -5});
  Journal k;
  k.unit = fresh->unique_id;
  auto agent = fresh->GetNavgationAgent();
  agent->OnStop();
  // The second stop finds the state already at StopPath and sends nothing.
  agent->OnStop();
  w.world.RunFrames(1);
  EXPECT_EQ(k.lines.size(), 1u) << "a never-moved agent ends once";
}

// No frame is run here, so the remaining distance holds still while the stopping distance is moved
// around it.
TEST(NavgationAgentTest, ReachedNeedsAKnownPathWithinTheStoppingDistance) {
  NavWorld w;
  auto unit = w.Spawn({8, 0, -5});
  auto agent = unit->GetNavgationAgent();
  EXPECT_FALSE(agent->CheckReached()) << "not moving";
  unit->MoveToPoint(Vector3{8, 0, -2}, 3);
  ASSERT_TRUE(unit->isMoving());
  const float remaining = agent->engineAgent()->remainingDistance();
  EXPECT_NEAR(remaining, 3, 0.01f);
  EXPECT_FALSE(agent->CheckReached());
  // Set to the exact float, so this tests the tie, which counts as reached.
  agent->engineAgent()->stoppingDistance = remaining;
  EXPECT_TRUE(agent->CheckReached()) << "remaining equal to the stopping distance";
  // The next float below the remaining distance is the smallest possible step to the failing side.
  agent->engineAgent()->stoppingDistance = std::nextafter(remaining, 0.0f);
  EXPECT_FALSE(agent->CheckReached());
  // A new destination stays pending until the engine agent has found its path. With the stopping
  // distance at 100, pending is the one thing left that can refuse.
  agent->engineAgent()->SetDestination({8, 0, -2});
  agent->engineAgent()->stoppingDistance = 100;
  EXPECT_FALSE(agent->CheckReached()) << "a pending path never counts";
}

// Follows one unit, then another, then a point, and checks after each step which unit's slots are
// taken and where the marker hangs.
TEST(NavgationAgentTest, MarkersFollowTargetsAndSlotsAreFreedOnTurningAway) {
  NavWorld w;
  auto unit = w.Spawn({8, 0, -8});
  auto a = w.Spawn({8, 0, -4}, 0), b = w.Spawn({11, 0, -5}, 0);
  auto agent = unit->GetNavgationAgent();
  // Counts the points around a unit taken by the walker, over rings 1 to 59, skipping rings that
  // do not exist. A correct agent holds one at most.
  auto held = [&](const Unit& around) {
    int n = 0;
    for (int ring = 1; ring < 60; ++ring)
      if (auto* r = around->moveController()->mDestination->Ring(ring))
        for (auto& p : *r) n += p.isTakeup && p.takeupUID == unit->unique_id;
    return n;
  };
  unit->MoveToTarget(a, 1);
  EXPECT_EQ(agent->navKind(), DistanceToTargetType::NearByTarget);
  EXPECT_EQ(held(a), 1);
  EXPECT_EQ(agent->NavTarget()->parent().raw(), a->transform()) << "the marker goes with the unit";
  unit->MoveToTarget(b, 1);
  EXPECT_EQ(held(a), 0) << "following another frees the slot";
  EXPECT_EQ(held(b), 1);
  unit->MoveToPoint(Vector3{-8, 0, -8}, 1);
  EXPECT_EQ(held(b), 0);
  EXPECT_FALSE(agent->NavTarget()->parent()) << "back under the marker node (none without a battle)";

  b->set_isLive(false);
  // Zero at this stage, because the move to a point just before cleared it. Following the dead
  // unit must leave it so, with the marker right on that unit.
  const Vector3 offset = agent->NavTargetOffset();
  unit->MoveToTarget(b, 1);
  EXPECT_EQ(held(b), 0) << "no slot around a dead unit";
  EXPECT_EQ(agent->TargetPosition(), b->transform()->position());
  EXPECT_EQ(agent->NavTargetOffset(), offset);
}

// Checks both ways a marker goes, by clearing the whole table and by its unit's exit, and that an
// agent recovers from the first.
TEST(NavgationAgentTest, ClearingTheMarkerTableRemovesTheMarkersFromTheScene) {
  NavWorld w;
  auto u1 = w.Spawn({8, 0, -8}), u2 = w.Spawn({-8, 0, -8});
  auto markers = [] {
    int n = 0;
    // Without a battle markers have no parent, so they are found among the scene's root objects by
    // the ending of their names.
    for (auto& go : engine::SceneManager::GetActiveScene().GetRootGameObjects())
      n += go->name().ends_with("_target");
    return n;
  };
  // Both units have a marker before any move, since initialisation already creates it.
  EXPECT_EQ(NavgationAgent::targetList().size(), 2u);
  EXPECT_EQ(markers(), 2);
  NavgationAgent::ClearAllNavTargets();
  w.world.RunFrames(1);
  EXPECT_TRUE(NavgationAgent::targetList().empty());
  EXPECT_EQ(markers(), 0) << "no marker outlives the battle";
  // Marker() sees that the old object has gone and creates a new one, listed again under the same
  // name.
  u1->MoveToPoint(Vector3{8, 0, -4}, 0.1f);
  EXPECT_TRUE(u1->isMoving()) << "a new marker is made when next asked";
  EXPECT_EQ(markers(), 1);
  u1->UnitDestroy();
  w.world.RunFrames(1);
  EXPECT_EQ(markers(), 0) << "the exit destroys its marker";
  EXPECT_TRUE(NavgationAgent::targetList().empty());
}

// Checks the mesh that comes with the sample scene, first through bare path queries and then with
// a unit walking one of those routes.
TEST(NavgationAgentTest, TheSampleBattleSceneBendsPathsBetweenTheSides) {
  NavWorld w(false);
  auto mesh = engine::NavMesh::Active();
  ASSERT_TRUE(mesh);
  EXPECT_GT(mesh->polygonCount(), 1) << "the scene's mesh, not the open ground";
  struct Case {
    Vector3 from, to;
  } cases[] = {{{0, 0, -20}, {0, 0, 20}}, {{-3, 0, -20}, {3, 0, 20}}, {{6, 0, -20}, {-6, 0, 20}}};
  // All three straight lines cross the origin, where the wall stands, so none of the paths may be
  // direct. For the second case the direct distance is about 40.4, and the path must exceed it by
  // more than 0.1.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.x << " to " << c.to.x << "," << c.to.z);
    engine::NavMeshPath path;
    ASSERT_TRUE(engine::NavMesh::CalculatePath(c.from, c.to, engine::NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), engine::NavMeshPathStatus::PathComplete);
    EXPECT_GT(path.corners().size(), 2u) << "around the wall";
    EXPECT_GT(path.Length(), Vector3::Distance(c.from, c.to) + 0.1f);
    float maxX = 0;
    for (const auto& p : path.corners()) maxX = std::max(maxX, std::fabs(p.x));
    EXPECT_GE(maxX, 6.0f) << "past an end of the wall";
  }
  auto unit = w.Spawn({0, 0, -20}, 6);
  unit->MoveToPoint(Vector3{0, 0, 20}, 0.5f);
  ASSERT_TRUE(unit->isMoving());
  float maxX = 0;
  ASSERT_TRUE(w.Until([&] {
    // The condition also records how far sideways the walk has gone, as the final position alone
    // would not show the detour.
    maxX = std::max(maxX, std::fabs(unit->transform()->position().x));
    return !unit->isMoving();
  }));
  EXPECT_GE(maxX, 6.0f);
  EXPECT_NEAR(Vector3::Distance(unit->transform()->position(), {0, 0, 20}), 0.5f, 0.05f);
}

}  // namespace
}  // namespace OmbrelClient::AI
