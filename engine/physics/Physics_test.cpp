#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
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

Ref<GameObject> At(const char* name, Vector3 p, const char* layer = "Default") {
  auto go = GameObject::Create(name);
  go->transform()->set_position(p);
  go->set_layer(LayerMask::NameToLayer(layer));
  return go;
}

std::vector<std::string> Names(const std::vector<Ref<Collider>>& cs) {
  std::vector<std::string> out;
  for (auto& c : cs) out.push_back(c->gameObject()->name());
  return out;
}

TEST(PhysicsTest, CollisionMatrixComesFromTheContent) {
  test::World world;
  const int unit = LayerMask::NameToLayer("Unit"), monster = LayerMask::NameToLayer("Monster");
  const int ground = LayerMask::NameToLayer("Ground"), invisible = LayerMask::NameToLayer("Invisible");
  ASSERT_GE(invisible, 0);
  struct Case {
    int a, b;
    bool ignored;
  } cases[] = {{unit, monster, true}, {monster, unit, true}, {unit, unit, true},
               {unit, ground, false}, {invisible, unit, true}, {ground, ground, false}};
  for (auto& c : cases) {
    SCOPED_TRACE(LayerMask::LayerToName(c.a) + " / " + LayerMask::LayerToName(c.b));
    EXPECT_EQ(Physics::GetIgnoreLayerCollision(c.a, c.b), c.ignored);
  }
  Physics::IgnoreLayerCollision(unit, monster, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(monster, unit));
}

TEST(PhysicsTest, MalformedSettingsAreFormatErrors) {
  test::World world;
  const std::string dir = test::World::TempDir();
  const char* bad[] = {"[1]", "{\"ignore\": 3}", "{\"ignore\": [[\"Unit\"]]}", "{\"ignore\": [[\"Unit\", \"Nowhere\"]]}",
                       "{\"ignore\": "};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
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
  auto off = At("off", {0, 0, -1})->AddComponent<SphereCollider>();
  off->set_enabled(false);
  auto inactive = At("inactive", {0, -1, 0});
  inactive->AddComponent<SphereCollider>();
  inactive->SetActive(false);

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

// Shapes are placed from one walk up the chain: turned, non-uniformly and
// negatively scaled parents, and chains deeper than one walk holds, give the
// very floats the transform's own placement gives.
TEST(PhysicsTest, ShapesThroughTurnedAndScaledParentsAreThoseOfTheTransformBitForBit) {
  test::World world;
  auto same = [](Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  for (int depth : {1, 2, 5, 16, 17, 30}) {
    SCOPED_TRACE("depth " + std::to_string(depth));
    Ref<GameObject> top = At("top", {3.1f, -0.7f, 12.5f});
    Ref<GameObject> leaf = top;
    for (int k = 1; k < depth; ++k) {
      auto next = GameObject::Create("link");
      next->transform()->SetParent(leaf->transform(), false);
      next->transform()->set_localPosition({0.3f * k, -1.1f, 0.7f / k});
      next->transform()->set_localRotation(Quaternion::Euler({17.0f * k, -33.0f + k, 5.5f * k}));
      next->transform()->set_localScale({k % 3 == 0 ? -1.25f : 1.1f, 0.9f, k % 2 ? 1.05f : 0.8f});
      leaf = next;
    }
    Transform* t = leaf->transform();
    auto sphere = leaf->AddComponent<SphereCollider>();
    sphere->center = {0.25f, -1.5f, 0.125f};
    auto capsule = leaf->AddComponent<CapsuleCollider>();
    capsule->center = {-0.5f, 0.75f, 2};
    capsule->direction = 2;
    capsule->radius = 0.3f, capsule->height = 5;
    auto box = leaf->AddComponent<BoxCollider>();
    box->center = {1, 2, 3};
    auto controller = leaf->AddComponent<CharacterController>();
    controller->center = {0, 1, 0.5f};
    auto mesh = leaf->AddComponent<MeshCollider>();
    mesh->sharedMesh = New<Mesh>();
    mesh->sharedMesh->vertices = {{-1, 0, 0}, {1, 0.5f, 0}, {0, 2, -1}, {0.5f, -1, 3}};
    mesh->convex = true;

    const Vector3 scale = t->lossyScale();
    const Quaternion turn = t->rotation();
    const physics::WorldShape s = sphere->worldShape();
    EXPECT_TRUE(same(s.a, t->TransformPoint(sphere->center)) && same(s.b, s.a));
    EXPECT_EQ(s.radius, 0.5f * std::max(std::fabs(scale.x), std::max(std::fabs(scale.y), std::fabs(scale.z))));
    const physics::WorldShape c = capsule->worldShape();
    const float half = std::max(0.0f, 5 * std::fabs(scale.z) * 0.5f - c.radius);
    EXPECT_TRUE(same(c.a, t->TransformPoint(capsule->center) - (turn * Vector3::forward) * half));
    EXPECT_TRUE(same(c.b, t->TransformPoint(capsule->center) + (turn * Vector3::forward) * half));
    const physics::WorldShape b = box->worldShape();
    EXPECT_TRUE(same(b.center, t->TransformPoint(box->center)));
    EXPECT_TRUE(same(b.axis[0], turn * Vector3::right) && same(b.axis[2], turn * Vector3::forward));
    const physics::WorldShape cc = controller->worldShape();
    const Vector3 middle = t->position() + Vector3::Scale(controller->center, scale);
    EXPECT_TRUE(same(cc.a, middle - Vector3::up * std::max(0.0f, 2 * std::fabs(scale.y) * 0.5f - cc.radius)));
    const physics::WorldShape m = mesh->worldShape();
    ASSERT_EQ(m.points.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(same(m.points[i], t->TransformPoint(mesh->sharedMesh->vertices[i])));
    // Placed after its parent through the cache: only its own level is read.
    physics::PlacementCache cache;
    cache.Of(t->parentRaw());
    const physics::Placement& viaParent = cache.Of(t);
    const Quaternion r = viaParent.Rotation();
    EXPECT_TRUE(same(viaParent.Point(box->center), t->TransformPoint(box->center)));
    EXPECT_TRUE(same(viaParent.Position(), t->position()) && same(viaParent.LossyScale(), scale));
    EXPECT_TRUE(r.x == turn.x && r.y == turn.y && r.z == turn.z && r.w == turn.w);
    DestroyImmediate(top);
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
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4);
  EXPECT_EQ(Physics::RaycastAll(Vector3::zero, Vector3::forward).size(), 2u);
  EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward, hit, 3.9f));
  // A ray that starts inside a collider does not hit it.
  ASSERT_TRUE(Physics::Raycast({0, 0, 5}, Vector3::forward, hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "sphere");
  EXPECT_NEAR(hit.point.z, 9.0f, 1e-4);
  // The capsule's body along x, on its own layer only.
  ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, Vector3::right, hit, 10, LayerMask::GetMask({"Monster"})));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4);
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
  EXPECT_FALSE(cc->isGrounded());
}

