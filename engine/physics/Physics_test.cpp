/*
 * Tests the physics world through queries, controller moves and fixed steps, each test in a
 * test::World of its own. At builds the named objects of a scene, and Names turns query answers
 * into names that can be compared. Three tests guard the shapes that colliders keep between
 * queries: a shape must equal the transform's own placement float for float, must follow changes
 * of its chain and its collider, and the shared transform change count must rise with those
 * changes. The contact test reads its results from a journal that ContactProbe behaviours fill
 * while frames run.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <typeinfo>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Placement.h"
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

// The object is a root, so the position given is both its world and its local position. It has no
// collider yet; the caller adds one.
Ref<GameObject> At(const char* name, Vector3 p, const char* layer = "Default") {
  auto go = GameObject::Create(name);
  go->transform()->set_position(p);
  go->set_layer(LayerMask::NameToLayer(layer));
  return go;
}

// The order of the colliders is kept, so comparing the result with a list also checks the
// registration order that OverlapSphere promises.
std::vector<std::string> Names(const std::vector<Ref<Collider>>& cs) {
  std::vector<std::string> out;
  for (auto& c : cs) out.push_back(c->gameObject()->name());
  return out;
}

TEST(PhysicsTest, CollisionMatrixComesFromTheContent) {
  test::World world;
  const int unit = LayerMask::NameToLayer("Unit"), monster = LayerMask::NameToLayer("Monster");
  const int ground = LayerMask::NameToLayer("Ground"), invisible = LayerMask::NameToLayer("Invisible");
  // A negative index would mean the layer name is unknown, and the cases that use it below would
  // then say nothing about the matrix.
  ASSERT_GE(invisible, 0);
  // Unit and Monster are asked in both orders, because an ignored pair must read the same
  // whichever layer comes first. The Ground rows are pairs that still collide.
  struct Case {
    int a, b;
    bool ignored;
  } cases[] = {{unit, monster, true}, {monster, unit, true}, {unit, unit, true},
               {unit, ground, false}, {invisible, unit, true}, {ground, ground, false}};
  for (auto& c : cases) {
    SCOPED_TRACE(LayerMask::LayerToName(c.a) + " / " + LayerMask::LayerToName(c.b));
    EXPECT_EQ(Physics::GetIgnoreLayerCollision(c.a, c.b), c.ignored);
  }
  // Set as (unit, monster) but read back as (monster, unit): a change at run time has to reach
  // both orders too.
  Physics::IgnoreLayerCollision(unit, monster, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(monster, unit));
}

TEST(PhysicsTest, MalformedSettingsAreFormatErrors) {
  test::World world;
  const std::string dir = test::World::TempDir();
  // In turn: a root that is not an object, an ignore value that is not a list, a pair with one
  // name, a layer that does not exist, and text that breaks off.
  const char* bad[] = {"[1]", "{\"ignore\": 3}", "{\"ignore\": [[\"Unit\"]]}", "{\"ignore\": [[\"Unit\", \"Nowhere\"]]}",
                       "{\"ignore\": "};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // LoadSettings opens the file. Opening it also empties the file, so nothing of the previous
    // text remains.
    std::ofstream(dir + "/physics.json") << text;
    EXPECT_THROW(Physics::LoadSettings(dir + "/physics.json"), FormatException);
  }
  Physics::LoadSettings(dir + "/none.json");  // a missing file is no error
}

TEST(PhysicsTest, OverlapSphereFiltersByShapeLayerEnabledAndTrigger) {
  test::World world;
  At("sphere", {2, 0, 0})->AddComponent<SphereCollider>()->radius = 0.5f;      // reaches 1.5
  auto box = At("box", {0, 0, 2.2f});
  box->AddComponent<BoxCollider>()->size = Vector3(1, 1, 1);                   // reaches 1.7
  At("capsule", {0, 3, 0})->AddComponent<CapsuleCollider>();                   // reaches down to 2
  At("far", {5, 0, 0})->AddComponent<SphereCollider>();
  At("monster", {1, 0, 0}, "Monster")->AddComponent<SphereCollider>();
  auto trigger = At("trigger", {-1, 0, 0})->AddComponent<SphereCollider>();
  trigger->isTrigger = true;
  // This sphere and the inactive one below have their centres 1 from the origin, well inside even
  // the 1.6 probe. Only their state keeps them out of the results.
  auto off = At("off", {0, 0, -1})->AddComponent<SphereCollider>();
  off->set_enabled(false);
  auto inactive = At("inactive", {0, -1, 0});
  inactive->AddComponent<SphereCollider>();
  inactive->SetActive(false);

  // The probe sits at the origin. With radius 1.6 it reaches the sphere at 1.5 but not the box at
  // 1.7; with 2.1 it also reaches the box and the capsule at 2. The names are listed in the order
  // the colliders were added, not by distance.
  struct Case {
    const char* what;
    float radius;
    int32_t mask;
    QueryTriggerInteraction q;
    std::vector<std::string> found;
  } cases[] = {
      {"all layers", 1.6f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, {"sphere", "monster", "trigger"}},
      {"wider", 2.1f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal,
       {"sphere", "box", "capsule", "monster", "trigger"}},
      {"monster layer", 2.1f, LayerMask::GetMask({"Monster"}), QueryTriggerInteraction::UseGlobal, {"monster"}},
      {"no triggers", 1.6f, Physics::kAllLayers, QueryTriggerInteraction::Ignore, {"sphere", "monster"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3::zero, c.radius, c.mask, c.q)), c.found);
  }
}

// A mesh collider's shape comes and goes with its mesh and its convex flag:
// each query in turn finds it exactly while it has a shape.
TEST(PhysicsTest, AMeshColliderTouchesOnlyWhileItHasAShape) {
  test::World world;
  auto pyramid = New<Mesh>();
  // The tip is at y = 1. The probe below is centred at y = 1.5 with radius 0.6 and so reaches down
  // to 0.9, overlapping the tip by 0.1.
  pyramid->vertices = {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}, {0, 1, 0}};
  auto mesh = At("mesh", {0, 0, 0})->AddComponent<MeshCollider>();
  auto none = New<Mesh>();
  // The rows run in order on one collider. Each row without a shape is followed by one that has it
  // again, so an empty answer that stuck would show as well as a shape that stayed too long.
  struct Case {
    const char* what;
    bool convex;
    Ref<Mesh> shared;
    bool found;
  } cases[] = {
      {"convex", true, pyramid, true},        {"not convex", false, pyramid, false},
      {"convex again", true, pyramid, true},  {"no mesh", true, Ref<Mesh>(), false},
      {"no vertex", true, none, false},       {"its mesh back", true, pyramid, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both are plain members, so writing them runs no code of the collider. The next query has to
    // notice the change by itself.
    mesh->convex = c.convex;
    mesh->sharedMesh = c.shared;
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(0, 1.5f, 0), 0.6f)).size(), c.found ? 1u : 0u);
    EXPECT_EQ(mesh->worldShape().empty, !c.found);
  }
}

// Shapes are placed from one walk up the chain: turned, non-uniformly and
// negatively scaled parents, and chains deeper than one walk holds, give the
// very floats the transform's own placement gives.
TEST(PhysicsTest, ShapesThroughTurnedAndScaledParentsAreThoseOfTheTransformBitForBit) {
  test::World world;
  // Compares without tolerance. Unlike SameShape below, == takes 0 and -0 as equal.
  auto same = [](Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  for (int depth : {1, 2, 5, 16, 17, 30}) {
    SCOPED_TRACE("depth " + std::to_string(depth));
    Ref<GameObject> top = At("top", {3.1f, -0.7f, 12.5f});
    Ref<GameObject> leaf = top;
    // Starts at 1, so depth 1 adds no link and the colliders sit on the root itself; depth 30 adds
    // 29 links.
    for (int k = 1; k < depth; ++k) {
      auto next = GameObject::Create("link");
      next->transform()->SetParent(leaf->transform(), false);
      next->transform()->set_localPosition({0.3f * k, -1.1f, 0.7f / k});
      next->transform()->set_localRotation(Quaternion::Euler({17.0f * k, -33.0f + k, 5.5f * k}));
      // Each third link mirrors x, and no link scales its axes alike. Combined with the turns,
      // this makes the result depend on the exact order of the arithmetic. For k = 3 the scale is
      // (-1.25, 0.9, 1.05).
      next->transform()->set_localScale({k % 3 == 0 ? -1.25f : 1.1f, 0.9f, k % 2 ? 1.05f : 0.8f});
      leaf = next;
    }
    Transform* t = leaf->transform();
    auto sphere = leaf->AddComponent<SphereCollider>();
    sphere->center = {0.25f, -1.5f, 0.125f};
    auto capsule = leaf->AddComponent<CapsuleCollider>();
    capsule->center = {-0.5f, 0.75f, 2};
    // Direction 2 lays the capsule along its local z axis, which is why the expected values below
    // use scale.z and the forward vector.
    capsule->direction = 2;
    capsule->radius = 0.3f, capsule->height = 5;
    auto box = leaf->AddComponent<BoxCollider>();
    box->center = {1, 2, 3};
    auto controller = leaf->AddComponent<CharacterController>();
    controller->center = {0, 1, 0.5f};
    auto mesh = leaf->AddComponent<MeshCollider>();
    // The mesh is made here and held only through the collider, which is enough for the vertices
    // to be filled in and read back through sharedMesh.
    mesh->sharedMesh = New<Mesh>();
    mesh->sharedMesh->vertices = {{-1, 0, 0}, {1, 0.5f, 0}, {0, 2, -1}, {0.5f, -1, 3}};
    mesh->convex = true;

    const Vector3 scale = t->lossyScale();
    const Quaternion turn = t->rotation();
    const physics::WorldShape s = sphere->worldShape();
    EXPECT_TRUE(same(s.a, t->TransformPoint(sphere->center)) && same(s.b, s.a));
    // A sphere stays round under uneven scale: its radius of 0.5 grows by the largest absolute
    // axis. A scale of (-1.25, 0.9, 1.05) gives 0.625.
    EXPECT_EQ(s.radius, 0.5f * std::max(std::fabs(scale.x), std::max(std::fabs(scale.y), std::fabs(scale.z))));
    const physics::WorldShape c = capsule->worldShape();
    // Half the length between the centres of the two round ends. At depth 1 the scale is 1, so it
    // is 5 * 0.5 - 0.3 = 2.2. The floor of 0 covers a capsule shorter than its own diameter, whose
    // ends then fall together as in a sphere.
    const float half = std::max(0.0f, 5 * std::fabs(scale.z) * 0.5f - c.radius);
    EXPECT_TRUE(same(c.a, t->TransformPoint(capsule->center) - (turn * Vector3::forward) * half));
    EXPECT_TRUE(same(c.b, t->TransformPoint(capsule->center) + (turn * Vector3::forward) * half));
    const physics::WorldShape b = box->worldShape();
    EXPECT_TRUE(same(b.center, t->TransformPoint(box->center)));
    // The axes come from the rotation alone and keep unit length; scale does not enter them.
    EXPECT_TRUE(same(b.axis[0], turn * Vector3::right) && same(b.axis[2], turn * Vector3::forward));
    const physics::WorldShape cc = controller->worldShape();
    // A controller stays upright: its centre offset is scaled but not turned, and its ends lie
    // along the world's up axis whatever the rotation of the object. The centre therefore cannot
    // be had from TransformPoint, as it is for the other shapes.
    const Vector3 middle = t->position() + Vector3::Scale(controller->center, scale);
    EXPECT_TRUE(same(cc.a, middle - Vector3::up * std::max(0.0f, 2 * std::fabs(scale.y) * 0.5f - cc.radius)));
    const physics::WorldShape m = mesh->worldShape();
    // An assertion rather than an expectation, because the loop below indexes four points.
    ASSERT_EQ(m.points.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(same(m.points[i], t->TransformPoint(mesh->sharedMesh->vertices[i])));
    // Placed after its parent through the cache: only its own level is read.
    physics::PlacementCache cache;
    // At depth 1 the leaf is the root, so the cache is asked here for the parent of an object that
    // has none and must accept that.
    cache.Of(t->parentRaw());
    const physics::Placement& viaParent = cache.Of(t);
    const Quaternion r = viaParent.Rotation();
    EXPECT_TRUE(same(viaParent.Point(box->center), t->TransformPoint(box->center)));
    EXPECT_TRUE(same(viaParent.Position(), t->position()) && same(viaParent.LossyScale(), scale));
    // Compared component by component: a quaternion and its negation turn alike but are not the
    // same floats.
    EXPECT_TRUE(r.x == turn.x && r.y == turn.y && r.z == turn.z && r.w == turn.w);
    // Destroying the top takes the whole chain and its colliders along, so the next depth starts
    // with an empty scene.
    DestroyImmediate(top);
  }
}

// Bit for bit: every float of two shapes, and a hull's corners.
bool SameShape(const physics::WorldShape& x, const physics::WorldShape& y) {
  // Comparing the bit patterns tells 0 from -0 and lets a NaN equal itself, neither of which == on
  // floats does.
  auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
  auto same = [&](Vector3 a, Vector3 b) { return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z); };
  // The point counts are compared before any point is read. The loop over the corners below runs
  // only while equal holds, so it cannot index past the end of the shorter list.
  bool equal = x.box == y.box && x.hull == y.hull && x.empty == y.empty && same(x.a, y.a) && same(x.b, y.b) &&
               bits(x.radius) == bits(y.radius) && same(x.center, y.center) && same(x.half, y.half) &&
               x.points.size() == y.points.size() && x.faces == y.faces;
  for (int i = 0; i < 3; ++i) equal = equal && same(x.axis[i], y.axis[i]);
  for (size_t i = 0; equal && i < x.points.size(); ++i) equal = same(x.points[i], y.points[i]);
  return equal;
}

// A shape is placed anew only when a level of its chain or a field of its
// collider changed: after each change, of any level, by any member, the
// shape and bounds are the very floats a fresh placement gives.
TEST(PhysicsTest, KeptShapesFollowEveryChangeOfTheirChainAndOfTheirCollider) {
  test::World world;
  auto top = At("top", {1, 2, 3});
  auto mid = GameObject::Create("mid");
  mid->transform()->SetParent(top->transform(), false);
  mid->transform()->set_localPosition({0.5f, 0, -1});
  mid->transform()->set_localRotation(Quaternion::Euler({10, 20, 30}));
  // Uneven scale above a leaf that will itself be turned: such a chain cannot be reduced to one
  // position, rotation and scale, so each level matters.
  mid->transform()->set_localScale({1.5f, 0.75f, 1.25f});
  auto leaf = GameObject::Create("leaf");
  leaf->transform()->SetParent(mid->transform(), false);
  leaf->transform()->set_localPosition({0, 1, 0.25f});
  auto other = At("other", {-4, 1, 0});
  other->transform()->set_localScale({2, 2, -2});
  other->transform()->set_rotation(Quaternion::Euler({0, 45, 0}));
  auto bridge = At("bridge", {7, 0, 0});

  auto sphere = leaf->AddComponent<SphereCollider>();
  sphere->center = {0.25f, 0, 0};
  auto capsule = leaf->AddComponent<CapsuleCollider>();
  auto box = leaf->AddComponent<BoxCollider>();
  auto controller = leaf->AddComponent<CharacterController>();
  auto mesh = leaf->AddComponent<MeshCollider>();
  mesh->sharedMesh = New<Mesh>();
  mesh->sharedMesh->vertices = {{-1, 0, 0}, {1, 0.5f, 0}, {0, 2, -1}, {0.5f, -1, 3}};
  mesh->convex = true;
  // A collider halfway up the chain: changes to top and mid must reach it, while changes to leaf
  // must leave its shape as it was.
  auto onMid = mid->AddComponent<BoxCollider>();
  // Deeper than a kept chain holds, below the top.
  Ref<GameObject> deep = top;
  // Ten links hang below top, beside the branch of mid and leaf. Changes to top must reach the
  // sphere at their end although nothing near it changes.
  for (int k = 0; k < 10; ++k) {
    auto next = GameObject::Create("deep");
    next->transform()->SetParent(deep->transform(), false);
    next->transform()->set_localPosition({0.1f, 0.2f, 0});
    deep = next;
  }
  auto deepSphere = deep->AddComponent<SphereCollider>();
  std::vector<Ref<Collider>> colliders = {sphere, capsule, box, controller, mesh, onMid, deepSphere};

  // Compares what each collider answers, which may be a kept shape, with one computed on the spot
  // from a new walk of the transform chain. The bounds are held against those of the same fresh
  // shape, so a kept box that went stale is found too.
  auto check = [&](const std::vector<Ref<Collider>>& list) {
    for (const Ref<Collider>& c : list) {
      SCOPED_TRACE(typeid(*c).name() + std::string(" on ") + c->gameObject()->name());
      const physics::WorldShape fresh = c->ShapeAt(physics::Placement(c->transform()));
      EXPECT_TRUE(SameShape(c->worldShape(), fresh));
      physics::WorldShape bounds, expected;  // compared bit for bit as the corners of shapes
      const Bounds b = c->bounds(), e = physics::ShapeBounds(fresh);
      bounds.a = b.center, bounds.b = b.extents, expected.a = e.center, expected.b = e.extents;
      EXPECT_TRUE(SameShape(bounds, expected));
    }
  };
  using Space = Transform::Space;
  Transform* t = top->transform();
  Transform* m = mid->transform();
  Transform* l = leaf->transform();
  // The rows run in order on one scene, and each starts from what the earlier ones left; moving a
  // row changes what later ones test. Two are easy to miss by comparing references or values: the
  // mesh corner is edited in place, with the same Mesh and vertex count, and the negative zero
  // equals the old centre under ==.
  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"top moved", [&] { t->set_position({1.5f, 2, 3}); }},
      {"top turned", [&] { t->set_rotation(Quaternion::Euler({0, 30, 0})); }},
      {"top scaled", [&] { t->set_localScale({1, 2, 0.5f}); }},
      {"top's euler angles", [&] { t->set_eulerAngles({5, 0, 0}); }},
      {"mid's local position", [&] { m->set_localPosition({0.25f, 0.5f, -1}); }},
      {"mid's local rotation", [&] { m->set_localRotation(Quaternion::Euler({0, 0, 90})); }},
      {"mid's local euler angles", [&] { m->set_localEulerAngles({15, 0, 0}); }},
      {"mid's local scale", [&] { m->set_localScale({-1, 1, 2}); }},
      {"mid translated in its own frame", [&] { m->Translate({0, 1, 0}); }},
      {"mid translated in the world", [&] { m->Translate({0, 1, 0}, Space::World); }},
      {"mid rotated in its own frame", [&] { m->Rotate({0, 0, 20}); }},
      {"mid rotated in the world", [&] { m->Rotate({0, 20, 0}, Space::World); }},
      {"mid looks at a point", [&] { m->LookAt({5, 5, 5}); }},
      {"mid placed at a world point", [&] { m->set_position({2, 2, 2}); }},
      {"leaf's position", [&] { l->set_localPosition({0, 2, 0.25f}); }},
      {"leaf's rotation", [&] { l->set_rotation(Quaternion::Euler({0, 90, 0})); }},
      {"leaf re-parented keeping its world placement", [&] { l->SetParent(other->transform(), true); }},
      {"leaf re-parented keeping its local placement", [&] { l->SetParent(m, false); }},
      {"mid re-parented below other", [&] { m->SetParent(other->transform(), false); }},
      {"mid made a root", [&] { m->SetParent(static_cast<Transform*>(nullptr), true); }},
      {"mid put back, then top's children detached",
       [&] {
         // The previous row made mid a root, so it must be back under top before detaching can
         // affect it. Detaching also cuts off the deep chain, so that sphere's chain loses its top
         // level.
         m->SetParent(t, false);
         t->DetachChildren();
       }},
      {"leaf moved through a parent destroyed after it left",
       [&] {
         // The check while the leaf hangs below bridge makes the colliders keep shapes placed
         // through bridge. After the leaf has left and bridge is destroyed, none of that may be
         // used again.
         l->SetParent(bridge->transform(), false);
         check(colliders);
         l->SetParent(m, false);
         DestroyImmediate(bridge);
       }},
      {"sphere's centre", [&] { sphere->center = {0, 0, 1}; }},
      {"sphere's radius", [&] { sphere->radius = 2; }},
      {"capsule's centre", [&] { capsule->center = {1, 0, 0}; }},
      {"capsule's radius", [&] { capsule->radius = 0.25f; }},
      {"capsule's height", [&] { capsule->height = 5; }},
      {"capsule's direction", [&] { capsule->direction = 0; }},
      {"box's centre", [&] { box->center = {0, 1, 0}; }},
      {"box's size", [&] { box->size = {3, 1, 2}; }},
      {"controller's centre", [&] { controller->center = {0, 0.5f, 0}; }},
      {"controller's radius", [&] { controller->radius = 1; }},
      {"controller's height", [&] { controller->height = 4; }},
      {"mesh's corner", [&] { mesh->sharedMesh->vertices[0] = {-2, 0, 0}; }},
      {"a negative zero centre", [&] { sphere->center = {-0.0f, 0, 1}; }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this first check no shape would be in use from before the change, and the check
    // after it could not catch a stale one.
    check(colliders);  // kept as they are now
    c.change();
    check(colliders);
  }
  // A clone of the leaf placed under another parent has shapes of its own.
  auto clone = Instantiate(leaf, other->transform());
  std::vector<Ref<Collider>> cloned;
  for (auto& c : clone->GetComponents<Collider>()) cloned.push_back(c);
  // The leaf carries five colliders: sphere, capsule, box, controller and mesh. The ones on mid
  // and on the deep chain are not part of the clone.
  ASSERT_EQ(cloned.size(), 5u);
  check(cloned);
  // Only the clone hangs below other by now; the original leaf was put back under mid. The clone's
  // shapes must move and the originals must stay, though both see the shared change count rise.
  other->transform()->set_position({0, -3, 0});
  check(cloned);
  check(colliders);
}

// A kept shape is used without a walk of its chain while the shared count
// of transform changes stands: every way a placement, a parent or a
// transform's existence changes must raise it.
TEST(PhysicsTest, EveryChangeOfAnyTransformRaisesTheSharedChangeCount) {
  test::World world;
  auto top = At("top", {1, 2, 3});
  auto child = At("child", {0, 1, 0});
  child->transform()->SetParent(top->transform(), false);
  auto other = At("other", {4, 0, 0});
  Transform* t = top->transform();
  Transform* c = child->transform();
  using Space = Transform::Space;
  // Each re-parenting row finds the child under a different parent from the one it sets, so every
  // one of them is a real change: top to other, other to top, then top to none.
  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"local position", [&] { c->set_localPosition({0, 2, 0}); }},
      {"local rotation", [&] { c->set_localRotation(Quaternion::Euler({0, 10, 0})); }},
      {"local euler angles", [&] { c->set_localEulerAngles({0, 20, 0}); }},
      {"local scale", [&] { c->set_localScale({2, 2, 2}); }},
      {"world position", [&] { c->set_position({1, 1, 1}); }},
      {"world rotation", [&] { c->set_rotation(Quaternion::Euler({30, 0, 0})); }},
      {"world euler angles", [&] { c->set_eulerAngles({0, 0, 40}); }},
      {"translated in its own frame", [&] { c->Translate({1, 0, 0}); }},
      {"translated in the world", [&] { c->Translate({1, 0, 0}, Space::World); }},
      {"rotated in its own frame", [&] { c->Rotate({0, 5, 0}); }},
      {"rotated in the world", [&] { c->Rotate({0, 5, 0}, Space::World); }},
      {"looks at a point", [&] { c->LookAt({9, 9, 9}); }},
      {"re-parented keeping its world placement", [&] { c->SetParent(other->transform(), true); }},
      {"re-parented keeping its local placement", [&] { c->SetParent(t, false); }},
      {"made a root", [&] { c->SetParent(static_cast<Transform*>(nullptr), true); }},
      {"children detached", [&] {
         c->SetParent(t, false);
         // Read again here because SetParent above has already raised the count. The outer
         // comparison would pass even if DetachChildren raised nothing.
         const uint64_t before = Transform::anyChangeStamp();
         t->DetachChildren();
         EXPECT_GT(Transform::anyChangeStamp(), before);
       }},
      {"an object made", [&] { GameObject::Create("new"); }},
      {"a clone made under a parent", [&] { Instantiate(child, other->transform()); }},
      {"a destroyed tree let go", [&] {
         Ref<GameObject> parent = At("parent", {0, 0, 0});
         GameObject::Create("leaf")->transform()->SetParent(parent->transform(), false);
         DestroyImmediate(parent);
         // Taken after the destruction, so that only the end of the transforms, when the last
         // reference goes, can account for the rise checked next.
         const uint64_t before = Transform::anyChangeStamp();
         parent = {};  // the last reference: the transforms end
         EXPECT_GT(Transform::anyChangeStamp(), before);
       }},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.what);
    const uint64_t before = Transform::anyChangeStamp();
    k.change();
    EXPECT_GT(Transform::anyChangeStamp(), before);
  }
  // Reading placements changes nothing.
  auto still = At("still", {1, 1, 1});
  // Read after the object was made, since making one raises the count itself.
  const uint64_t before = Transform::anyChangeStamp();
  (void)still->transform()->position();
  (void)still->transform()->TransformPoint({1, 0, 0});
  (void)still->transform()->rotation();
  EXPECT_EQ(Transform::anyChangeStamp(), before);
}

// The query rejects far shapes by their bounds first; at the boundary, one
// float at a time, its answer stays the exact test's, for every shape.
TEST(PhysicsTest, OverlapSphereAnswersAsTheExactTestAtEveryFloatAcrossTheBoundary) {
  test::World world;
  // In the sphere row a radius of 0.5 and a probe of 1 touch at x = 1.5. The far row does the same
  // near 1e6, where neighbouring floats are 0.0625 apart, so rounding in a bounds test weighs
  // most. The last row probes with a bare point of radius 0.
  struct Case {
    const char* what;
    Vector3 at;         // the shape's object
    Vector3 touch;      // a probe centre about where it touches
    Vector3 away;       // out of the shape
    float radius;       // of the probe
  } cases[] = {
      {"sphere", {0, 0, 0}, {1.5f, 0, 0}, {1, 0, 0}, 1},
      {"turned box", {0, 0, 0}, {0, 0, 1.5f}, {0, 0, 1}, 0.75f},
      {"capsule end", {0, 0, 0}, {0, 2.25f, 0}, {0, 1, 0}, 0.25f},
      {"capsule side, diagonal", {0, 0, 0}, {0.6f, 0, 0.6f}, {1, 0, 1}, 0.25f},
      {"box corner", {0, 0, 0}, {0.9f, 0.9f, 0.9f}, {1, 1, 1}, 0.3f},
      {"far out", {1e6f, 0, 0}, {1e6f + 1.5f, 0, 0}, {1, 0, 0}, 1},
      {"tiny probe", {3, -2, 1}, {3.5f, -2, 1}, {1, 0, 0}, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto go = At("shape", c.at);
    Ref<Collider> collider;
    const std::string what = c.what;
    if (what == "turned box" || what == "box corner") {
      auto box = go->AddComponent<BoxCollider>();
      // Only this row turns its box. The corner row keeps it aligned, so that the probe leaves
      // along the diagonal.
      if (what == "turned box") go->transform()->set_rotation(Quaternion::Euler({0, 30, 10}));
      // The lambdas below hold collider by reference, so it is set once the shape's kind is known
      // and they can be written once for all kinds.
      collider = box;
    } else if (what.rfind("capsule", 0) == 0) {
      collider = go->AddComponent<CapsuleCollider>();
    } else {
      collider = go->AddComponent<SphereCollider>();
    }
    // Moves each coordinate to the next float in the direction of away. Where away is 0 the target
    // equals the coordinate, and nextafter returns it unchanged, so the probe stays on its line.
    auto step = [&](Vector3 p, float toward) {
      return Vector3(std::nextafter(p.x, p.x + toward * c.away.x), std::nextafter(p.y, p.y + toward * c.away.y),
                     std::nextafter(p.z, p.z + toward * c.away.z));
    };
    // The reference answer: the probe is a sphere, written as a capsule whose two ends coincide,
    // and goes straight to Overlap without any test of bounds.
    auto exact = [&](Vector3 p) {
      physics::WorldShape probe;
      probe.a = probe.b = p;
      probe.radius = c.radius;
      return physics::Overlap(probe, collider->worldShape());
    };
    // The boundary by halves along the way out, then out one float at a time
    // until apart and a few beyond.
    Vector3 in = c.at, out = c.touch + c.away * 2.0f;
    // The search by halves needs one end inside and one outside, and it keeps this true in each
    // round. For the sphere row the ends are x = 0 and x = 3.5.
    ASSERT_TRUE(exact(in));
    ASSERT_FALSE(exact(out));
    // Each round halves the gap, and 64 rounds are more than a float's precision can use. In the
    // end the two points are neighbours or nearly so, and further rounds change nothing.
    for (int i = 0; i < 64; ++i) {
      const Vector3 half = (in + out) * 0.5f;
      (exact(half) ? in : out) = half;
    }
    Vector3 p = in;
    bool sawApart = false;
    // Starts at the last point known to overlap and walks outward. The walk ends at the first
    // point apart; the limit of 4096 only stops a walk that never gets there.
    for (int i = 0; i < 4096 && !sawApart; ++i, p = step(p, 1e30f)) {
      const bool found = !Physics::OverlapSphere(p, c.radius).empty();
      ASSERT_EQ(found, exact(p)) << "at float step " << i;
      sawApart = !found;
    }
    // If the walk never left the shape, the comparisons above would have covered one side of the
    // boundary only.
    EXPECT_TRUE(sawApart);
    // Goes on a few floats past the first miss, where rounding could still make the two answers
    // differ.
    for (int i = 0; i < 8; ++i, p = step(p, 1e30f)) EXPECT_EQ(!Physics::OverlapSphere(p, c.radius).empty(), exact(p));
    // The query is judged by whether it finds anything at all, so a shape left over from this row
    // could spoil the next one.
    DestroyImmediate(go);
  }
}

TEST(PhysicsTest, RaycastFindsTheNearestHitWithPointNormalAndDistance) {
  test::World world;
  auto box = At("box", {0, 0, 5});
  box->AddComponent<BoxCollider>()->size = Vector3(2, 2, 2);
  At("sphere", {0, 0, 10})->AddComponent<SphereCollider>()->radius = 1;
  auto capsule = At("capsule", {3, 0, 0}, "Monster");
  capsule->AddComponent<CapsuleCollider>();

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "box");
  // The box is centred at z = 5 and is 2 deep, so its near face is at z = 4. The normal points
  // back at the ray's origin.
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4);
  // The box and the sphere both lie on the ray. The capsule at x = 3 is well off it.
  EXPECT_EQ(Physics::RaycastAll(Vector3::zero, Vector3::forward).size(), 2u);
  // The limit of 3.9 ends just short of the face at 4.
  EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward, hit, 3.9f));
  // A ray that starts inside a collider does not hit it.
  ASSERT_TRUE(Physics::Raycast({0, 0, 5}, Vector3::forward, hit));
  // The ray starts at the centre of the box, so the next surface is the sphere's, at 10 - 1 = 9.
  // The point is in world space, not measured from the origin of the ray.
  EXPECT_EQ(hit.collider->gameObject()->name(), "sphere");
  EXPECT_NEAR(hit.point.z, 9.0f, 1e-4);
  // The capsule's body along x, on its own layer only.
  ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, Vector3::right, hit, 10, LayerMask::GetMask({"Monster"})));
  // The capsule stands at x = 3 with radius 0.5, so its side is met at 2.5.
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4);
  // The same ray and length as before; only the mask differs, so the miss comes from the layer.
  EXPECT_FALSE(Physics::Raycast({0, 0.5f, 0}, Vector3::right, hit, 10, LayerMask::GetMask({"Ground"})));
}

TEST(PhysicsTest, ControllerMoveSlidesAlongWallsAndReportsFlags) {
  test::World world;
  auto wall = At("wall", {0, 1, 3}, "Ground");
  wall->AddComponent<BoxCollider>()->size = Vector3(10, 2, 1);  // faces z = 2.5
  auto floor = At("floor", {0, -0.5f, 0}, "Ground");
  floor->AddComponent<BoxCollider>()->size = Vector3(20, 1, 20);  // top at 0
  auto hero = At("hero", {0, 0, 0}, "Unit");
  auto cc = hero->AddComponent<CharacterController>();
  // Lifts the controller by half its height, so its lowest point is at the object's own origin and
  // y = 0 means standing on the floor.
  cc->center = Vector3(0, 1, 0);
  hero->AddComponent<CapsuleCollider>()->center = Vector3(0, 1, 0);  // same object: ignored

  // Forward and right into the wall: stops at the wall, keeps the sideways part.
  CollisionFlags flags = cc->Move(Vector3(1, 0, 4));
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
  Vector3 p = hero->transform()->position();
  EXPECT_NEAR(p.z, 2.0f, 0.02f);
  EXPECT_NEAR(p.x, 1.0f, 0.02f);
  EXPECT_EQ(cc->collisionFlags(), flags);

  // Down into the floor: grounded, standing on it.
  flags = cc->Move(Vector3(0, -1, -1));
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below));
  EXPECT_FALSE(HasFlag(flags, CollisionFlags::Sides));
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(hero->transform()->position().y, 0.0f, 0.02f);

  // Free space: no flags.
  EXPECT_EQ(cc->Move(Vector3(0, 0.5f, -0.5f)), CollisionFlags::None);
  // Grounded describes the latest move only: a move that touches nothing below clears it.
  EXPECT_FALSE(cc->isGrounded());
}

TEST(PhysicsTest, ControllerIgnoresTriggersIgnoredLayersAndDoesNotMoveWhenDisabled) {
  test::World world;
  auto trigger = At("trigger", {0, 1, 2}, "Ground");
  // The trigger stands across the hero's path at z = 2, so a move that took it for a solid would
  // stop there.
  auto box = trigger->AddComponent<BoxCollider>();
  box->isTrigger = true;
  auto monster = At("monster", {0, 0, 4}, "Monster");
  monster->AddComponent<CharacterController>()->center = Vector3(0, 1, 0);
  auto hero = At("hero", {0, 0, 0}, "Unit");
  auto cc = hero->AddComponent<CharacterController>();
  cc->center = Vector3(0, 1, 0);

  EXPECT_EQ(cc->Move(Vector3(0, 0, 4)), CollisionFlags::None);  // Unit and Monster ignore each other
  // The hero ends at the very place of the monster, having passed through the trigger on the way.
  EXPECT_NEAR(hero->transform()->position().z, 4.0f, 1e-4);

  Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Unit"), LayerMask::NameToLayer("Monster"), false);
  // Put back to the start so that the same move can be compared; only the matrix has changed.
  hero->transform()->set_position(Vector3::zero);
  EXPECT_TRUE(HasFlag(cc->Move(Vector3(0, 0, 4)), CollisionFlags::Sides));
  EXPECT_NEAR(hero->transform()->position().z, 3.0f, 0.02f);  // two radii before the other

  cc->set_enabled(false);
  // A disabled controller reports no contact and leaves the object where it was, even though the
  // way back is free of solid colliders.
  EXPECT_EQ(cc->Move(Vector3(0, 0, -3)), CollisionFlags::None);
  EXPECT_NEAR(hero->transform()->position().z, 3.0f, 0.02f);
}

TEST(PhysicsTest, SimpleMoveFallsUntilGroundedAtTheFramesSpeed) {
  // Frames last 0.1 seconds, which the expected distances below rely on.
  test::World world(0.1);
  auto floor = At("floor", {0, -0.5f, 0}, "Ground");
  floor->AddComponent<BoxCollider>()->size = Vector3(100, 1, 100);
  auto hero = At("hero", {0, 0.3f, 0}, "Unit");
  auto cc = hero->AddComponent<CharacterController>();
  cc->center = Vector3(0, 1, 0);
  bool grounded = false;
  int frames = 0;
  // The feet start 0.3 above the floor. The limit of 20 frames ends the test with a failure,
  // rather than a hang, if the fall never reaches the ground.
  while (!grounded && frames < 20) {
    world.RunFrames(1);
    grounded = cc->SimpleMove(Vector3(2, 5, 0));  // the upward part is ignored
    ++frames;
  }
  EXPECT_TRUE(grounded);
  // Landing in the first frame would mean the hero was snapped to the floor instead of falling.
  EXPECT_GT(frames, 1);
  EXPECT_NEAR(hero->transform()->position().y, 0.0f, 0.02f);
  // SimpleMove takes a speed, not a distance: 2 per second over 0.1 seconds is 0.2 a frame, so 5
  // frames would give x = 1. The fall must not slow the sideways part.
  EXPECT_NEAR(hero->transform()->position().x, 0.2f * frames, 0.02f);
  EXPECT_NEAR(cc->velocity().x, 2.0f, 0.05f);
}

// Records the trigger messages of its object as "<message>:<other>@<frame>".
class ContactProbe : public Behaviour {
 public:
  // Shared by all probes, so that the entries of both sides of a contact land in one list in the
  // order they were heard. It must point to a live vector before any message arrives.
  static inline std::vector<std::string>* journal = nullptr;
  void Note(const char* what, const Variant& arg) {
    std::string other = "?";
    // The argument may hold no object at all, or a reference that is empty; both leave the other's
    // name as a question mark.
    if (arg.objectRef() && *arg.objectRef()) other = (*arg.objectRef())->name();
    // The name of the hearing object comes first, as in "zone.enter:bolt@2": zone heard in frame 2
    // that bolt came in.
    journal->push_back(gameObject()->name() + "." + what + ":" + other + "@" + std::to_string(Time::frameCount()));
  }
};

TEST(PhysicsTest, TriggerContactsEnterAndExitInTheFixedStep) {
  test::World world(0.1);
  // Makes the fixed step as long as the frame, so that steps keep pace with the frames counted in
  // the journal.
  Time::set_fixedDeltaTime(0.1f);
  // Only enter and exit are registered. Stay messages require no receiver and therefore leave no
  // entry.
  TypeRegistry::Class<ContactProbe, Behaviour>("engine.test.ContactProbe")
      .Message("OnTriggerEnter", [](ContactProbe& p, const Variant& arg) { p.Note("enter", arg); })
      .Message("OnTriggerExit", [](ContactProbe& p, const Variant& arg) { p.Note("exit", arg); });
  std::vector<std::string> journal;
  ContactProbe::journal = &journal;

  auto zone = At("zone", {0, 0, 0});
  zone->AddComponent<SphereCollider>()->isTrigger = true;
  zone->AddComponent<ContactProbe>();
  auto bolt = At("bolt", {3, 0, 0});
  bolt->AddComponent<SphereCollider>()->radius = 0.2f;
  auto body = bolt->AddComponent<Rigidbody>();
  body->isKinematic = true;
  bolt->AddComponent<ContactProbe>();
  // It overlaps the zone from the start, so any entry naming it would show that a pair without a
  // body or controller was counted.
  auto still = At("still", {0.2f, 0, 0});  // no body, no controller: no contact
  still->AddComponent<SphereCollider>();

  world.RunFrames(1);
  EXPECT_TRUE(journal.empty());
  // The move is only pending here; the next step applies it before it looks for pairs. At x = 0.5
  // the bolt is within the 0.5 + 0.2 of the two radii.
  body->MovePosition({0.5f, 0, 0});
  world.RunFrames(1);
  // The zone hears first because its collider was registered first.
  EXPECT_EQ(journal, (std::vector<std::string>{"zone.enter:bolt@2", "bolt.enter:zone@2"}));
  journal.clear();
  world.RunFrames(2);
  EXPECT_TRUE(journal.empty());  // staying inside is no new contact
  // This is the fifth frame: one before the entry, one for it, two inside and this one. At a
  // distance of 3 the spheres are far apart.
  body->MovePosition({3, 0, 0});
  world.RunFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"zone.exit:bolt@5", "bolt.exit:zone@5"}));
  journal.clear();
  body->MovePosition({0, 0, 0});
  world.RunFrames(1);
  // Nothing moves here; switching the object off is what ends the pair. The bolt is no longer
  // there to hear it, so the expected list has an exit for the zone alone.
  bolt->SetActive(false);
  world.RunFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"zone.enter:bolt@6", "bolt.enter:zone@6", "zone.exit:bolt@7"}));
  // The vector is local to this test while the pointer is static, so it must not be left pointing
  // at it.
  ContactProbe::journal = nullptr;
}

}  // namespace
}  // namespace engine
