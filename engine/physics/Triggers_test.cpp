#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeRegistry.h"
#include "engine/data/ObjectFile.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/MeshFilter.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "engine/test/World.h"

namespace engine {
namespace {

// Journals the trigger messages its object hears as
// "<object>.<enter|stay|exit>:<other object>@<frame>" ("?" for a collider
// that is gone); `onEnter` runs after an entry is journaled.
class TriggerProbe : public Behaviour {
 public:
  static inline std::vector<std::string>* journal = nullptr;
  std::function<void(TriggerProbe&, const Ref<Collider>&)> onEnter;
  void Note(const char* what, const Variant& arg) {
    auto other = arg.as<Ref<Collider>>();
    std::string name = other && other->gameObject() ? other->gameObject()->name() : "?";
    if (journal) journal->push_back(gameObject()->name() + "." + what + ":" + name + "@" + std::to_string(Time::frameCount()));
    if (std::string(what) == "enter" && onEnter) onEnter(*this, other);
  }
};

// One fixed step per frame (0.1 s each), the probe type registered.
class TriggerTest : public ::testing::Test {
 protected:
  TriggerTest() : world(0.1) {
    Time::set_fixedDeltaTime(0.1f);
    TypeRegistry::Class<TriggerProbe, Behaviour>("engine.test.TriggerProbe")
        .Message("OnTriggerEnter", [](TriggerProbe& p, const Variant& arg) { p.Note("enter", arg); })
        .Message("OnTriggerStay", [](TriggerProbe& p, const Variant& arg) { p.Note("stay", arg); })
        .Message("OnTriggerExit", [](TriggerProbe& p, const Variant& arg) { p.Note("exit", arg); });
    TriggerProbe::journal = &journal;
    // Volumes do not see each other.
    const int skill = LayerMask::NameToLayer("SkillUnit");
    Physics::IgnoreLayerCollision(skill, skill, true);
  }
  ~TriggerTest() override { TriggerProbe::journal = nullptr; }

  static Ref<GameObject> At(const std::string& name, Vector3 p, const char* layer = "Default") {
    auto go = GameObject::Create(name);
    go->transform()->set_position(p);
    go->set_layer(LayerMask::NameToLayer(layer));
    return go;
  }
  // A pyramid hull: a square base 2 wide at y = -1, apex at y = 1.
  static Ref<Mesh> Pyramid() {
    auto m = New<Mesh>();
    m->vertices = {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}, {0, 1, 0}};
    m->triangles = {0, 1, 2, 0, 2, 3, 0, 4, 1, 1, 4, 2, 2, 4, 3, 3, 4, 0};
    return m;
  }
  enum class Shape { Sphere, Box, Capsule, Mesh };
  // A trigger volume of the shape on a kinematic body, with a probe.
  static Ref<GameObject> Volume(Shape shape, Vector3 p, const char* layer = "SkillUnit") {
    auto go = At("zone", p, layer);
    switch (shape) {
      case Shape::Sphere: go->AddComponent<SphereCollider>()->radius = 1; break;
      case Shape::Box: go->AddComponent<BoxCollider>()->size = Vector3(2, 2, 2); break;
      case Shape::Capsule: {
        auto c = go->AddComponent<CapsuleCollider>();
        c->radius = 1, c->height = 4;
        break;
      }
      case Shape::Mesh: {
        auto c = go->AddComponent<MeshCollider>();
        c->sharedMesh = Pyramid();
        c->convex = true;
        break;
      }
    }
    go->GetComponent<Collider>()->isTrigger = true;
    go->AddComponent<Rigidbody>()->isKinematic = true;
    go->AddComponent<TriggerProbe>();
    return go;
  }
  // A unit-like target: a character controller of radius 0.2, height 0.4.
  static Ref<GameObject> Unit(const std::string& name, Vector3 p, const char* layer = "Unit") {
    auto go = At(name, p, layer);
    auto cc = go->AddComponent<CharacterController>();
    cc->radius = 0.2f, cc->height = 0.4f;
    go->AddComponent<TriggerProbe>();
    return go;
  }
  using Journal = std::vector<std::string>;
  Journal Take() { return std::exchange(journal, {}); }

