#include "engine/steer/Radar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "engine/steer/Steering.h"
#include "engine/steer/TickedQueue.h"
#include "engine/steer/Vehicle.h"
#include "engine/test/World.h"

namespace engine::steer {
namespace {

// A radar that journals the frames of its ticks.
class JournalRadar : public Radar {
 public:
  std::vector<int> ticks;
  void Awake() override { set_tickLength(0.2f); }
  void FilterDetected() override {
    ticks.push_back(Time::frameCount());
    Radar::FilterDetected();
  }
};

class PushSteering : public Steering {
 public:
  Vector3 force;
  Vector3 CalculateForce(const Vehicle&) override { return force; }
};

// 0.1 s frames: tick lengths fall on frame boundaries.
struct SteerWorld {
  test::World world{0.1};
  Ref<GameObject> Body(const std::string& name, Vector3 at, float colliderRadius = 0.5f) {
    auto go = GameObject::Create(name);
    go->transform()->set_position(at);
    go->AddComponent<SphereCollider>()->radius = colliderRadius;
    return go;
  }
  static std::vector<std::string> Names(const std::vector<Ref<DetectableObject>>& list) {
    std::vector<std::string> out;
    for (const auto& d : list) out.push_back(d->gameObject()->name());
    return out;
  }
};

TEST(SteerRadarTest, DetectablesAreFoundThroughTheirCollidersUntilDestroyed) {
  SteerWorld w;
  auto go = w.Body("rock", {});
  auto child = GameObject::Create("part");
  child->transform()->SetParent(go->transform());
  child->AddComponent<SphereCollider>();
  auto d = go->AddComponent<DetectableObject>();
  for (const auto& c : go->GetComponentsInChildren<Collider>(true))
    EXPECT_EQ(DetectableObject::ForCollider(c->GetInstanceID()), d);
  EXPECT_EQ(DetectableObject::RegisteredCount(), 2u);
  d->set_enabled(false);
  EXPECT_EQ(DetectableObject::RegisteredCount(), 2u) << "a disabled one is still found";
  Destroy(go);
  w.world.RunFrames(1);
  EXPECT_EQ(DetectableObject::RegisteredCount(), 0u);
}

// The table keeps each collider's detectable whatever the order of
// registration (newest colliders first, so that entries go in between), after
// a collider moves to another detectable, and after one detectable goes.
TEST(SteerRadarTest, TheColliderTableAnswersForEveryColliderAfterEachChange) {
  SteerWorld w;
  std::vector<Ref<GameObject>> bodies;
  std::vector<Ref<Collider>> colliders;
  for (int i = 0; i < 6; ++i) {
    bodies.push_back(w.Body("body" + std::to_string(i), {static_cast<float>(i) * 3, 0, 0}));
    colliders.push_back(bodies.back()->GetComponent<Collider>());
  }
  auto bare = w.Body("bare", {30, 0, 0})->GetComponent<Collider>();
  std::vector<Ref<DetectableObject>> owners(6);
  for (size_t i = owners.size(); i-- > 0;) owners[i] = bodies[i]->AddComponent<DetectableObject>();
  auto check = [&](const char* what, const std::vector<Ref<DetectableObject>>& want) {
    SCOPED_TRACE(what);
    for (size_t i = 0; i < colliders.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(DetectableObject::ForCollider(colliders[i]->GetInstanceID()).raw(), want[i].raw());
    }
    EXPECT_FALSE(DetectableObject::ForCollider(bare->GetInstanceID())) << "a collider never registered";
    EXPECT_FALSE(DetectableObject::ForCollider(0));
    EXPECT_FALSE(DetectableObject::ForCollider(colliders.back()->GetInstanceID() + 1000));
  };
  check("registered newest first", owners);
  EXPECT_EQ(DetectableObject::RegisteredCount(), 6u);
  owners[1]->RegisterCollider(colliders[4]);
  auto moved = owners;
  moved[4] = owners[1];
  check("a collider moved to another detectable", moved);
  EXPECT_EQ(DetectableObject::RegisteredCount(), 6u) << "moved, not added";
  Destroy(bodies[4]);
  w.world.RunFrames(1);
  check("its first detectable destroyed: the collider stays with the second", moved);
  Destroy(bodies[2]);
  w.world.RunFrames(1);
  moved[2] = Ref<DetectableObject>();
  check("a detectable destroyed", moved);
  EXPECT_EQ(DetectableObject::RegisteredCount(), 5u);
  Destroy(bodies[1]);
  w.world.RunFrames(1);
  moved[1] = moved[4] = Ref<DetectableObject>();
  check("the detectable holding two colliders destroyed", moved);
  EXPECT_EQ(DetectableObject::RegisteredCount(), 3u);
}

// Enough colliders that the table grows several times, with moves and with
// destroyed detectables scattered through it (each leaves holes that later
// lookups run across): after every step each collider answers what a plain
// model of the registrations says.
TEST(SteerRadarTest, ALargeColliderTableFollowsEveryRegistrationMoveAndDestruction) {
  SteerWorld w;
  constexpr int kOwners = 40, kPerOwner = 5;
  std::vector<Ref<GameObject>> bodies;
  std::vector<Ref<DetectableObject>> owners;
  std::vector<Ref<Collider>> colliders;
  std::vector<int32_t> ids;  // the colliders' instance ids (asked also after a collider is destroyed)
  std::vector<int> model;    // per collider: the index of its owner, or -1
  for (int o = 0; o < kOwners; ++o) {
    auto go = w.Body("owner" + std::to_string(o), {static_cast<float>(o) * 2, 0, 0});
    for (int k = 1; k < kPerOwner; ++k) {
      auto part = GameObject::Create("part");
      part->transform()->SetParent(go->transform());
      part->AddComponent<SphereCollider>();
    }
    bodies.push_back(go);
    owners.push_back(go->AddComponent<DetectableObject>());
    for (const auto& c : go->GetComponentsInChildren<Collider>(true)) {
      colliders.push_back(c);
      ids.push_back(c->GetInstanceID());
      model.push_back(o);
    }
  }
  auto check = [&](const std::string& what) {
    SCOPED_TRACE(what);
    size_t registered = 0;
    for (size_t i = 0; i < colliders.size(); ++i) {
      SCOPED_TRACE(i);
      const auto want = model[i] < 0 ? nullptr : owners[static_cast<size_t>(model[i])].raw();
      EXPECT_EQ(DetectableObject::ForCollider(ids[i]).raw(), want);
      if (model[i] >= 0) ++registered;
    }
    EXPECT_EQ(DetectableObject::RegisteredCount(), registered);
  };
  check("all registered");
  ASSERT_EQ(colliders.size(), static_cast<size_t>(kOwners * kPerOwner));
  // Every third collider moves to the owner after its own.
  for (size_t i = 0; i < colliders.size(); i += 3) {
    const int to = (model[i] + 1) % kOwners;
    owners[static_cast<size_t>(to)]->RegisterCollider(colliders[i]);
    model[i] = to;
  }
  check("moved");
  // Owners go in a scattered order; the id of a collider that moved stays
  // with its second owner, even once the collider went with its object.
  for (int step = 0, o = 7; step < kOwners / 2; ++step, o = (o + 13) % kOwners) {
    Destroy(bodies[static_cast<size_t>(o)]);
    w.world.RunFrames(1);
    for (int& owner : model)
      if (owner == o) owner = -1;
    check("owner " + std::to_string(o) + " destroyed");
  }
  // A detectable made after all that is found at once.
  auto late = w.Body("late", {100, 0, 0});
  auto lateOwner = late->AddComponent<DetectableObject>();
  EXPECT_EQ(DetectableObject::ForCollider(late->GetComponent<Collider>()->GetInstanceID()), lateOwner);
}

// One tick per tick length; found objects split into vehicles and obstacles in
// the engine's collider order; the radar's own vehicle, disabled vehicles and
// bare colliders are left out.
TEST(SteerRadarTest, EachTickSortsWhatTheOverlapFound) {
  SteerWorld w;
  auto self = w.Body("self", {});
  self->AddComponent<Vehicle>();
  auto radar = self->AddComponent<JournalRadar>();
  radar->detectionRadius = 5;
  w.Body("far", {9, 0, 0})->AddComponent<Vehicle>();
  w.Body("wall", {0, 0, 3})->AddComponent<DetectableObject>();
  w.Body("b", {-2, 0, 0})->AddComponent<Vehicle>();
  w.Body("bare", {1, 0, 1});
  auto sleeping = w.Body("sleeping", {2, 0, 0})->AddComponent<Vehicle>();
  sleeping->set_enabled(false);
  w.Body("a", {4, 0, 0})->AddComponent<Vehicle>();
  w.world.RunFrames(5);
  EXPECT_EQ(radar->ticks, (std::vector<int>{2, 4}));
  EXPECT_EQ(SteerWorld::Names(radar->detected), (std::vector<std::string>{"wall", "b", "sleeping", "a"}));
  std::vector<std::string> vehicles;
  for (const auto& v : radar->vehicles) vehicles.push_back(v->gameObject()->name());
  EXPECT_EQ(vehicles, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(SteerWorld::Names(radar->obstacles), (std::vector<std::string>{"wall"}));
  radar->detectDisabledVehicles = true;
  radar->detectionRadius = 10;  // takes effect at the next overlap
  radar->Tick();
  vehicles.clear();
  for (const auto& v : radar->vehicles) vehicles.push_back(v->gameObject()->name());
  EXPECT_EQ(vehicles, (std::vector<std::string>{"far", "b", "sleeping", "a"}));
  radar->set_enabled(false);
  w.world.RunFrames(4);
  EXPECT_EQ(radar->ticks.size(), 3u) << "a disabled radar does not tick";
}

// The radar's own vehicle is the first live vehicle of its object at each
// tick: once it is destroyed, a vehicle added later takes its place and is
// never detected either.
TEST(SteerRadarTest, TheOwnVehicleIsLeftOutAlsoAfterItIsReplaced) {
  SteerWorld w;
  auto self = w.Body("self", {});
  auto first = self->AddComponent<Vehicle>();
  auto radar = self->AddComponent<JournalRadar>();
  w.Body("other", {1, 0, 0})->AddComponent<Vehicle>();
  w.world.RunFrames(2);
  EXPECT_EQ(radar->vehicle(), first);
  EXPECT_EQ(SteerWorld::Names(radar->detected), (std::vector<std::string>{"other"}));
  Destroy(first);
  w.world.RunFrames(1);
  auto second = self->AddComponent<Vehicle>();
  EXPECT_EQ(radar->vehicle(), second);
  radar->Tick();
  EXPECT_EQ(SteerWorld::Names(radar->detected), (std::vector<std::string>{"other"}));
  auto third = self->AddComponent<Vehicle>();
  EXPECT_EQ(radar->vehicle(), second) << "the first live vehicle stays the radar's own";
  radar->Tick();
  EXPECT_EQ(SteerWorld::Names(radar->detected), (std::vector<std::string>{"self", "other"}));
}

TEST(SteerRadarTest, AVehicleSumsTheWeighedForcesOfItsEnabledSteerings) {
  SteerWorld w;
  auto go = w.Body("v", {});
  auto v = go->AddComponent<Vehicle>();
  auto a = go->AddComponent<PushSteering>();
  auto b = go->AddComponent<PushSteering>();
  auto post = go->AddComponent<PushSteering>();
  a->force = {1, 0, 0}, a->weight = 2;
  b->force = {0, 0, 3}, b->weight = 0.5f;
  post->force = {0, 1, 0}, post->isPostProcess = true;
  v->InitSteerings();
  ASSERT_EQ(v->steerings.size(), 2u);
  ASSERT_EQ(v->postProcessSteerings.size(), 1u);
  EXPECT_EQ(v->SumSteeringForces(), Vector3(2, 0, 1.5f));
  b->set_enabled(false);
  EXPECT_EQ(v->SumSteeringForces(), Vector3(2, 0, 0));
  EXPECT_EQ(v->SumPostProcessForces(), Vector3(0, 1, 0));
  EXPECT_THROW(v->set_Velocity({1, 0, 0}), InvalidOperationException);
}

}  // namespace
}  // namespace engine::steer
