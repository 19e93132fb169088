/*
 * Checks how a damage node's trigger volume is shaped and which contacts reach its callbacks. Most
 * tests clone the node from its prefab, call CreateCollider with a range type and three numbers,
 * then read the collider that results. The contact rules are tested by calling the enter and exit
 * methods directly, while one sector test runs a frame so that the simulated world delivers the
 * contacts. The checker starts switched off, so those tests set isActiveCollider themselves. The
 * last test covers HitChecker, which hands on colliders instead of game objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "actions/ColliderChecker.h"
#include "actions/HitChecker.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "engine/assets/Resources.h"
#include "testsupport/ClientWorld.h"
#include "testsupport/SampleBattle.h"

namespace OmbrelClient::Character {
namespace {

using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4) << "x";
  EXPECT_NEAR(a.y, b.y, 1e-4) << "y";
  EXPECT_NEAR(a.z, b.z, 1e-4) << "z";
}

// A damage node cloned from the built-in template, with its checker.
class ColliderCheckerTest : public ::testing::Test {
 protected:
  // Each call clones a fresh node, so no collider carries over between cases. A failed load is
  // recorded with the world's log but does not stop the calling test, so the caller must assert
  // the returned Ref before using it.
  engine::Ref<ColliderChecker> Node() {
    auto tpl = engine::Resources::Load<engine::GameObject>("Prefab/Skill/DamageNode");
    EXPECT_TRUE(tpl) << world.log().Dump();
    if (!tpl) return {};
    return engine::Instantiate(tpl)->GetComponent<ColliderChecker>();
  }
  static engine::Ref<engine::GameObject> Tagged(const char* name, const char* tag) {
    auto go = engine::GameObject::Create(name);
    go->set_tag(tag);
    return go;
  }
  // Lives in the base fixture so that it is built before, and torn down after, the sample battle
  // that SectorTest constructs on top of it.
  test::ClientWorld world;
};

TEST_F(ColliderCheckerTest, TheDamageNodeCarriesTheCheckerOnAKinematicBody) {
  auto checker = Node();
  ASSERT_TRUE(checker);
  auto body = checker->gameObject()->GetComponent<engine::Rigidbody>();
  ASSERT_TRUE(body);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_EQ(checker->gameObject()->layer(), engine::LayerMask::NameToLayer("SkillUnit"));
  EXPECT_FALSE(checker->isActiveCollider) << "off until the damage action switches it on";
}

// For the rectangle the numbers are length, width and height: size (2, 1.8, 6), with the centre at
// half the height and half the length, (0, 0.9, 3). For types 2 and 4 they are the radius and a
// forward push, so 3 and 1 give radius 3 at (0, 0, 1), and the height plays no part.
TEST_F(ColliderCheckerTest, RangeTypesBuildTheirShapesOnTheNode) {
  struct Case {
    const char* name;
    int32_t type;
    float r1, r2, r3;
    const char* shape;  // "box", "sphere" or "" (none)
    Vector3 center, size;  // size: the box's, or (radius, 0, 0)
  } cases[] = {
      {"1 rectangle: 6 long, 2 wide, a 1.8 caster", 1, 6, 2, 1.8f, "box", {0, 0.9f, 3}, {2, 1.8f, 6}},
      {"2 circle: radius 3 pushed 1 forward", 2, 3, 1, 1.8f, "sphere", {0, 0, 1}, {3, 0, 0}},
      {"4 single: radius 2 pushed 0.5 forward", 4, 2, 0.5f, 1.8f, "sphere", {0, 0, 0.5f}, {2, 0, 0}},
      {"5 all map", 5, 3, 1, 1.8f, "", {}, {}},
      {"6 self collider", 6, 3, 1, 1.8f, "", {}, {}},
      {"7 lowest hp", 7, 3, 1, 1.8f, "", {}, {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto checker = Node();
    ASSERT_TRUE(checker);
    // Planted so that the empty list below proves a reset, also for the types that build no shape.
    checker->hitColliders.push_back(Tagged("stale", "Monster"));
    checker->CreateCollider(c.type, c.r1, c.r2, c.r3);
    EXPECT_TRUE(checker->hitColliders.empty());
    EXPECT_EQ(checker->effectRangeType, c.type);
    EXPECT_EQ(checker->effectRange3, c.r3);
    auto* go = checker->gameObject();
    auto box = go->GetComponent<engine::BoxCollider>();
    auto sphere = go->GetComponent<engine::SphereCollider>();
    // Compared in both directions, so a box case also fails on a stray sphere, and the shapeless
    // types fail on either.
    EXPECT_EQ(static_cast<bool>(box), std::string(c.shape) == "box");
    EXPECT_EQ(static_cast<bool>(sphere), std::string(c.shape) == "sphere");
    if (box) {
      EXPECT_TRUE(box->isTrigger);
      ExpectNear(box->center, c.center);
      ExpectNear(box->size, c.size);
    }
    if (sphere) {
      EXPECT_TRUE(sphere->isTrigger);
      ExpectNear(sphere->center, c.center);
      EXPECT_FLOAT_EQ(sphere->radius, c.size.x);
    }
    // A second request reuses the node's collider of that kind.
    checker->CreateCollider(c.type, c.r1 + 1, c.r2, c.r3);
    // At most one, since types 5 to 7 build none; adding a collider instead of reusing it would
    // give two.
    EXPECT_LE(go->GetComponents<engine::Collider>().size(), 1u);
  }
}

TEST_F(ColliderCheckerTest, EntriesOfAttackableObjectsAreListedAndEveryExitIsReported) {
  auto checker = Node();
  ASSERT_TRUE(checker);
  std::vector<std::string> seen;
  checker->OnColliderEnterCallback.Add(
      [&](const engine::Ref<engine::GameObject>& o) { seen.push_back("enter:" + o->name()); });
  checker->OnColliderExitCallback.Add([&](const engine::Ref<engine::GameObject>& o) { seen.push_back("exit:" + o->name()); });
  auto monster = Tagged("monster", "Monster"), tree = Tagged("tree", "Untagged"), item = Tagged("item", "Item");
  auto boss = Tagged("boss", "Boss");
  checker->OnColliderEnter(monster);
  EXPECT_TRUE(seen.empty()) << "an inactive checker reports nothing";
  checker->isActiveCollider = true;
  for (auto& o : {monster, tree, item, boss, monster}) checker->OnColliderEnter(o);
  // The tree and the item are dropped by their tags. The monster's second entry does not list it
  // twice, so the order of first entry stays.
  EXPECT_EQ(checker->hitColliders, (std::vector<engine::Ref<engine::GameObject>>{monster, boss}));
  checker->OnColliderExit(tree);
  checker->OnColliderExit(monster);
  EXPECT_EQ(checker->hitColliders, std::vector<engine::Ref<engine::GameObject>>{boss});
  EXPECT_EQ(seen, (std::vector<std::string>{"enter:monster", "enter:boss", "enter:monster", "exit:tree",
                                            "exit:monster"}))
      << "a second entry of a listed object is reported again; an exit needs no tag and no listing";
  checker->isActiveCollider = false;
  checker->OnColliderExit(boss);
  EXPECT_EQ(seen.size(), 5u);
}

// The sector shapes come from the sample's templates by resource id.
class SectorTest : public ColliderCheckerTest {
 protected:
  test::SampleBattle sample{world};
};

TEST_F(SectorTest, ASectorIsTheAnglesMeshScaledToTheRadiusOpeningForward) {
  ASSERT_TRUE(sample.ok()) << world.log().Dump();
  auto checker = Node();
  ASSERT_TRUE(checker);
  checker->CreateCollider(3, 4, 90, 1.8f);
  auto* node = checker->transform();
  ASSERT_EQ(node->childCount(), 1) << world.log().Dump();
  auto sector = node->GetChild(0);
  // The radius goes into two axes. The third is 5, the full height checked below as -2.5 to 2.5,
  // and not the 1.8 passed in.
  ExpectNear(sector->localScale(), {4, 4, 5});
  ExpectNear(sector->localPosition(), {});
  auto mesh = sector->gameObject()->GetComponent<engine::MeshCollider>();
  ASSERT_TRUE(mesh);
  EXPECT_TRUE(mesh->convex);
  EXPECT_TRUE(mesh->isTrigger);
  ASSERT_TRUE(mesh->sharedMesh);
  // In the node's frame the sector opens forward: 90 degrees of radius 4
  // around +z, from the node up and down along its height.
  auto shape = mesh->worldShape();
  float minZ = 1e9f, maxZ = -1e9f, maxX = 0, minY = 1e9f, maxY = -1e9f;
  // These are world points; the bounds below hold because the node stands unturned at the origin.
  for (auto p : shape.points) {
    minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z), maxX = std::max(maxX, std::fabs(p.x));
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  EXPECT_NEAR(minZ, 0, 1e-4);
  EXPECT_NEAR(maxZ, 4, 1e-3);
  // Half of 90 degrees lies on each side of +z, so the widest point is 4 * sin(45°), about 2.83.
  EXPECT_NEAR(maxX, 4 * std::sqrt(0.5f), 1e-3);
  EXPECT_NEAR(minY, -2.5f, 1e-3);
  EXPECT_NEAR(maxY, 2.5f, 1e-3);

  // A sector stays convex up to 180 degrees, so the list ends at the widest angle a convex mesh
  // can follow exactly.
  for (float angle : {20.f, 30.f, 45.f, 60.f, 120.f, 180.f}) {
    SCOPED_TRACE(angle);
    auto other = Node();
    other->CreateCollider(3, 2, angle, 1);
    ASSERT_EQ(other->transform()->childCount(), 1);
    EXPECT_TRUE(other->transform()->GetChild(0)->gameObject()->GetComponent<engine::MeshCollider>()->convex);
  }
  auto odd = Node();
  // 100 lies between the templates for 90 and 120 and is not rounded to either.
  odd->CreateCollider(3, 4, 100, 1.8f);
  EXPECT_EQ(odd->transform()->childCount(), 0) << "no template for 100 degrees: no shape";
  EXPECT_FALSE(odd->gameObject()->GetComponent<engine::Collider>());
}

TEST_F(SectorTest, TheSectorVolumeReportsUnitsInsideItsAngleToTheNodesChecker) {
  ASSERT_TRUE(sample.ok()) << world.log().Dump();
  auto checker = Node();
  ASSERT_TRUE(checker);
  checker->CreateCollider(3, 4, 90, 1.8f);
  checker->isActiveCollider = true;
  std::vector<std::string> seen;
  checker->OnColliderEnterCallback.Add([&](const engine::Ref<engine::GameObject>& o) { seen.push_back(o->name()); });
  struct Place {
    const char* name;
    Vector3 at;
  } places[] = {{"ahead", {0, 0, 3}},     {"edge", {2, 0, 2}},      {"behind", {0, 0, -3}},
                {"aside", {3.5f, 0, 0.5f}}, {"beyond", {0, 0, 5}}};
  for (auto& p : places) {
    auto go = Tagged(p.name, "Monster");
    go->transform()->set_position(p.at);
    auto cc = go->AddComponent<engine::CharacterController>();
    cc->radius = 0.3f, cc->height = 2, cc->center = Vector3(0, 1, 0);
  }
  world.RunFrames(1);
  // Sorted because the order in which contacts arrive within the frame is not under test; a unit
  // reported twice would still fail.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"ahead", "edge"}));
}

TEST_F(ColliderCheckerTest, TheHitCheckerPassesEveryContactOnWhileActive) {
  auto go = engine::GameObject::Create("hit");
  auto checker = go->AddComponent<HitChecker>();
  checker->CreateCollider(1, 6, 2, 1.8f);
  auto box = go->GetComponent<engine::BoxCollider>();
  ASSERT_TRUE(box);
  EXPECT_TRUE(checker->mCollider == box);
  checker->CreateCollider(2, 3, 1, 0);
  // Passes once the box is gone, marked as destroyed, or no longer mCollider, so it does not
  // depend on when the removal takes effect.
  EXPECT_FALSE(go->GetComponent<engine::BoxCollider>() && !go->GetComponent<engine::BoxCollider>()->IsDestroyed() &&
               checker->mCollider == go->GetComponent<engine::BoxCollider>());
  ASSERT_TRUE(go->GetComponent<engine::SphereCollider>());
  ExpectNear(go->GetComponent<engine::SphereCollider>()->center, {0, 0, 1});
  int calls = 0;
  checker->OnColliderEnterCallback.Add([&](const engine::Ref<engine::Collider>&) { ++calls; });
  // The former box serves only as an argument: the callback counts calls and never looks at it.
  checker->OnTriggerEnter(box);
  EXPECT_EQ(calls, 0);
  checker->EnableCollider(true);  // keeps the former switch (on) in isActive
  EXPECT_TRUE(checker->isActive);
  checker->OnTriggerEnter(box);
  EXPECT_EQ(calls, 1);
  // The two switches are separate: the unknown type turns off enabled() but leaves isActive as
  // EnableCollider set it.
  checker->CreateCollider(9, 1, 1, 1);
  EXPECT_FALSE(checker->enabled()) << "a type outside 1 to 5 switches the behaviour off";
  EXPECT_TRUE(checker->isActive);
}

}  // namespace
}  // namespace OmbrelClient::Character