  test::World world;
  Journal journal;
};

TEST_F(TriggerTest, EveryShapeReportsEnterStayAndExitOfAMovingUnitAndOfAMovingVolume) {
  struct Case {
    const char* name;
    Shape shape;
    Vector3 inside, outside;  // unit positions relative to the volume
  } cases[] = {
      {"sphere", Shape::Sphere, {0.9f, 0, 0}, {1.3f, 0, 0}},
      {"box", Shape::Box, {0, 0, 1.1f}, {0, 0, 1.3f}},
      {"capsule", Shape::Capsule, {0, 1.9f, 0.5f}, {0, 2.3f, 0}},
      // The pyramid's side face: x + y/2 = 1/2 near (0.6, -0.2, 0); the unit's
      // radius is 0.2, so a centre 0.15 from the face touches and 0.25 does not.
      {"convex mesh", Shape::Mesh, {0.6f + 0.15f * 0.894f, -0.2f + 0.15f * 0.447f, 0},
       {0.6f + 0.25f * 0.894f, -0.2f + 0.25f * 0.447f, 0}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int f0 = Time::frameCount();
    auto at = [&](int k) { return "@" + std::to_string(f0 + k); };
    auto zone = Volume(c.shape, {10, 0, 0});
    auto unit = Unit("unit", Vector3(10, 0, 0) + c.outside);
    world.RunFrames(1);
    EXPECT_EQ(Take(), Journal{});
    unit->transform()->set_position(Vector3(10, 0, 0) + c.inside);  // the unit walks in
    world.RunFrames(2);
    EXPECT_EQ(Take(), (Journal{"zone.enter:unit" + at(2), "unit.enter:zone" + at(2), "zone.stay:unit" + at(3),
                               "unit.stay:zone" + at(3)}));
    unit->transform()->set_position(Vector3(10, 0, 0) + c.outside);
    world.RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"zone.exit:unit" + at(4), "unit.exit:zone" + at(4)}));
    // The volume moves onto the still unit through its body, and away again.
    zone->GetComponent<Rigidbody>()->MovePosition(Vector3(10, 0, 0) + c.outside - c.inside);
    world.RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"zone.enter:unit" + at(5), "unit.enter:zone" + at(5)}));
    zone->GetComponent<Rigidbody>()->MovePosition({10, 0, 0});
    world.RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"zone.exit:unit" + at(6), "unit.exit:zone" + at(6)}));
    DestroyImmediate(zone);
    DestroyImmediate(unit);
  }
}

TEST_F(TriggerTest, UnitsAndVolumesThatAppearOverlappingEnterAtTheNextStep) {
  auto zone = Volume(Shape::Sphere, {0, 0, 0});
  world.RunFrames(1);
  Unit("spawned", {0.5f, 0, 0});  // made inside the volume during the frame
  EXPECT_EQ(Take(), Journal{});
  world.RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"zone.enter:spawned@2", "spawned.enter:zone@2"}));
  auto second = Volume(Shape::Box, {0.5f, 0, 0});  // a volume made over the unit
  second->set_name("box");
  world.RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"zone.stay:spawned@3", "spawned.stay:zone@3", "spawned.enter:box@3",
                             "box.enter:spawned@3"}));
}

TEST_F(TriggerTest, AUnitDestroyedInsideEndsItsPairsAndOnlyTheVolumeHearsIt) {
  auto zone = Volume(Shape::Capsule, {0, 0, 0});
  auto unit = Unit("unit", {0, 0, 0});
  world.RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"zone.enter:unit@1", "unit.enter:zone@1"}));
  Destroy(unit);  // gone at the end of this frame
  world.RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"zone.stay:unit@2", "unit.stay:zone@2"}));
  world.RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"zone.exit:?@3"}));
  world.RunFrames(2);
  EXPECT_EQ(Take(), Journal{});
  // A deactivated unit ends its pairs the same way, with its name still known.
  auto again = Unit("again", {0, 0, 0});
  world.RunFrames(1);
  again->SetActive(false);
  world.RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"zone.enter:again@6", "again.enter:zone@6", "zone.exit:again@7"}));
  // A volume destroyed around a unit: the unit hears the exit.
  auto third = Unit("third", {0, 0, 0});
  world.RunFrames(1);
  Take();
  Destroy(zone);
  world.RunFrames(2);
  EXPECT_EQ(Take(), (Journal{"zone.stay:third@9", "third.stay:zone@9", "third.exit:?@10"}));
}

