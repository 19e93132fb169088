/*
 * Runs a small simulated battle and checks what a unit's radar finds and when, what its vehicle
 * sets up, and which vehicles count as neighbours. A test makes units through the battle fixture,
 * then either runs whole frames, where timing matters, or calls the radar's Tick directly, where
 * only the filter's result matters. Results are read back from the radar's lists, from the vehicle
 * that passes them on, or from the unit's sensory memory. One test stands apart and checks the
 * helper that gives an obstacle its detectable.
 */
#include "ai/MobaRadar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ai/DetectableObjectCreator.h"
#include "ai/MobaVehicle.h"
#include "ai/SensesBattle_test.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TagManager.h"
#include "engine/steer/DetectableObject.h"
#include "engine/steer/Vehicle.h"

namespace OmbrelClient::AI::senses_tests {
namespace {

// Shared ground for the tests: the battle world comes from SensesBattle, and the helpers reach the
// two steering components through the unit that holds them.
class MobaRadarTest : public SensesBattle {
 protected:
  // Keeps the list's order, so comparing two id lists checks membership and order at once.
  static std::vector<int32_t> Ids(const std::vector<Unit>& units) {
    std::vector<int32_t> ids;
    for (const auto& u : units) ids.push_back(u->unique_id);
    return ids;
  }
  static engine::Ref<MobaRadar> RadarOf(const Unit& u) { return engine::Ref<MobaRadar>(u->mRadar); }
  static engine::Ref<MobaVehicle> VehicleOf(const Unit& u) { return engine::Ref<MobaVehicle>(u->mVehicle); }
};

// The vehicle binds the radar to the unit with its warning range and a 0.2 s
// tick; the radar looks on the layer "Vehicle" only.
TEST_F(MobaRadarTest, TheVehicleBindsTheRadarToTheUnit) {
  // No test calls Attach or InitVechile itself: the unit must come out of Hero with radar and
  // vehicle already bound.
  auto unit = Hero(0, {});
  auto radar = RadarOf(unit);
  auto vehicle = VehicleOf(unit);
  ASSERT_TRUE(radar);
  ASSERT_TRUE(vehicle);
  EXPECT_EQ(radar->mUnit, unit);
  EXPECT_EQ(vehicle->mUnit(), unit);
  EXPECT_EQ(vehicle->mRadar, radar);
  EXPECT_FLOAT_EQ(radar->tickLength(), 0.2f);
  EXPECT_FLOAT_EQ(radar->detectionRadius, static_cast<float>(unit->warning_range()));
  EXPECT_EQ(radar->layersChecked, engine::LayerMask::GetMask({"Vehicle"}));
  // The collider has to sit on the layer the radar overlaps, or no other unit's radar could find
  // this vehicle.
  ASSERT_TRUE(vehicle->mCollider);
  EXPECT_EQ(vehicle->mCollider->gameObject()->layer(), engine::LayerMask::NameToLayer("Vehicle"));
  EXPECT_FLOAT_EQ(vehicle->mCollider->radius, 0.5f);
  EXPECT_FLOAT_EQ(vehicle->radius, 1);
  EXPECT_FLOAT_EQ(vehicle->turnTime, 0.3f);
  EXPECT_EQ(vehicle->allowedMovementAxes, Vector3(1, 0, 1));
  EXPECT_FLOAT_EQ(vehicle->maxSpeed, unit->move_speed());
  EXPECT_FLOAT_EQ(vehicle->maxForce, 10);
}

// A unit is sensed on the radar's ticks only, every 0.2 s (6 frames of 1/30 s).
TEST_F(MobaRadarTest, UnitsAreSensedOnEveryRadarTick) {
  auto unit = Hero(0, {});
  auto radar = RadarOf(unit);
  // The range is set by hand after the unit was made, so the distances below don't depend on the
  // unit's own warning range. With 8, the foe at 5 is inside and the unit at 20 is outside.
  radar->detectionRadius = 8;
  auto foe = Monster(1, {5, 0, 0});
  auto beyond = Monster(1, {20, 0, 0});
  std::vector<int> refilled;
  for (int i = 0; i < 24; ++i) {
    // Emptying the targets before each frame makes a non-empty list proof that a tick ran in that
    // very frame. Without it the list would stay filled between ticks and every frame would look
    // like a refill.
    radar->Clear();
    world.RunFrames(1);
    if (!radar->GetTargets().empty()) refilled.push_back(engine::Time::frameCount());
  }
  // 24 frames at 6 frames a tick give 4 refills, wherever in the cycle the loop starts.
  ASSERT_EQ(refilled.size(), 4u);
  for (size_t i = 1; i < refilled.size(); ++i) EXPECT_EQ(refilled[i] - refilled[i - 1], 6);
  EXPECT_EQ(Ids(radar->GetTargets()), (std::vector<int32_t>{foe->unique_id}));
  // Compares addresses, not contents: the vehicle passes on a reference to the radar's list, so a
  // caller that keeps it sees the contents change with the next tick.
  EXPECT_EQ(&VehicleOf(unit)->GetNeighbors(), &radar->GetTargets()) << "the radar's own list";
  EXPECT_EQ(Ids(VehicleOf(unit)->GetNeighbors()), (std::vector<int32_t>{foe->unique_id}));

  // Doubling the radius shows at the next overlap.
  radar->detectionRadius = 30;
  // 6 frames are one whole tick length, so exactly one overlap with the new radius falls in this
  // run.
  world.RunFrames(6);
  EXPECT_EQ(Ids(radar->GetTargets()), (std::vector<int32_t>{foe->unique_id, beyond->unique_id}));
  // A unit that left range is gone at the next tick.
  Place(foe, {40, 0, 0});
  world.RunFrames(6);
  EXPECT_EQ(Ids(radar->GetTargets()), (std::vector<int32_t>{beyond->unique_id}));
}

// Targets come in the engine's collider order, the same in every run.
TEST_F(MobaRadarTest, TheTargetOrderIsTheRegistrationOrderNotTheDistance) {
  auto unit = Hero(0, {});
  auto radar = RadarOf(unit);
  radar->detectionRadius = 10;
  // The distances are 7, about 1.4, 4 and about 4.2, so a list sorted by distance would start with
  // the second unit. Both sides are mixed in as well: the radar doesn't filter by side, which is
  // left to the code that receives the targets.
  Unit units[] = {Monster(1, {7, 0, 0}), Hero(1, {1, 0, 1}), Monster(0, {0, 0, -4}), Hero(0, {3, 0, 3})};
  radar->Tick();
  EXPECT_EQ(Ids(radar->GetTargets()),
            (std::vector<int32_t>{units[0]->unique_id, units[1]->unique_id, units[2]->unique_id, units[3]->unique_id}));
}

// A dead unit's vehicle is a vehicle of the radar but no target; without an
// AI manager the radar keeps its lists and hands nothing on.
TEST_F(MobaRadarTest, DeadUnitsAreVehiclesButNoTargetsAndUnitsWithoutAIKeepTheirLists) {
  auto unit = Hero(0, {});
  auto radar = RadarOf(unit);
  radar->detectionRadius = 8;
  auto dead = Monster(1, {3, 0, 0});
  auto alive = Monster(1, {4, 0, 0});
  // The dead unit stays in the world with its collider, so the overlap still finds it and only the
  // isLive test keeps it out of the targets.
  dead->set_isLive(false);
  radar->Tick();
  EXPECT_EQ(Ids(radar->GetTargets()), (std::vector<int32_t>{alive->unique_id}));
  // The dead and the living monster; the radar's own vehicle is skipped.
  EXPECT_EQ(radar->vehicles.size(), 2u);
  EXPECT_TRUE(radar->obstacles.empty()) << "no buildings";
  EXPECT_EQ(
      std::count(radar->vehicles.begin(), radar->vehicles.end(), engine::Ref<engine::steer::Vehicle>(VehicleOf(dead))),
      1);

  auto other = Hero(0, {0, 0, 2});
  auto otherRadar = RadarOf(other);
  otherRadar->detectionRadius = 8;
  // Without an AI manager the filter returns before it clears anything. The lists are therefore
  // filled by hand with values that a real pass would replace: a pass would also find the first
  // hero, 2 away, and would list more than the one vehicle.
  other->set_aiManager(nullptr);
  otherRadar->mTargets = {alive};
  otherRadar->vehicles = {VehicleOf(dead)};
  otherRadar->Tick();
  EXPECT_EQ(Ids(otherRadar->GetTargets()), (std::vector<int32_t>{alive->unique_id}))
      << "untouched without an AI manager";
  ASSERT_EQ(otherRadar->vehicles.size(), 1u) << "the base lists too";
  EXPECT_EQ(otherRadar->vehicles[0], engine::Ref<engine::steer::Vehicle>(VehicleOf(dead)));
}

// Of the detectables on the layer only the units' vehicles are the radar's
// vehicles and give targets: a steering vehicle of another kind and a bare
// detectable are neither, wherever they stand in the collider order.
TEST_F(MobaRadarTest, OnlyUnitVehiclesAmongTheLayersDetectablesAreVehiclesAndTargets) {
  auto unit = Hero(0, {});
  auto radar = RadarOf(unit);
  radar->detectionRadius = 8;
  const int32_t layer = engine::LayerMask::NameToLayer("Vehicle");
  // Makes an object the overlap can find, with a collider on the right layer but no steering part
  // yet; the caller adds the kind under test.
  auto OnLayer = [&](const char* name, Vector3 at) {
    auto go = engine::GameObject::Create(name);
    go->set_layer(layer);
    go->transform()->set_position(at);
    go->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    return go;
  };
  // Collider order follows creation order, so making the foe last or first puts the other kinds
  // before or after it in the radar's pass.
  struct Case {
    const char* what;
    bool plainVehicleFirst;
  } cases[] = {{"other kinds found before the unit", true}, {"other kinds found after the unit", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<engine::Ref<engine::GameObject>> made;
    Unit foe;
    if (!c.plainVehicleFirst) foe = Monster(1, {3, 0, 0});
    made.push_back(OnLayer("PlainVehicle", {2, 0, 0}));
    auto plain = made.back()->AddComponent<engine::steer::Vehicle>();
    made.push_back(OnLayer("BareDetectable", {0, 0, 2}));
    auto bare = made.back()->AddComponent<engine::steer::DetectableObject>();
    if (c.plainVehicleFirst) foe = Monster(1, {3, 0, 0});
    // Proves that the plain vehicle can be looked up by its collider. Otherwise the checks below
    // could pass merely because the radar never came across it.
    ASSERT_TRUE(engine::steer::DetectableObject::ForCollider(made[0]->GetComponent<engine::SphereCollider>()->GetInstanceID()));
    radar->Tick();
    EXPECT_EQ(Ids(radar->GetTargets()), (std::vector<int32_t>{foe->unique_id}));
    ASSERT_EQ(radar->vehicles.size(), 1u);
    EXPECT_EQ(radar->vehicles[0], engine::Ref<engine::steer::Vehicle>(VehicleOf(foe)));
    // The foe's vehicle, the plain vehicle and the bare detectable: the detected list takes any
    // kind, and the narrowing to unit vehicles comes after it.
    EXPECT_EQ(radar->detected.size(), 3u) << "every detectable found once";
    EXPECT_TRUE(radar->obstacles.empty());
    // Both steps clear the ground for the next case: the extra objects go at once, and the foe is
    // moved to 40, far outside the radius of 8, so that it isn't counted again.
    for (auto& go : made) engine::DestroyImmediate(go);
    Place(foe, {40, 0, 0});
  }
}

// While the game plays, each radar tick is an AI tick: the memory sees the
// units in range at every tick, 0.2 s apart.
TEST_F(MobaRadarTest, WhileTheGamePlaysEachRadarTickRefreshesTheMemory) {
  auto unit = Hero(0, {});
  RadarOf(unit)->detectionRadius = 8;
  auto foe = Monster(1, {6, 0, 0});
  Battle::GameManager::SetGameState(Battle::GameState::Game_Playing);
  auto memory = MemoryOf(unit);
  std::vector<double> seen;
  // 18 frames of 1/30 s are 0.6 s, room for three ticks. Two different times are enough to measure
  // a gap.
  for (int i = 0; i < 18; ++i) {
    world.RunFrames(1);
    if (memory->isOpponentWithinFOV(foe)) {
      const double t = memory->Record(foe->unique_id)->dTimeLastVisible;
      // The record keeps its time between ticks, so only a changed value is taken as a new
      // sighting; six frames with the same time give one entry.
      if (seen.empty() || seen.back() != t) seen.push_back(t);
    }
  }
  ASSERT_GE(seen.size(), 2u) << "the AI ticks reach the memory";
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_NEAR(seen[i] - seen[i - 1], 0.2, 1e-6);
}

// An obstacle's detectable covers its non-trigger colliders, in the object's
// local units; the creator removes itself.
TEST_F(MobaRadarTest, TheDetectableObjectCreatorSizesTheObstacleAndGoes) {
  // The child's scale and offset undo the parent's, so the box has the same world size and place
  // in both cases: for scale 2, x is 2 * 1/2 = 1, z is 1 * 2/2 = 1 and the offset is 2 * 3/2 = 3.
  // Only the unit of measure differs, which is why the expected radius halves from 5 to 2.5.
  struct Case {
    const char* what;
    float scale;
    float radius;
  } cases[] = {{"unit scale", 1, 5}, {"scaled by 2", 2, 2.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto rock = engine::GameObject::Create("Rock");
    rock->transform()->set_position({50, 0, 50});
    rock->transform()->set_localScale({c.scale, 1, c.scale / 2});
    auto part = engine::GameObject::Create("Part");
    part->transform()->SetParent(rock->transform(), false);
    part->transform()->set_localScale({1 / c.scale, 1, 2 / c.scale});
    part->transform()->set_localPosition({3 / c.scale, 0, 0});
    part->AddComponent<engine::BoxCollider>()->size = {2, 4, 2};
    auto trigger = rock->AddComponent<engine::SphereCollider>();
    // With a radius of 40 the trigger would far outweigh the box if it were counted.
    trigger->isTrigger = true;
    trigger->radius = 40;
    auto creator = rock->AddComponent<DetectableObjectCreator>();
    // Read right after the creator was added, with no frame in between: the detectable has to
    // exist by then.
    auto d = rock->GetComponent<engine::steer::DetectableObject>();
    ASSERT_TRUE(d);
    EXPECT_FLOAT_EQ(d->radius, c.radius);
    EXPECT_EQ(d->center, Vector3());
    EXPECT_EQ(engine::steer::DetectableObject::ForCollider(part->GetComponent<engine::BoxCollider>()->GetInstanceID()),
              d);
    world.RunFrames(1);
    EXPECT_FALSE(creator) << "gone after its wake";
  }
}

// Neighbours: the same tag ("Player" as "Hero") within the band and cone.
TEST_F(MobaRadarTest, NeighboursShareTheTagAndStandInTheBandAndCone) {
  auto self = Hero(0, {}, "1208", "Player");  // faces +z
  auto hero = Hero(0, {0, 0, 5});
  auto monster = Monster(0, {0, 0, 2});
  auto me = VehicleOf(self);
  // A maximum cosine of 0.5 is a cone of 60 degrees to either side of the facing. The band 2 to 8
  // is compared by squares, 4 and 64. At 1 behind, 1 < 4 accepts before the cone is looked at; at
  // exactly 2 behind, 4 < 4 fails and the cone decides. At the edge case the cosine is 0, and 0 >
  // 0 is false.
  struct Case {
    const char* what;
    Vector3 at;
    float minD, maxD, cosMax;
    bool near;
  } cases[] = {
      {"ahead within the band", {0, 0, 5}, 2, 8, 0.5f, true},
      {"behind within the band", {0, 0, -5}, 2, 8, 0.5f, false},
      {"behind but closer than the minimum", {0, 0, -1}, 2, 8, 0.5f, true},
      {"beyond the maximum", {0, 0, 9}, 2, 8, 0.5f, false},
      {"exactly at the maximum, ahead", {0, 0, 8}, 2, 8, 0.5f, true},
      {"exactly at the maximum, behind", {0, 0, -8}, 2, 8, 0.5f, false},
      {"exactly at the minimum, behind", {0, 0, -2}, 2, 8, 0.5f, false},
      {"at the cone's edge", {5, 0, 0}, 2, 8, 0.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Place(hero, c.at);
    EXPECT_EQ(me->IsInNeighborhood(*VehicleOf(hero), c.minD, c.maxD, c.cosMax), c.near);
  }
  // At distance 1 anything with a matching tag would be accepted, so the refusal can come from the
  // tag alone.
  Place(monster, {0, 0, 1});
  EXPECT_FALSE(me->IsInNeighborhood(*VehicleOf(monster), 2, 8, 0.5f)) << "a monster is no hero's neighbour";
  // The distance to itself is 0, below the minimum, so without the identity check the vehicle
  // would be its own neighbour.
  EXPECT_FALSE(me->IsInNeighborhood(*me, 2, 8, 0.5f)) << "never itself";
}

}  // namespace
}  // namespace OmbrelClient::AI::senses_tests
