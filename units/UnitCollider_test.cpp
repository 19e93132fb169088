/*
 * Checks UnitCollider on units in a simulated world, mostly through the Entity calls that reach
 * it. ColliderWorld supplies the team table and a Lua monster table, and its Spawn loads a
 * template and takes the unit through init and start, so a test begins with a running unit. The
 * height test builds a bare Entity instead, to control which colliders exist. Tables of steps act
 * on one unit in order, each step starting from what the last one left.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "config_data/Model_configData.h"
#include "core/tasks/TaskManager.h"
#include "engine/data/ObjectFile.h"
#include "engine/lua/LuaState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/TweenRotation.h"
#include "testsupport/ClientWorld.h"
#include "units/EntityFacadeForUnitComponentManager.h"
#include "units/Hero.h"
#include "units/TeamManager.h"
#include "units/UnitCollider.h"

namespace OmbrelClient::Character {
namespace {

using engine::Vector3;

// Each component has its own check, so a failure names the axis; the margin takes up float
// rounding.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

// Sample units from their templates, with the team table and a monster
// table in a real Lua state, reached the way the configuration access
// reaches its rows.
struct ColliderWorld {
  // Declared first and so destroyed last, after the Lua state and after the destructor's body has
  // run.
  test::ClientWorld world;
  engine::lua::LuaState lua;
  ColliderWorld() {
    engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
    TeamManager::Instance()->SingletonCreate();
    // One monster row is enough: big_monster with scale 1.5. Another key or table name gives nil,
    // which stands for a missing row.
    lua.DoString(R"(
      DataManager = { tables = { SysMonsterMainVo = { big_monster = { scale = 1.5 } } } }
      function DataManager.GetItem(name, key)
        local t = DataManager.tables[name]
        return t and t[key]
      end
    )");
    // Captures this because the rows live in this object's Lua state. The function name arrives
    // without its table, so the prefix is added here.
    Model_configData::SetDataManagerCall([this](const std::string& function, const std::vector<engine::Variant>& args) {
      return lua.Call("DataManager." + function, args);
    });
  }
  ~ColliderWorld() {
    // The callback is held outside this object but points into it, so it has to be cleared while
    // lua still exists.
    Model_configData::SetDataManagerCall({});
    TeamManager::Instance()->SingletonDestroy();
  }
  engine::Ref<Entity> Spawn(const char* name, const char* npc = "", int team = 0, const char* tag = nullptr) {
    auto tpl = engine::ObjectFile::LoadTemplate(engine::test::World::SourceDir() + "/sample/templates/" + name +
                                                ".prefab.json");
    auto unit = engine::Instantiate(tpl)->GetComponent<Entity>();
    // Id, tag and team go in before UnitInit because init reads them: the id for the monster row,
    // the tag for the selection capsule, and the team as the one that stop restores. Set
    // afterwards, they would not reach the capsule or the remembered team.
    unit->npc_id = npc;
    if (tag) unit->set_tag(tag);
    unit->set_teamType(team);
    unit->UnitInit();
    unit->UnitStart();
    return unit;
  }
};

TEST(UnitColliderTest, InitSetsUpTheBodyAndTheSelectionCapsule) {
  // With the row's scale of 1.5 the height is 2 * 1.5 = 3 and the centre lies at 1.5; the other
  // cases keep height 2 and centre 1. The boss is the monster template under another tag, which
  // must lead to the same row.
  struct Case {
    const char* what;
    const char* name;
    const char* npc;
    const char* tag;  // null: the template's
    float height;
  } cases[] = {
      {"hero", "SampleHero", "big_monster", nullptr, 2.0f},  // heroes never read the monster row
      {"monster with a row", "SampleMonster", "big_monster", nullptr, 3.0f},
      {"monster without a row", "SampleMonster", "no_such_monster", nullptr, 2.0f},
      {"boss with a row", "SampleMonster", "big_monster", "Boss", 3.0f},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    ColliderWorld w;
    auto unit = w.Spawn(c.name, c.npc, 0, c.tag);
    ASSERT_TRUE(unit->unitCollider);
    auto body = unit->mRigidbody();
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    auto select = unit->mselectCollider;
    ASSERT_TRUE(select);
    // The unit's tag is copied to the capsule's object, so the two have to agree even where a case
    // replaced the template's tag.
    EXPECT_EQ(select->gameObject()->tag(), unit->tag());
    EXPECT_FLOAT_EQ(select->height, c.height);
    EXPECT_FLOAT_EQ(select->radius, 0.5f);
    ExpectNear(select->center, {0, c.height / 2, 0});
    EXPECT_TRUE(select->isTrigger);
  }
}

TEST(UnitColliderTest, ControllerAndCapsuleFollowStartAndStop) {
  ColliderWorld w;
  auto unit = w.Spawn("SampleHero");
  auto cc = unit->mcharacterController;
  auto capsule = unit->mcollider;
  // call points to an Entity method; null stands for the state in which Spawn leaves the unit.
  struct Step {
    const char* what;
    void (Entity::*call)();
    bool enabled;
  } steps[] = {
      {"started", nullptr, true},
      {"stopped", &Entity::UnitStop, false},
      {"created, initialised and started again", &Entity::UnitCreate, true},
  };
  for (auto& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.call) (unit.raw()->*s.call)();
    // The colliders are switched on by start, so a unit that was stopped and created again goes
    // through init and start before the check.
    if (s.call == &Entity::UnitCreate) {
      unit->UnitInit();
      unit->UnitStart();
    }
    EXPECT_EQ(cc->enabled(), s.enabled);
    EXPECT_EQ(capsule->enabled(), s.enabled);
  }
  // The unit's own switch turns the character controller only.
  unit->EnableCollider(false);
  // Both parts were on after the last step, so only the controller may have changed.
  // UnitCollider::EnableCollider, by contrast, switches both.
  EXPECT_FALSE(cc->enabled());
  EXPECT_TRUE(capsule->enabled());
}

TEST(UnitColliderTest, HeightCentreTopAndFeet) {
  // The controller's 2 * 0.5 = 1 wins over the capsule; alone, the capsule gives 1.6 * 2 = 3.2.
  // The y scale stays 1, so a height scaled by y would come out as 2 and 1.6 and fail.
  struct Case {
    const char* what;
    bool controller, capsule;
    Vector3 scale;
    float height;
  } cases[] = {
      {"controller height times the local x scale", true, true, {0.5f, 1, 1}, 1.0f},
      {"the capsule without a controller", false, true, {2, 1, 1}, 3.2f},
      {"neither", false, false, {1, 1, 1}, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::ClientWorld world;
    auto go = engine::GameObject::Create("unit");
    go->transform()->set_position({3, 1, -2});
    go->transform()->set_localScale(c.scale);
    if (c.controller) go->AddComponent<engine::CharacterController>()->height = 2;
    if (c.capsule) go->AddComponent<engine::CapsuleCollider>()->height = 1.6f;
    auto unit = go->AddComponent<Entity>();
    const Vector3 pos{3, 1, -2};
    // Without the component: 0 and the node's position.
    EXPECT_EQ(unit->GetHeight(), 0);
    ExpectNear(unit->GetCenter(), pos);
    ExpectNear(unit->GetTop(), pos);
    // Without the component an anchor lookup gives the zero vector, not the node's position that
    // GetCenter answers.
    ExpectNear(unit->GetBonePos(BoneAnchorType::Center), {});
    unit->unitCollider = unit->FacadeUnitComponentManager()->AddUnitComponent<UnitCollider>();
    EXPECT_FLOAT_EQ(unit->height(), c.height);
    // In the first case the node's y of 1 plus half the height of 1 puts the centre at 1.5 and the
    // top at 2.
    ExpectNear(unit->GetCenter(), pos + Vector3::up * (c.height / 2));
    ExpectNear(unit->GetTop(), pos + Vector3::up * c.height);
    ExpectNear(unit->GetFeet(), pos);
  }
}

TEST(UnitColliderTest, BoneAnchorsPositionsAndOffsets) {
  ColliderWorld w;
  auto unit = w.Spawn("SampleHero");
  engine::Transform* node = unit->transform();
  // Moved off the origin so that the zero vector of a missing bone can't be mistaken for the
  // unit's position.
  node->set_position({10, 0, 5});
  const Vector3 pos{10, 0, 5};
  auto bone = [&](const char* path) { return engine::Ref<engine::Transform>(node->Find(path)); };
  auto spine = bone("Model/Bip001/Bip001 Spine");
  // Types 1 and 2 stay on the unit's node, with offsets of half and all of the hero's height of 2.
  // A present bone brings its own node and no offset. For a missing one the two lookups differ:
  // the position is zero, but the node is the unit's.
  struct Case {
    int type;
    Vector3 position;                       // GetBonePos
    engine::Ref<engine::Transform> node;    // the out-version's node (null: the unit's)
    Vector3 offset;
  } cases[] = {
      {0, pos, {}, {}},
      {1, pos + Vector3{0, 1, 0}, {}, {0, 1, 0}},
      {2, pos + Vector3{0, 2, 0}, {}, {0, 2, 0}},
      {3, pos, {}, {}},  // the template's foot-step anchor is the unit's node
      {4, pos + Vector3{0, 1.3f, 0}, spine, {}},
      {5, pos + Vector3{0, 1.9f, 0}, bone("Model/Bip001/Bip001 Spine/Bip001 Neck/Bip001 Head"), {}},
      {8, pos + Vector3{0.7f, 1.5f, 0}, bone("Model/Bip001/Bip001 Spine/Bip001 R Forearm/Bip001 R Hand/Weapon"), {}},
      {13, pos + Vector3{0, 1, 0}, bone("Model/Bip001"), {}},
      {15, {}, {}, {}},  // missing on this model: the world origin, not the unit's position
      {16, {}, {}, {}},
      {17, {}, {}, {}},
      {-1, {}, {}, {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.type);
    ExpectNear(unit->GetBonePos(static_cast<BoneAnchorType>(c.type)), c.position);
    engine::Ref<engine::Transform> out;
    // Filled with 9s to show that GetBone resets the offset itself, also for a missing bone.
    Vector3 offset{9, 9, 9};
    unit->GetBone(c.type, out, offset);
    EXPECT_EQ(out, c.node ? c.node : engine::Ref<engine::Transform>(node));
    ExpectNear(offset, c.offset);
    // The calls that return only the node or only the offset must agree with the out-version.
    EXPECT_EQ(unit->GetBoneTran(c.type), out);
    ExpectNear(unit->GetBoneOffset(c.type), c.offset);
  }
  // A bone array without entry 4: the chest gives the zero vector and the unit's node.
  unit->bones.resize(4);
  // Entries 0 to 3 remain, so index 4 fails the size check in BoneAt and is not read.
  ExpectNear(unit->GetBonePos(BoneAnchorType::Chest), {});
  EXPECT_EQ(unit->GetBoneTran(4), engine::Ref<engine::Transform>(node));
}

TEST(UnitColliderTest, LayerMemoryHoldsOneLayer) {
  ColliderWorld w;
  auto unit = w.Spawn("SampleHero");
  auto go = unit->gameObject();
  // The memory changes only when a call really moves the object. From Unit, the change to
  // Invisible stores Unit, the next to ChongZhuang stores Invisible, and the last revert therefore
  // ends on Invisible, not Unit. Reverting leaves the memory as it is.
  struct Step {
    const char* call;  // a layer name, or null for RevertLayer
    const char* layer;
    const char* remembered;
  } steps[] = {
      {"Unit", "Unit", "Default"},  // already there: nothing remembered, 0 from construction
      {nullptr, "Default", "Default"},
      {"Unit", "Unit", "Default"},
      {"ChongZhuang", "ChongZhuang", "Unit"},
      {nullptr, "Unit", "Unit"},
      {"Invisible", "Invisible", "Unit"},
      {"ChongZhuang", "ChongZhuang", "Invisible"},  // the second change overwrites the memory
      {"NoSuchLayer", "ChongZhuang", "Invisible"},
      {nullptr, "Invisible", "Invisible"},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    auto& s = steps[i];
    SCOPED_TRACE(std::to_string(i) + ": " + (s.call ? s.call : "revert"));
    if (s.call) unit->ChangeLayer(s.call);
    else unit->RevertLayer();
    EXPECT_EQ(engine::LayerMask::LayerToName(go->layer()), s.layer);
    EXPECT_EQ(engine::LayerMask::LayerToName(unit->unitCollider->sourceLayer), s.remembered);
  }
  // InitLayer copies the object's present layer into the memory without moving the object.
  unit->unitCollider->InitLayer();
  EXPECT_EQ(engine::LayerMask::LayerToName(unit->unitCollider->sourceLayer), "Invisible");
}

TEST(UnitColliderTest, TeamChangesRenameTheObjectAndStopRevertsThem) {
  ColliderWorld w;
  auto unit = w.Spawn("SampleHero", "", 0);
  auto go = unit->gameObject();
  // Named after the spawn, with team 0's short name in it for SetTeam to replace.
  go->set_name("hero_LM_7");
  struct Step {
    TeamType team;
    const char* name;
  } steps[] = {{TeamType::BL, "hero_BL_7"}, {TeamType::Neutral, "hero_NE_7"}, {TeamType::LM, "hero_LM_7"},
               {TeamType::BL, "hero_BL_7"}};
  // Each rename looks for the short name of the team set one step before, so name and type have to
  // change together. Had the type stayed LM, the step to Neutral would look for LM in hero_BL_7
  // and change nothing.
  for (auto& s : steps) {
    SCOPED_TRACE(s.name);
    unit->ChangeTeam(s.team);
    EXPECT_EQ(go->name(), s.name);
    EXPECT_EQ(unit->teamType(), static_cast<int32_t>(s.team));
  }
  unit->UnitStop();  // back to the team of init, whatever happened between
  EXPECT_EQ(go->name(), "hero_LM_7");
  EXPECT_EQ(unit->teamType(), 0);

  // A name without the team's short name keeps it; the team type still changes.
  go->set_name("hero");
  unit->ChangeTeam(TeamType::BL);
  EXPECT_EQ(go->name(), "hero");
  EXPECT_EQ(unit->teamType(), 1);
}

TEST(UnitColliderTest, TurningTowardATarget) {
  // The unit stands at the origin facing +z. The target (0.4, 0, 5) has a dot product of about
  // 0.997 with that, above 0.9, so nothing happens. (0, 3, -4) normalises to (0, 0.6, -0.8): the
  // new forward is flattened to length 1, but the stored direction keeps 0.8.
  struct Case {
    const char* what;
    Vector3 target;
    const char* tag;
    bool canRotate;
    std::optional<Vector3> facing;  // the new forward; none: unchanged
    Vector3 direction;              // moveDirection afterwards
  } cases[] = {
      {"straight ahead", {0, 0, 5}, "Hero", true, std::nullopt, {}},
      {"nearly ahead", {0.4f, 0, 5}, "Hero", true, std::nullopt, {}},
      {"straight above", {0, 5, 0}, "Hero", true, std::nullopt, {}},
      {"the unit's own position", {0, 0, 0}, "Hero", true, std::nullopt, {}},
      {"to the right", {5, 0, 0}, "Hero", true, Vector3{1, 0, 0}, {1, 0, 0}},
      {"behind and above", {0, 3, -4}, "Hero", true, Vector3{0, 0, -1}, {0, 0, -0.8f}},
      {"a unit that may not turn", {5, 0, 0}, "Hero", false, std::nullopt, {}},
      {"a tower never turns", {5, 0, 0}, "Building", true, std::nullopt, {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A turn changes the facing that the next case would start from, hence a new world for each.
    ColliderWorld w;
    auto unit = w.Spawn("SampleHero", "", 0, c.tag);
    unit->SetCanRotate(c.canRotate);
    unit->unitCollider->TurnToTarget(c.target);
    ExpectNear(unit->transform()->forward(), c.facing.value_or(Vector3::forward));
    ExpectNear(unit->unitCollider->getDirection(), c.direction);
  }
  ColliderWorld w;
  auto unit = w.Spawn("SampleHero");
  // The typed empty reference selects the Transform overload; the other one takes a point.
  unit->unitCollider->TurnToTarget(engine::Ref<engine::Transform>());  // a missing node: nothing
  ExpectNear(unit->transform()->forward(), Vector3::forward);
  auto mark = engine::GameObject::Create("mark");
  mark->transform()->set_position({-3, 0, 0});
  unit->unitCollider->TurnToTarget(engine::Ref<engine::Transform>(mark->transform()));
  ExpectNear(unit->transform()->forward(), {-1, 0, 0});
}

TEST(UnitColliderTest, MovesThroughTheCharacterController) {
  ColliderWorld w;
  auto unit = w.Spawn("SampleHero");
  auto wall = engine::GameObject::Create("wall");
  wall->transform()->set_position({3, 1, 0});
  // The box spans y from -1 to 3 and z from -2 to 2, so a unit of height 2 coming along the x axis
  // gets neither over nor past it.
  wall->AddComponent<engine::BoxCollider>()->size = {1, 4, 4};
  unit->Move({1, 0, 0});
  ExpectNear(unit->transform()->position(), {1, 0, 0});
  // The argument is a displacement: from x 1 the unit would reach 6 if nothing stood in the way.
  unit->Move({5, 0, 0});  // stopped by the wall at x 2.5 minus the radius 0.5
  EXPECT_NEAR(unit->transform()->position().x, 2.0f, 0.1f);
  EXPECT_TRUE(engine::HasFlag(unit->mcharacterController->collisionFlags(), engine::CollisionFlags::Sides));

  // This places the node directly, so the result is exact and does not depend on the wall beside
  // the unit.
  unit->unitCollider->SetPosition({0, 0, -3}, engine::Quaternion::identity);
  ExpectNear(unit->transform()->position(), {0, 0, -3});
  // Without a controller nothing moves.
  engine::DestroyImmediate(unit->mcharacterController);
  // The controller is gone at once, so both calls find none and return. Writing the node instead
  // would have left x above 0.
  unit->Move({1, 0, 0});
  unit->SimpleMove({1, 0, 0});
  ExpectNear(unit->transform()->position(), {0, 0, -3});
}

TEST(UnitColliderTest, StopRotationHaltsTheSpinOnTheUnitsObjectOnly) {
  ColliderWorld w;
  auto unit = w.Spawn("SampleHero");
  unit->unitCollider->StopRotation();  // no tween: nothing

  auto spin = [](const engine::Ref<engine::GameObject>& go) {
    auto t = go->AddComponent<engine::TweenRotation>();
    // 360 degrees in 10 s is 36 a second, so three frames of 1/30 s turn the object by about 3.6
    // degrees, enough to pass the check for more than 1.
    t->to = Vector3(0, 360, 0);
    t->duration = 10;
    t->style = engine::UITweener::Style::Loop;
    t->ResetToBeginning();
    return t;
  };
  auto own = spin(engine::Ref<engine::GameObject>(unit->gameObject()));
  auto model = spin(engine::Ref<engine::GameObject>(unit->mModel()->gameObject()));
  w.world.RunFrames(3);
  const auto turned = unit->transform()->localRotation();
  EXPECT_GT(engine::Quaternion::Angle(turned, engine::Quaternion::identity), 1.0f);

  unit->unitCollider->StopRotation();
  EXPECT_FALSE(own->enabled());
  EXPECT_TRUE(model->enabled()) << "a tween below the unit's object is not the unit's";
  // Were the tween still running, these three frames would add about as much again, far above the
  // margin of 0.001 degrees.
  w.world.RunFrames(3);
  EXPECT_LT(engine::Quaternion::Angle(unit->transform()->localRotation(), turned), 1e-3f);
}

}  // namespace
}  // namespace OmbrelClient::Character