TEST_F(TriggerTest, HandlersMayDestroyEitherSideAtOnce) {
  // The first volume's entry handler destroys the unit at once; the second
  // volume, later in the pass, hears nothing of it, then or later.
  auto first = Volume(Shape::Sphere, {0, 0, 0});
  first->set_name("first");
  auto second = Volume(Shape::Sphere, {0.5f, 0, 0});
  second->set_name("second");
  auto unit = Unit("unit", {0.2f, 0, 0});
  first->GetComponent<TriggerProbe>()->onEnter = [](TriggerProbe&, const Ref<Collider>& other) {
    if (other && other->gameObject()->name() == "unit") DestroyImmediate(other->gameObjectRef());
  };
  world.RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"first.enter:unit@1"}));
  world.RunFrames(2);
  EXPECT_EQ(Take(), Journal{});

  // A volume that destroys itself when something enters; the unit heard the
  // entry and hears the exit of the gone volume.
  auto self = Volume(Shape::Box, {20, 0, 0});
  self->set_name("self");
  self->GetComponent<TriggerProbe>()->onEnter = [](TriggerProbe& p, const Ref<Collider>&) {
    DestroyImmediate(p.gameObjectRef());
  };
  Unit("walker", {20, 0, 0});
  world.RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"self.enter:walker@4"}));
  world.RunFrames(1);
  EXPECT_EQ(Take(), Journal{}) << "the walker's entry was never sent, so no exit follows";
  EXPECT_FALSE(self);
}

TEST_F(TriggerTest, LayersThatIgnoreEachOtherMakeNoPairsAndQueriesFilterByMask) {
  const int skill = LayerMask::NameToLayer("SkillUnit"), monster = LayerMask::NameToLayer("Monster");
  Physics::IgnoreLayerCollision(skill, monster, true);
  Volume(Shape::Mesh, {0, 0, 0});
  Unit("hero", {0, 0, 0}, "Unit");
  Unit("monster", {0, 0, 0.1f}, "Monster");
  world.RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"zone.enter:hero@1", "hero.enter:zone@1"}));
  std::vector<std::string> found;
  for (auto& c : Physics::OverlapSphere({0, 0.5f, 0}, 0.1f, LayerMask::GetMask({"SkillUnit"})))
    found.push_back(c->gameObject()->name());
  EXPECT_EQ(found, std::vector<std::string>{"zone"}) << "the hull contains the probe point";
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0.1f}, 0.1f, LayerMask::GetMask({"Monster"}), QueryTriggerInteraction::Ignore)
                .size(),
            1u);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({5, 0, 0}, Vector3::left, hit, 10, LayerMask::GetMask({"SkillUnit"})));
  EXPECT_NEAR(hit.point.x, 0.5f, 1e-4);  // the side face x + y/2 = 1/2 at y = 0
  EXPECT_NEAR(hit.normal.x, 0.894f, 1e-3);
}

TEST_F(TriggerTest, AColliderOnAChildTellsTheBodysObjectToo) {
  auto node = At("node", {0, 0, 0}, "SkillUnit");
  node->AddComponent<Rigidbody>()->isKinematic = true;
  node->AddComponent<TriggerProbe>();
  auto part = At("part", {0, 0, 0}, "SkillUnit");
  part->transform()->SetParent(node->transform(), false);
  part->AddComponent<SphereCollider>()->isTrigger = true;
  part->AddComponent<TriggerProbe>();
  Unit("unit", {0.5f, 0, 0});
  world.RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"part.enter:unit@1", "node.enter:unit@1", "unit.enter:part@1"}));
}

TEST_F(TriggerTest, AColliderAtANonFinitePointTouchesNothing) {
  Volume(Shape::Sphere, {0, 0, 0});
  auto lost = Unit("lost", {std::nanf(""), 0, 0});
  Unit("unit", {0.5f, 0, 0});
  world.RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"zone.enter:unit@1", "unit.enter:zone@1"}));
  lost->transform()->set_position({0, 0, 0});
  world.RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"zone.enter:lost@2", "lost.enter:zone@2", "zone.stay:unit@2", "unit.stay:zone@2"}))
      << "in the order the colliders registered";
}

