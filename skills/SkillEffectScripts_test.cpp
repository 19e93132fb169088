// The movement scripts that shove caught units aside, the obstacle line that
// stops at walls, and the small effect behaviours of skill templates.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIWidget.h"
#include "skills/Combination.h"
#include "skills/EffectHelpers.h"
#include "skills/SkillMoveScripts.h"
#include "skills/SkillsFixture_test.h"

namespace OmbrelClient::Skills::test {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// The helpers build a caught-unit scene without physics: the tests call OnTriggerEnter themselves,
// so the box is there for its size and the unit's collider only names who was caught. Effect
// returns the counting behaviour, which holds the pending map, and the part whose placement
// decides the direction and length of the push.
class MoveScriptsTest : public SkillsTest {
 protected:
  // A root with the counting behaviour and one part: a 2 x 1 x 2 trigger box
  // facing +z at the origin.
  template <class Count, class Part>
  std::pair<Ref<Count>, Ref<Part>> Effect(Vector3 partAt = {0, 0, 0}) {
    auto root = GameObject::Create("effect");
    auto count = root->AddComponent<Count>();
    auto part = AddPart<Part>(root, partAt);
    return {count, part};
  }
  // The parent is set first and the position afterwards, so the given point is a world position
  // whatever the root's placement. The box is added before the part's behaviour, so it is already
  // there, with its size, when the behaviour is added.
  template <class Part>
  Ref<Part> AddPart(const Ref<GameObject>& root, Vector3 at) {
    auto go = GameObject::Create("part");
    go->transform()->SetParent(root->transform(), false);
    go->transform()->set_position(at);
    auto box = go->AddComponent<engine::BoxCollider>();
    box->size = {2, 1, 2};
    return go->AddComponent<Part>();
  }
  engine::Ref<Character::Hero> At(Vector3 p) {
    auto u = Unit({}, {});
    u->transform()->set_position(p);
    return u;
  }
  static Ref<engine::Collider> Collider(const engine::Ref<Character::Hero>& u) {
    return u->GetComponent<engine::Collider>();
  }
  // The pushes are expected to exceed the width share by this amount, so the tests read it from
  // the unit instead of fixing a number. A unit without a controller adds 0.
  static float HalfRadius(const engine::Ref<Character::Hero>& u) {
    auto cc = u->GetComponent<engine::CharacterController>();
    return cc ? cc->radius * 0.5f : 0.0f;
  }
};

// Here s is the dot product of the part's right and the direction to the unit, and half the width
// is 1. For the unit at (1, 0, 1), s is about 0.707, so the share is about 0.293 and the unit ends
// near x = 1.293 plus half its radius. The nearer a unit stands to the side, the shorter its push.
// The z check shows that the push is purely sideways.
TEST_F(MoveScriptsTest, ACaughtUnitIsPushedToItsOwnSideByHowFarItIsFromTheSide) {
  struct Case {
    const char* name;
    Vector3 at;
    float side;   // +1: the part's right (+x), -1: its left
    float width;  // the width share of the push: half the width x (1 - |s|)
  } cases[] = {
      {"straight ahead (s = 0): half the width, to the right", {0, 0, 1}, 1, 1.0f},
      {"beside on the left (s = -1): only half its radius, to the left", {-1, 0, 0}, -1, 0.0f},
      {"ahead and right", {1, 0, 1}, 1, 1.0f - std::sqrt(0.5f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto [count, part] = Effect<DeMaSkill04MoveCount, DeMaSkill04MoveUnit>();
    world.RunFrames(1);  // the behaviours start
    auto unit = At(c.at);
    part->OnTriggerEnter(Collider(unit));
    world.RunFrames(1);  // a frame of 1/30 s passes the 0.01 s delay
    EXPECT_NEAR(unit->transform()->position().x, c.at.x + c.side * (c.width + HalfRadius(unit)), 1e-4f);
    EXPECT_NEAR(unit->transform()->position().z, c.at.z, 1e-4f);
    EXPECT_TRUE(count->mMoveEntityMap.empty()) << "the batch is done";
    // The next case's parts start young again: this one leaves.
    engine::DestroyImmediate(count->gameObjectRef());
    engine::DestroyImmediate(unit->gameObjectRef());
  }
}

// Two parts feed one count, and both catches must move in the same batch. The frames add up to 6 +
// 8 = 14, about 0.47 s, where nothing has moved, and then 16, about 0.53 s, where the push is
// done.
TEST_F(MoveScriptsTest, TheFirstKindPushesOneBatchHalfASecondAfterItsFirstCatch) {
  auto [count, part] = Effect<ShenNiuSkill01MoveCount, ShenNiuSkill01MoveUnit>();
  auto root = count->gameObjectRef();
  auto second = AddPart<ShenNiuSkill01MoveUnit>(root, {0, 0, 5});
  second->transform()->set_rotation(engine::Quaternion::Euler(0, 180, 0));  // its right is -x
  world.RunFrames(1);
  auto a = At({0.5f, 0, 1});
  auto b = At({0.5f, 0, 3});
  auto stray = GameObject::Create("stray")->AddComponent<engine::BoxCollider>();
  part->OnTriggerEnter(Collider(a));
  part->OnTriggerEnter(stray);  // no unit: never pushed
  world.RunFrames(6);           // 0.2 s
  second->OnTriggerEnter(Collider(b));
  part->OnTriggerEnter(Collider(b));  // caught twice: the first part keeps it
  // Four trigger calls leave two entries: the stray has no unit, and the second catch of b neither
  // adds an entry nor replaces the part that caught it first.
  EXPECT_EQ(count->mMoveEntityMap.size(), 2u);
  const Vector3 a0 = a->transform()->position(), b0 = b->transform()->position();
  world.RunFrames(8);  // 0.47 s after the first catch
  EXPECT_EQ(a->transform()->position(), a0);
  // By now b was caught only about 0.33 s ago, yet it moves together with a. The delay therefore
  // runs from the first catch, and later catches do not restart it.
  world.RunFrames(2);
  EXPECT_GT(a->transform()->position().x, a0.x) << "a goes right of the first part";
  // b lies left of the second part (which faces -z): pushed to +x by that
  // part's geometry, not the first's.
  const Vector3 u = (b0 - Vector3{0, 0, 5}).normalized();
  // From the second part, b lies along (0.5, 0, -2), so |s| is about 0.243 and the share about
  // 0.757. Measured from the first part it would be about 0.836, also towards +x, so only the
  // exact distance tells which part's geometry was used.
  const float s = std::fabs(Vector3::Dot({-1, 0, 0}, u));
  EXPECT_NEAR(b->transform()->position().x, b0.x + (1 - s) + HalfRadius(b), 1e-4f);
  EXPECT_EQ(stray->transform()->position(), (Vector3{0, 0, 0}));
  // Past the parts' window nothing more is caught.
  world.RunFrames(3);
  auto late = At({0, 0, 1});
  part->OnTriggerEnter(Collider(late));
  // The batch has already emptied the map, so an entry here could only be the late unit.
  EXPECT_TRUE(count->mMoveEntityMap.empty());
}

// The two cases sit on either side of the limit: a unit exactly 1 behind the piece is skipped,
// while one 0.9 behind is still caught. AddCollider is called directly and fills the map at once,
// so no frame has to run.
TEST_F(MoveScriptsTest, TheFirstKindSkipsUnitsBehindTheHeadPieceOfALine) {
  struct Case {
    float behind;
    size_t caught;
  } cases[] = {{1.0f, 0u}, {0.9f, 1u}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.behind);
    auto [count, part] = Effect<ShenNiuSkill01MoveCount, ShenNiuSkill01MoveUnit>();
    part->gameObject()->AddComponent<CombinationUnit>()->Init(nullptr, 0);
    auto unit = At({0, 0, -c.behind});
    count->AddCollider(unit->gameObjectRef(), part->gameObjectRef());
    EXPECT_EQ(count->mMoveEntityMap.size(), c.caught);
  }
}

class EffectHelpersTest : public SkillsTest {};

// With a width of 2 the five pieces stand at z = 0, 2, 4, 6 and 8. The hit on piece 2 takes away
// 2, 3 and 4 and leaves 0 and 1.
TEST_F(EffectHelpersTest, AnObstacleLineLaysOutItsPiecesAndAWallRemovesThemFromItsPiece) {
  auto piece = GameObject::Create("piece");
  piece->AddComponent<engine::BoxCollider>();
  auto line = GameObject::Create("line")->AddComponent<Combination>();
  line->count = 5;
  line->width = 2;
  line->piece = piece;
  line->OnSpawned();
  ASSERT_EQ(line->CombinationUnitList.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    auto go = line->CombinationUnitList[static_cast<size_t>(i)]->gameObjectRef();
    EXPECT_EQ(go->transform()->localPosition(), (Vector3{0, 0, 2.0f * i}));
    EXPECT_EQ(go->layer(), engine::LayerMask::NameToLayer("SkillObstacle"));
    EXPECT_EQ(go->name(), "piece(Clone)" + std::to_string(i));
  }
  auto untagged = GameObject::Create("other")->AddComponent<engine::BoxCollider>();
  auto wall = GameObject::Create("wall");
  wall->set_tag("DangBan");
  auto wallBox = wall->AddComponent<engine::BoxCollider>();
  // The untagged collider comes first to show that contact alone does not stop the line; the tag
  // decides. The other order would prove nothing, since isStop would already be set.
  line->CombinationUnitList[2]->OnTriggerEnter(untagged);
  EXPECT_FALSE(line->isStop);
  line->CombinationUnitList[2]->OnTriggerEnter(wallBox);
  world.RunFrames(1);
  EXPECT_TRUE(line->isStop);
  // The list keeps its five slots after the hit, and a removed piece's reference reads as false.
  // Code that walks the list after a stop has to test each entry.
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(static_cast<bool>(line->CombinationUnitList[i]), i < 2) << i;
  line->OnSpawned();  // back from the pool: a whole line again
  EXPECT_FALSE(line->isStop);
  EXPECT_EQ(line->CombinationUnitList.size(), 5u);
}

// The bone has a pitch of 10 and a yaw of 30, and start adds a yaw of 90. The expected result is
// 30 + 90 = 120 about y with no pitch, so with the axis left at its default only the bone's yaw is
// taken over. The effect is a child of the unit, not of the bone, so its position must come from
// the helper.
TEST_F(EffectHelpersTest, TheRotationHelperSitsOnItsBoneTurnedByTheChosenAxis) {
  auto unit = Unit({}, {});
  auto model = unit->mModel();
  ASSERT_TRUE(model);
  auto bone = GameObject::Create("FxBone");
  bone->transform()->SetParent(model.get(), false);
  bone->transform()->set_position({1, 2, 3});
  bone->transform()->set_rotation(engine::Quaternion::Euler(10, 30, 0));
  auto fx = GameObject::Create("fx");
  fx->transform()->SetParent(unit->transform(), false);
  auto helper = fx->AddComponent<EffectRotationHelper>();
  helper->boneName = "FxBone";
  helper->start = {0, 90, 0};
  world.RunFrames(1);
  const Vector3 e = fx->transform()->eulerAngles();
  EXPECT_NEAR(e.y, 120, 1e-3f);
  EXPECT_NEAR(e.x, 0, 1e-3f);
  EXPECT_NEAR(e.z, 0, 1e-3f);
  EXPECT_EQ(fx->transform()->position(), (Vector3{1, 2, 3}));
}

// In these cases the queue is 3000 plus the offset: 1 gives 3001. The offsets -3000 and -3100 give
// 0 and -100, which are not positive, and the material then reads -1.
TEST_F(EffectHelpersTest, TheParticleQueueFollowsTheWidgetOnlyWhenThePositive) {
  struct Case {
    int32_t offset, want;
  } cases[] = {{1, 3001}, {-3000, -1}, {-3100, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    auto go = GameObject::Create("fx");
    auto r = go->AddComponent<engine::Renderer>();
    // A new material for each case keeps a queue set by the case before from passing for this
    // one's result. The check reads this same object, so the control has to write to the shared
    // material and not to a copy.
    auto m = engine::New<engine::Material>("Particles");
    r->set_sharedMaterial(m);
    auto widget = GameObject::Create("widget")->AddComponent<engine::UIWidget>();
    auto control = go->AddComponent<ControlParticle>();
    control->SetWidget(widget, c.offset);
    world.RunFrames(1);
    EXPECT_TRUE(control->active);
    ASSERT_EQ(control->renders.size(), 1u);
    EXPECT_EQ(m->renderQueue, c.want);
  }
}

TEST_F(EffectHelpersTest, TheSmallBehavioursFollowSpinAttachAndHearOnlyAimingIndicators) {
  // Follow: placed at once, then each frame; a pool trip stops it.
  auto target = GameObject::Create("target");
  auto follow = GameObject::Create("follow")->AddComponent<EffectFollowBehavior>();
  follow->SetFollowObj(engine::Ref<engine::Transform>(target->transform()), {0, 1, 0});
  EXPECT_EQ(follow->transform()->position(), (Vector3{0, 1, 0}));
  target->transform()->set_position({4, 0, 0});
  world.RunFrames(1);
  EXPECT_EQ(follow->transform()->position(), (Vector3{4, 1, 0}));
  follow->OnDespawned();
  target->transform()->set_position({8, 0, 0});
  world.RunFrames(1);
  // Were it still following, it would stand at (8, 1, 0).
  EXPECT_EQ(follow->transform()->position(), (Vector3{4, 1, 0}));

  // Spin: 90 degrees per second about y.
  auto spin = GameObject::Create("spin")->AddComponent<CProtate>();
  // 15 frames of 1/30 s are 0.5 s, which gives 45 degrees. One frame turns it by 3 degrees, more
  // than the tolerance of 0.5, so a missed or doubled frame would fail.
  world.RunFrames(15);
  EXPECT_NEAR(spin->transform()->eulerAngles().y, 45, 0.5f);

  // Attach: a copy with the template's local placement.
  auto tpl = GameObject::Create("tpl");
  tpl->transform()->set_localPosition({0, 2, 0});
  auto holder = GameObject::Create("holder");
  holder->transform()->set_position({5, 0, 0});
  // The template is set after the component is added but before the first frame, which is when the
  // copy is made.
  holder->AddComponent<AddEffect>()->mEffect = tpl;
  world.RunFrames(1);
  ASSERT_EQ(holder->transform()->childCount(), 1);
  EXPECT_EQ(holder->transform()->GetChildRaw(0)->position(), (Vector3{5, 2, 0}));

  // Trigger: only colliders tagged "SkillPointer".
  auto check = GameObject::Create("check")->AddComponent<CheckTrigger>();
  std::vector<bool> heard;
  check->OnTrigger.Add([&heard](bool in) { heard.push_back(in); });
  auto plain = GameObject::Create("plain")->AddComponent<engine::BoxCollider>();
  auto pointer = GameObject::Create("pointer");
  pointer->set_tag("SkillPointer");
  auto pointerBox = pointer->AddComponent<engine::BoxCollider>();
  check->OnTriggerEnter(plain);
  check->OnTriggerEnter(pointerBox);
  check->OnTriggerExit(plain);
  check->OnTriggerExit(pointerBox);
  // Four calls leave two entries: true for the pointer's entry and false for its exit.
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace OmbrelClient::Skills::test
