/*
 * Checks how a vehicle turns the forces of its steerings into a velocity, and when that velocity
 * moves the object. VehicleWorld builds an object with one vehicle, and its Push adds a steering
 * with a fixed force, so that expected velocities can be worked out by hand. Some tests run frames
 * and let the shared queue tick the vehicle; others call CalculateForces or set_Velocity directly
 * and need no clock.
 */
#include "ai/MobaVehicle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log/ClientLogger.h"
#include "engine/base/Exceptions.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/steer/Steering.h"
#include "engine/steer/TickedQueue.h"
#include "testsupport/ClientWorld.h"

namespace OmbrelClient::AI {
namespace {

using engine::Vector3;

// Gives the same force whatever the vehicle's state, so a result depends only on the settings of
// the vehicle and its steerings.
class PushSteering : public engine::steer::Steering {
 public:
  Vector3 force;
  Vector3 CalculateForce(const engine::steer::Vehicle&) override { return force; }
};

// A vehicle on an object of its own, 0.05 s frames: its 0.1 s ticks come every 2 frames.
struct VehicleWorld {
  test::ClientWorld world{0.05};
  engine::Ref<engine::GameObject> go = engine::GameObject::Create("Body");
  engine::Ref<MobaVehicle> v;
  VehicleWorld() {
    go->AddComponent<engine::SphereCollider>();
    v = go->AddComponent<MobaVehicle>();
    // With a mass of 1, a force between 4 and 10 is cut by the speed alone and one above 10 by
    // both limits, so the two cuts can be told apart.
    v->maxSpeed = 4;
    v->maxForce = 10;
  }
  engine::Ref<PushSteering> Push(Vector3 force, float weight = 1, bool post = false) {
    auto s = go->AddComponent<PushSteering>();
    s->force = force, s->weight = weight, s->isPostProcess = post;
    v->InitSteerings();
    return s;
  }
};

TEST(MobaVehicleTest, TicksEveryTenthOfASecondInTheSharedSteeringQueue) {
  VehicleWorld w;
  auto queue = engine::steer::TickedQueue::Get("Steering");
  EXPECT_EQ(w.v->SteeringQueue(), queue);
  EXPECT_EQ(queue->Count(), 1u);
  EXPECT_EQ(queue->maxProcessedPerUpdate, 20);
  EXPECT_FLOAT_EQ(queue->maxProcessingTimePerUpdate, 0.5f);
  w.Push({1, 0, 0});
  std::vector<int> ticks;
  // Seeded with the present tick time, so that only a tick made inside the loop is recorded.
  float last = w.v->CurrentTickTime;
  for (int i = 0; i < 8; ++i) {
    w.world.RunFrames(1);
    if (w.v->CurrentTickTime != last) ticks.push_back(engine::Time::frameCount()), last = w.v->CurrentTickTime;
  }
  // Eight frames of 0.05 s are 0.4 s, which holds four ticks of 0.1 s; the gaps below are counted
  // in frames, two to a tick.
  EXPECT_EQ(ticks.size(), 4u);
  for (size_t i = 1; i < ticks.size(); ++i) EXPECT_EQ(ticks[i] - ticks[i - 1], 2);
  EXPECT_NEAR(w.v->DeltaTime(), 0.1f, 1e-4);
  w.v->set_enabled(false);
  EXPECT_EQ(queue->Count(), 0u) << "a disabled vehicle leaves the queue";
  w.v->set_enabled(true);
  EXPECT_EQ(queue->Count(), 1u);
}

// The tick's velocity: the weighed forces of the enabled steerings over the
// mass, cut to the maximum force, then to the maximum speed; enabled
// post-processing forces that do not sum to zero replace it.
TEST(MobaVehicleTest, ForcesAreEnabledWeighedAndPostProcessed) {
  struct Push {
    Vector3 force;
    float weight;
    bool post, on;
  };
  struct Case {
    const char* what;
    std::vector<Push> steer;
    float mass;
    Vector3 raw, desired, velocity;
    float targetSpeed;
  };
  auto S = [](Vector3 f, float w = 1, bool post = false, bool on = true) { return Push{f, w, post, on}; };
  // raw is the weighed sum before the mass and the cuts, desired has the mass and the force cut
  // applied, and velocity the speed cut too. In the first case 2 * 1 and 0.5 * 1 give (2, 0, 0.5),
  // whose length, the target speed, is the root of 4.25. A force of 30 shows the stages: raw 30,
  // desired 10, velocity 4. Post-processing changes neither raw nor desired, only the velocity.
  const Case cases[] = {
      {"weighed and summed",
       {S({1, 0, 0}, 2), S({0, 0, 1}, 0.5f)},
       1,
       {2, 0, 0.5f},
       {2, 0, 0.5f},
       {2, 0, 0.5f},
       2.0615528f},
      {"a disabled steering counts nothing",
       {S({1, 0, 0}, 2), S({0, 0, 9}, 1, false, false)},
       1,
       {2, 0, 0},
       {2, 0, 0},
       {2, 0, 0},
       2},
      {"over the mass", {S({3, 0, 0})}, 2, {3, 0, 0}, {1.5f, 0, 0}, {1.5f, 0, 0}, 1.5f},
      {"cut to the maximum force, then speed", {S({30, 0, 0})}, 1, {30, 0, 0}, {10, 0, 0}, {4, 0, 0}, 4},
      {"all disabled", {S({1, 0, 0}, 1, false, false)}, 1, {}, {}, {}, 0},
      {"post-processing summing to zero",
       {S({2, 0, 0}), S({0, 0, 1}, 1, true), S({0, 0, -1}, 1, true)},
       1,
       {2, 0, 0},
       {2, 0, 0},
       {2, 0, 0},
       2},
      {"post-processing replaces, cut to the speed",
       {S({2, 0, 0}), S({0, 0, 6}, 1, true)},
       1,
       {2, 0, 0},
       {2, 0, 0},
       {0, 0, 4},
       4},
      {"a disabled post-processing",
       {S({2, 0, 0}), S({0, 0, 6}, 1, true, false)},
       1,
       {2, 0, 0},
       {2, 0, 0},
       {2, 0, 0},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    VehicleWorld w;
    w.v->mass = c.mass;
    w.v->targetSpeed = 99;  // shows that an all-zero force zeroes it
    for (const auto& s : c.steer) w.Push(s.force, s.weight, s.post)->set_enabled(s.on);
    // Run once more after the enabled flags are set, since Push calls it before that.
    w.v->InitSteerings();
    w.v->CalculateForces();
    EXPECT_EQ(w.v->lastRawForce, c.raw);
    EXPECT_EQ(w.v->desiredVelocity, c.desired);
    EXPECT_EQ(w.v->Velocity(), c.velocity);
    EXPECT_NEAR(w.v->targetSpeed, c.targetSpeed, 1e-5);
  }
}

TEST(MobaVehicleTest, NoForcesWhileItMayNotMoveOrHasNoForceOrSpeed) {
  struct Case {
    const char* what;
    bool canMove;
    float maxForce, maxSpeed;
  } cases[] = {{"stopped", false, 10, 4}, {"no force", true, 0, 4}, {"no speed", true, 10, 0}};
  // Each case switches off one condition and leaves the other two in order, so each must stop the
  // calculation by itself.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    VehicleWorld w;
    w.Push({1, 0, 0});
    w.v->canMove = c.canMove, w.v->maxForce = c.maxForce, w.v->maxSpeed = c.maxSpeed;
    w.v->CalculateForces();
    EXPECT_EQ(w.v->lastRawForce, Vector3());
    EXPECT_EQ(w.v->Velocity(), Vector3());
  }
  // The counterpart: with nothing switched off, the same push gives a velocity of (1, 0, 0), which
  // must outlast Stop.
  VehicleWorld w;
  w.Push({1, 0, 0});
  w.v->CalculateForces();
  w.v->Stop();
  EXPECT_FALSE(w.v->canMove);
  EXPECT_EQ(w.v->targetSpeed, 0) << "stopping zeroes the target speed only";
  EXPECT_EQ(w.v->Velocity(), Vector3(1, 0, 0));
}

// With update mode off (the default) a vehicle computes velocities but never
// moves or turns its object; with it on, it moves by the velocity over the
// allowed axes each frame and turns toward its motion.
TEST(MobaVehicleTest, OnlyUpdateModeMovesAndTurnsTheObject) {
  for (bool update : {false, true}) {
    SCOPED_TRACE(update ? "update mode on" : "update mode off");
    VehicleWorld w;
    ClientLogger::Level() = ClientLogger::LogLevel::Info;
    w.v->isUpdate = update;
    w.v->allowedMovementAxes = {1, 0, 1};
    w.v->turnTime = 0;
    w.Push({3, 2, 0});
    w.world.RunFrames(2);  // the first tick
    // (3, 2, 0) has a length of about 3.6, under the maximum speed of 4, so it arrives uncut.
    ASSERT_EQ(w.v->Velocity(), Vector3(3, 2, 0));
    // Measured from here, after the tick, so that the next frame moves at a known velocity: 3 *
    // 0.05 = 0.15 along x, and nothing along y, as that axis is shut.
    const Vector3 at = w.go->transform()->position();
    w.world.RunFrames(1);
    const Vector3 moved = w.go->transform()->position() - at;
    if (update) {
      EXPECT_NEAR(moved.x, 3 * 0.05f, 1e-5);
      EXPECT_EQ(moved.y, 0) << "no vertical movement";
      EXPECT_NEAR(w.go->transform()->forward().x, 1, 1e-4);
      EXPECT_GT(w.world.log().Count(" ApplySteeringForce : acceleration = ("), 0u);
    } else {
      EXPECT_EQ(moved, Vector3());
      EXPECT_EQ(w.go->transform()->forward(), Vector3(0, 0, 1));
    }
  }
}

TEST(MobaVehicleTest, VelocityIsCutToTheMaximumSpeedAndGivesTheOrientation) {
  VehicleWorld w;
  w.v->set_Velocity({0, 0, 10});
  EXPECT_EQ(w.v->Velocity(), Vector3(0, 0, 4));
  EXPECT_FLOAT_EQ(w.v->Speed(), 4);
  EXPECT_FLOAT_EQ(w.v->targetSpeed, 4);
  EXPECT_EQ(w.v->OrientationVelocity, Vector3(0, 0, 1));
  EXPECT_EQ(w.v->CalculatePositionDelta(0.5f), Vector3(0, 0, 2));
  // The length, the root of 10, is under 4, so no cut changes the components and the mask leaves
  // exactly (0, 0, 1).
  w.v->set_Velocity({0, 3, 1});
  w.v->SetAllowedMovementAreas(true, false, true);
  EXPECT_EQ(w.v->allowedMovementAxes, Vector3(1, 0, 1));
  EXPECT_EQ(w.v->GetSteeringForce(1), Vector3(0, 0, 1)) << "over the allowed axes";
  w.v->SetAllowedMovementAreas(false, true, false);
  EXPECT_EQ(w.v->allowedMovementAxes, Vector3(0, 1, 0));
  // Zero has no direction, so the orientation must come out as zero too.
  w.v->set_Velocity({});
  EXPECT_EQ(w.v->OrientationVelocity, Vector3());
  EXPECT_EQ(w.v->GetOrientation(0.1f), Vector3()) << "no turn without speed";
  w.v->SetTickLength(0.3f);
  EXPECT_FLOAT_EQ(w.v->TickedObject()->tickLength, 0.3f);
}

TEST(MobaVehicleTest, TheTickedBaseRefusesAVelocity) {
  test::ClientWorld world;
  auto go = engine::GameObject::Create("Plain");
  auto v = go->AddComponent<MobaTickedVehicle>();
  EXPECT_THROW(v->set_Velocity({1, 0, 0}), engine::InvalidOperationException);
  EXPECT_EQ(v->Velocity(), Vector3()) << "forward times a speed of 0";
}

}  // namespace
}  // namespace OmbrelClient::AI