TEST_F(TriggerTest, AColliderSwitchedOffAndOnBetweenStepsKeepsItsPairs) {
  auto zone = Volume(Shape::Box, {0, 0, 0});
  Unit("unit", {0, 0, 0});
  world.RunFrames(1);
  Take();
  // Registered anew, after the unit: the pair is the same pair.
  zone->SetActive(false);
  zone->SetActive(true);
  world.RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"unit.stay:zone@2", "zone.stay:unit@2"}));
}

// The step keeps its answers for shapes that did not move: whatever stands
// still or moves by the least amount, the pairs are what the exact test says
// at each step, also when the entries before a still unit shift.
TEST_F(TriggerTest, PairsFollowTheExactTestThroughStillStepsAndTheSmallestMoves) {
  struct Case {
    const char* name;
    Shape shape;
    Vector3 scale;  // of the volume
    Vector3 touch;  // a unit position about where it touches the volume
    Vector3 away;   // the direction out of it
  } cases[] = {
      {"sphere", Shape::Sphere, {1, 1, 1}, {1.2f, 0, 0}, {1, 0, 0}},
      {"scaled sphere", Shape::Sphere, {0.5f, -3, 2}, {0, 3.2f, 0}, {0, 1, 0}},
      {"capsule", Shape::Capsule, {1, 1, 1}, {0, 2.2f, 0}, {0, 1, 0}},
      {"scaled capsule", Shape::Capsule, {2, 0.5f, 1}, {2.2f, 0, 0}, {1, 0, 0}},
      {"box", Shape::Box, {1, 1, 1}, {0, 0, 1.2f}, {0, 0, 1}},
      {"far out", Shape::Sphere, {1, 1, 1}, {1e6f + 1.2f, 0, 0}, {1, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 origin = c.name == std::string("far out") ? Vector3(1e6f, 0, 0) : Vector3(0, 0, 0);
    auto zone = Volume(c.shape, origin);
    zone->transform()->set_localScale(c.scale);
    // Registered between the volume and the unit, far from both.
    auto other = Unit("other", origin + Vector3(0, 0, -50));
    auto unit = Unit("unit", c.touch);
    Collider& zoneCollider = *zone->GetComponent<Collider>();
    Collider& unitCollider = *unit->GetComponent<Collider>();
    // Unit positions, one a step: still stretches, one-float moves out and in,
    // and the other unit switched off while nothing moves.
    auto nudge = [&](Vector3 p, float toward) {
      return Vector3(std::nextafter(p.x, p.x + toward * c.away.x), std::nextafter(p.y, p.y + toward * c.away.y),
                     std::nextafter(p.z, p.z + toward * c.away.z));
    };
    std::vector<Vector3> path = {c.touch, c.touch, c.touch};
    Vector3 p = c.touch;
    // Out until apart, then in until touching, one float at a time along the way out.
    for (int i = 0; i < 64 && physics::Overlap(zoneCollider.worldShape(), unitCollider.worldShape()); ++i) {
      p = nudge(p, 1e30f);
      path.push_back(p);
      unit->transform()->set_position(p);
    }
    path.push_back(p);
    for (int i = 0; i < 64; ++i) {
      p = nudge(p, -1e30f);
      path.push_back(p);
      unit->transform()->set_position(p);
      if (physics::Overlap(zoneCollider.worldShape(), unitCollider.worldShape())) break;
    }
    path.insert(path.end(), {p, p, c.touch - c.away * 0.5f, c.touch - c.away * 0.5f, c.touch + c.away * 5.0f});
    unit->transform()->set_position(path.front());
    world.RunFrames(1);
    Take();
    bool inside = physics::Overlap(zoneCollider.worldShape(), unitCollider.worldShape());
    bool sawApart = !inside, sawTouching = inside;
    for (size_t i = 1; i < path.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      unit->transform()->set_position(path[i]);
      if (i == 2) other->SetActive(false);  // the unit's entry moves up one place
      const bool now = physics::Overlap(zoneCollider.worldShape(), unitCollider.worldShape());
      world.RunFrames(1);
      const std::string f = "@" + std::to_string(Time::frameCount());
      const Journal expected = now == inside ? (now ? Journal{"zone.stay:unit" + f, "unit.stay:zone" + f} : Journal{})
                               : now         ? Journal{"zone.enter:unit" + f, "unit.enter:zone" + f}
                                             : Journal{"zone.exit:unit" + f, "unit.exit:zone" + f};
      EXPECT_EQ(Take(), expected);
      inside = now;
      sawApart = sawApart || !now;
      sawTouching = sawTouching || now;
    }
    EXPECT_TRUE(sawApart && sawTouching) << "the path crosses the boundary";
    DestroyImmediate(zone);
    DestroyImmediate(other);
    DestroyImmediate(unit);
  }
}

// A unit's shape is kept between steps: a pair follows a move of every level
// of its chain and a change of its collider's fields, and a rigid body
// added to (or taken from) a parent of a plain collider makes it take part
// (or not), while nothing moves.
TEST_F(TriggerTest, PairsFollowEveryLevelOfAUnitsChainItsFieldsAndItsBodies) {
  auto zone = Volume(Shape::Sphere, {0, 0, 0});
  auto base = At("base", {0, 0, 0});
  auto carrier = At("carrier", {0, 0, 0});
  carrier->transform()->SetParent(base->transform(), false);
  auto unit = Unit("unit", {0, 0, 0});
  unit->transform()->SetParent(carrier->transform(), false);
  auto far = At("far", {50, 0, 0});
  auto* controller = unit->GetComponent<CharacterController>().raw();
  struct Case {
    const char* what;
    std::function<void()> out, in;
  } cases[] = {
      {"the base moves", [&] { base->transform()->set_position({5, 0, 0}); },
       [&] { base->transform()->set_position({0, 0, 0}); }},
      {"the carrier turns about an offset",
       [&] {
         carrier->transform()->set_localPosition({0, 0, -3});
         unit->transform()->set_localPosition({0, 0, 3});
         carrier->transform()->set_localRotation(Quaternion::Euler({0, 180, 0}));
       },
       [&] { carrier->transform()->set_localRotation(Quaternion::Euler({0, 0, 0})); }},
      {"the unit's own position", [&] { unit->transform()->Translate({0, 0, 3}, Transform::Space::World); },
       [&] { unit->transform()->Translate({0, 0, -3}, Transform::Space::World); }},
      {"the carrier's scale moves the unit's offset", [&] { carrier->transform()->set_localScale({1, 1, 0.1f}); },
       [&] { carrier->transform()->set_localScale({1, 1, 1}); }},
      {"the unit re-parented far away", [&] { unit->transform()->SetParent(far->transform(), false); },
       [&] { unit->transform()->SetParent(carrier->transform(), false); }},
      {"the controller's centre", [&] { controller->center = {0, 0, 9}; }, [&] { controller->center = {}; }},
  };
  world.RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"zone.enter:unit@1", "unit.enter:zone@1"}));
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.out();
    world.RunFrames(1);
    const std::string f = "@" + std::to_string(Time::frameCount());
    EXPECT_EQ(Take(), (Journal{"zone.exit:unit" + f, "unit.exit:zone" + f}));
    world.RunFrames(1);
    EXPECT_EQ(Take(), Journal{}) << "still apart";
    c.in();
    world.RunFrames(1);
    const std::string g = "@" + std::to_string(Time::frameCount());
    EXPECT_EQ(Take(), (Journal{"zone.enter:unit" + g, "unit.enter:zone" + g}));
  }
  // A plain collider in a trigger without a body: no pair, until a body on
  // the collider's parent makes one.
  DestroyImmediate(unit);
  auto field = At("field", {20, 0, 0});
  field->AddComponent<SphereCollider>()->isTrigger = true;
  field->AddComponent<TriggerProbe>();
  auto holder = At("holder", {20, 0, 0});
  holder->AddComponent<TriggerProbe>();
  auto stone = At("stone", {20.5f, 0, 0});
  stone->transform()->SetParent(holder->transform(), true);
  stone->AddComponent<SphereCollider>()->radius = 0.1f;
  stone->AddComponent<TriggerProbe>();
  world.RunFrames(2);
  EXPECT_EQ(Take(), Journal{"zone.exit:?@20"}) << "the unit destroyed";
  auto body = holder->AddComponent<Rigidbody>();
  body->isKinematic = true;
  world.RunFrames(1);
  std::string f = "@" + std::to_string(Time::frameCount());
  EXPECT_EQ(Take(), (Journal{"field.enter:stone" + f, "stone.enter:field" + f, "holder.enter:field" + f}));
  DestroyImmediate(body);
  world.RunFrames(1);
  f = "@" + std::to_string(Time::frameCount());
  EXPECT_EQ(Take(), (Journal{"field.exit:stone" + f, "stone.exit:field" + f, "holder.exit:field" + f}))
      << "the pair's body side hears its end";
}