TEST(PhysicsTest, ControllerIgnoresTriggersIgnoredLayersAndDoesNotMoveWhenDisabled) {
  test::World world;
  auto trigger = At("trigger", {0, 1, 2}, "Ground");
  auto box = trigger->AddComponent<BoxCollider>();
  box->isTrigger = true;
  auto monster = At("monster", {0, 0, 4}, "Monster");
  monster->AddComponent<CharacterController>()->center = Vector3(0, 1, 0);
  auto hero = At("hero", {0, 0, 0}, "Unit");
  auto cc = hero->AddComponent<CharacterController>();
  cc->center = Vector3(0, 1, 0);

  EXPECT_EQ(cc->Move(Vector3(0, 0, 4)), CollisionFlags::None);  // Unit and Monster ignore each other
  EXPECT_NEAR(hero->transform()->position().z, 4.0f, 1e-4);

  Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Unit"), LayerMask::NameToLayer("Monster"), false);
  hero->transform()->set_position(Vector3::zero);
  EXPECT_TRUE(HasFlag(cc->Move(Vector3(0, 0, 4)), CollisionFlags::Sides));
  EXPECT_NEAR(hero->transform()->position().z, 3.0f, 0.02f);  // two radii before the other

  cc->set_enabled(false);
  EXPECT_EQ(cc->Move(Vector3(0, 0, -3)), CollisionFlags::None);
  EXPECT_NEAR(hero->transform()->position().z, 3.0f, 0.02f);
}

TEST(PhysicsTest, SimpleMoveFallsUntilGroundedAtTheFramesSpeed) {
  test::World world(0.1);
  auto floor = At("floor", {0, -0.5f, 0}, "Ground");
  floor->AddComponent<BoxCollider>()->size = Vector3(100, 1, 100);
  auto hero = At("hero", {0, 0.3f, 0}, "Unit");
  auto cc = hero->AddComponent<CharacterController>();
  cc->center = Vector3(0, 1, 0);
  bool grounded = false;
  int frames = 0;
  while (!grounded && frames < 20) {
    world.RunFrames(1);
    grounded = cc->SimpleMove(Vector3(2, 5, 0));  // the upward part is ignored
    ++frames;
  }
  EXPECT_TRUE(grounded);
  EXPECT_GT(frames, 1);
  EXPECT_NEAR(hero->transform()->position().y, 0.0f, 0.02f);
  EXPECT_NEAR(hero->transform()->position().x, 0.2f * frames, 0.02f);
  EXPECT_NEAR(cc->velocity().x, 2.0f, 0.05f);
}

// Records the trigger messages of its object as "<message>:<other>@<frame>".
class ContactProbe : public Behaviour {
 public:
  static inline std::vector<std::string>* journal = nullptr;
  void Note(const char* what, const Variant& arg) {
    std::string other = "?";
    if (arg.objectRef() && *arg.objectRef()) other = (*arg.objectRef())->name();
    journal->push_back(gameObject()->name() + "." + what + ":" + other + "@" + std::to_string(Time::frameCount()));
  }
};

TEST(PhysicsTest, TriggerContactsEnterAndExitInTheFixedStep) {
  test::World world(0.1);
  Time::set_fixedDeltaTime(0.1f);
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
  auto still = At("still", {0.2f, 0, 0});  // no body, no controller: no contact
  still->AddComponent<SphereCollider>();

  world.RunFrames(1);
  EXPECT_TRUE(journal.empty());
  body->MovePosition({0.5f, 0, 0});
  world.RunFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"zone.enter:bolt@2", "bolt.enter:zone@2"}));
  journal.clear();
  world.RunFrames(2);
  EXPECT_TRUE(journal.empty());  // staying inside is no new contact
  body->MovePosition({3, 0, 0});
  world.RunFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"zone.exit:bolt@5", "bolt.exit:zone@5"}));
  journal.clear();
  body->MovePosition({0, 0, 0});
  world.RunFrames(1);
  bolt->SetActive(false);
  world.RunFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"zone.enter:bolt@6", "bolt.enter:zone@6", "zone.exit:bolt@7"}));
  ContactProbe::journal = nullptr;
}

}  // namespace
}  // namespace engine