// A collider moved to another parent where it stands exactly as before (its
// shape the same floats) reports with the rigid body of its new chain.
TEST_F(TriggerTest, AColliderReParentedInPlaceReportsWithItsNewChainsBody) {
  auto field = At("field", {0, 0, 0});
  field->AddComponent<SphereCollider>()->isTrigger = true;
  field->AddComponent<TriggerProbe>();
  auto holder = At("holder", {0, 0, 0});
  holder->AddComponent<TriggerProbe>();
  holder->AddComponent<Rigidbody>()->isKinematic = true;
  auto rest = At("rest", {0, 0, 0});
  rest->AddComponent<TriggerProbe>();
  auto stone = At("stone", {0.5f, 0, 0});
  stone->transform()->SetParent(holder->transform(), false);
  auto* sphere = stone->AddComponent<SphereCollider>().raw();
  sphere->radius = 0.1f;
  stone->AddComponent<TriggerProbe>();
  world.RunFrames(1);
  std::string f = "@" + std::to_string(Time::frameCount());
  EXPECT_EQ(Take(), (Journal{"field.enter:stone" + f, "stone.enter:field" + f, "holder.enter:field" + f}));
  const physics::WorldShape before = sphere->worldShape();
  stone->transform()->SetParent(rest->transform(), false);  // both parents unturned at the origin
  const physics::WorldShape after = sphere->worldShape();
  EXPECT_TRUE(after.a.x == before.a.x && after.a.y == before.a.y && after.a.z == before.a.z &&
              after.radius == before.radius)
      << "the same floats";
  world.RunFrames(1);
  f = "@" + std::to_string(Time::frameCount());
  EXPECT_EQ(Take(), (Journal{"field.exit:stone" + f, "stone.exit:field" + f, "holder.exit:field" + f}))
      << "no body on the new chain: no pair";
  stone->transform()->SetParent(holder->transform(), false);
  world.RunFrames(1);
  f = "@" + std::to_string(Time::frameCount());
  EXPECT_EQ(Take(), (Journal{"field.enter:stone" + f, "stone.enter:field" + f, "holder.enter:field" + f}));
}

// Two steps a frame: while nothing moves the pairs are the last step's, and a
// pair that starts or ends among them is heard alone, in its place.
TEST_F(TriggerTest, APairThatStartsOrEndsAmongStillPairsIsHeardAlone) {
  Time::set_fixedDeltaTime(0.05f);
  auto zone = Volume(Shape::Box, {0, 0, 0});
  auto a = Unit("a", {-0.5f, 0, 0});
  auto b = Unit("b", {0, 0, 0});
  auto c = Unit("c", {0.5f, 0, 0});
  world.RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"zone.enter:a@1", "a.enter:zone@1", "zone.enter:b@1", "b.enter:zone@1", "zone.enter:c@1",
                             "c.enter:zone@1", "zone.stay:a@1", "a.stay:zone@1", "zone.stay:b@1", "b.stay:zone@1",
                             "zone.stay:c@1", "c.stay:zone@1"}));
  b->transform()->set_position({0, 5, 0});
  world.RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"zone.exit:b@2", "b.exit:zone@2", "zone.stay:a@2", "a.stay:zone@2", "zone.stay:c@2",
                             "c.stay:zone@2", "zone.stay:a@2", "a.stay:zone@2", "zone.stay:c@2", "c.stay:zone@2"}));
  b->transform()->set_position({0, 0, 0});
  world.RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"zone.stay:a@3", "a.stay:zone@3", "zone.enter:b@3", "b.enter:zone@3", "zone.stay:c@3",
                             "c.stay:zone@3", "zone.stay:a@3", "a.stay:zone@3", "zone.stay:b@3", "b.stay:zone@3",
                             "zone.stay:c@3", "c.stay:zone@3"}));
  // The unit's layer changes to one the volume ignores: the pair ends though nothing moved.
  const int skill = LayerMask::NameToLayer("SkillUnit"), monster = LayerMask::NameToLayer("Monster");
  Physics::IgnoreLayerCollision(skill, monster, true);
  world.RunFrames(1);
  EXPECT_EQ(Take().size(), 12u) << "stays alone";
  c->set_layer(monster);
  world.RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"zone.exit:c@5", "c.exit:zone@5", "zone.stay:a@5", "a.stay:zone@5", "zone.stay:b@5",
                             "b.stay:zone@5", "zone.stay:a@5", "a.stay:zone@5", "zone.stay:b@5", "b.stay:zone@5"}));
  // The matrix lets them meet again.
  Physics::IgnoreLayerCollision(skill, monster, false);
  world.RunFrames(1);
  const Journal journal = Take();
  ASSERT_EQ(journal.size(), 12u);
  EXPECT_EQ(journal[4], "zone.enter:c@6");
  // The volume turned into a plain collider: no pair is left.
  zone->GetComponent<Collider>()->isTrigger = false;
  world.RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"zone.exit:a@7", "a.exit:zone@7", "zone.exit:b@7", "b.exit:zone@7", "zone.exit:c@7",
                             "c.exit:zone@7"}));
}

// An entry whose first side's handler switched the other side off is
// forgotten; switched on again before the next step, with nothing moved, the
// pair is made anew and entered.
TEST_F(TriggerTest, AnEntryForgottenByAHandlerIsMadeAgainWhenItsSideIsBack) {
  auto zone = Volume(Shape::Sphere, {0, 0, 0});
  auto unit = Unit("unit", {0.2f, 0, 0});
  auto* collider = unit->GetComponent<CharacterController>().raw();
  bool once = true;
  zone->GetComponent<TriggerProbe>()->onEnter = [&](TriggerProbe&, const Ref<Collider>& other) {
    if (once && other) other->set_enabled(false);
    once = false;
  };
  world.RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"zone.enter:unit@1"}));
  collider->set_enabled(true);
  world.RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"zone.enter:unit@2", "unit.enter:zone@2"}));
  world.RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"zone.stay:unit@3", "unit.stay:zone@3"}));
}

TEST_F(TriggerTest, ConvexMeshesComeFromTemplatesAndClonesShareThem) {
  auto tpl = ObjectFile::ParseTemplate(R"({"name": "Sector", "components": [
      {"type": "engine.MeshFilter", "fields": {"sharedMesh": {"vertices": [[0,0,0],[1,0,0],[0,1,0],[0,0,1]],
                                                             "triangles": [0,1,2, 0,1,3, 0,2,3, 1,2,3]}}},
      {"type": "engine.MeshCollider", "fields": {"convex": true, "isTrigger": true}}]})",
                                       "sector");
  ASSERT_TRUE(tpl);
  auto a = Instantiate(tpl), b = Instantiate(tpl);
  auto mesh = a->GetComponent<MeshFilter>()->sharedMesh;
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->vertexCount(), 4);
  EXPECT_TRUE(b->GetComponent<MeshFilter>()->sharedMesh == mesh);
  EXPECT_FALSE(a->GetComponent<MeshCollider>()->sharedMesh) << "the collider takes the filter's mesh only when told";

  const char* bad[] = {
      R"({"vertices": [[0,0,0]], "triangles": [0, 0]})",
      R"({"vertices": [[0,0,0]], "triangles": [0, 0, 1]})",
      R"({"vertices": 3})",
      R"([1, 2])",
  };
  for (const char* fields : bad) {
    SCOPED_TRACE(fields);
    std::string json = std::string(R"({"name": "x", "components": [{"type": "engine.MeshFilter", "fields": {"sharedMesh": )") +
                       fields + "}}]}";
    EXPECT_THROW(ObjectFile::ParseTemplate(json, "bad"), Exception);
  }
  // A mesh collider that is not convex, or has no mesh, touches nothing.
  auto flat = Volume(Shape::Mesh, {0, 0, 0});
  flat->GetComponent<MeshCollider>()->convex = false;
  Unit("unit", {0, 0, 0});
  world.RunFrames(1);
  EXPECT_EQ(Take(), Journal{});
}

}  // namespace
}  // namespace engine
