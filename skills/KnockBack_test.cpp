// The knock-back along its arc and its one end, and the after-images of the
// ghost shadow with their fade and their removal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/tasks/CoroutineManager.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "skills/GhostShadow.h"
#include "skills/JiTui.h"
#include "skills/SkillsFixture_test.h"

namespace OmbrelClient::Skills::test {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// Fixture for the knock-back tests: it builds a pushed object and leaves starting the routine to
// the test, because Init only sets the values and JiTui::Repel has to be run by a task group.
class KnockBackTest : public SkillsTest {
 protected:
  // A knock-back on a plain object in position mode, its end callback counted.
  Ref<JiTui> Repel(Vector3 from, Vector3 to, int* ends) {
    auto go = GameObject::Create("pushed");
    go->transform()->set_position(from);
    auto k = go->AddComponent<JiTui>();
    // No caster is needed when the target point is given; speed 20 and a climb angle of 70 degrees
    // are shared by the tests that use this helper.
    k->Init(nullptr, to, 20, true, 70);
    k->OnDestroyCallback = [ends] { ++*ends; };
    return k;
  }
  Tasks::CoroutineManager group;
};

// The two target heights lie on either side of the 0.1 to 1 range, so both ends of the clamp are
// checked: 0 is raised to 0.1 and 3 is lowered to 1.
TEST_F(KnockBackTest, TheKnockBackArrivesAndSettlesAtTheClampedHeightWithOneEnd) {
  struct Case {
    const char* name;
    Vector3 to;
    float height;
  } cases[] = {{"a point on the ground", {6, 0, 0}, 0.1f}, {"a point at height 3", {6, 3, 0}, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int ends = 0;
    auto k = Repel({0, 0, 0}, c.to, &ends);
    // Taken before the run, because the component is destroyed at the end while its object stays
    // and is still examined.
    auto go = k->gameObjectRef();
    group.StartCoroutine(JiTui::Repel(k), true);
    // Long enough for the guide point to exist and too short to arrive: at 30 frames a second a
    // step covers about 0.67, so two steps are far less than the 6 to go.
    world.RunFrames(2);
    ASSERT_TRUE(k->isRepel);
    ASSERT_TRUE(k->tempGo);
    EXPECT_EQ(k->tempGo->name(), "repelGo");
    // The height is sampled each time the condition is tested, since the final position alone
    // would not show that the path was an arc.
    float highest = 0;
    ASSERT_TRUE(world.RunUntil(
        [&] {
          highest = std::max(highest, go->transform()->position().y);
          return ends > 0;
        },
        60));
    EXPECT_GT(highest, 0.5f) << "the path rises before it comes down";
    const Vector3 p = go->transform()->position();
    // The flight stops within 0.5 of the point and only the height is set afterwards, so x and z
    // may be short by that much.
    EXPECT_NEAR(p.x, c.to.x, 0.5f);
    EXPECT_NEAR(p.z, c.to.z, 0.5f);
    EXPECT_FLOAT_EQ(p.y, c.height);
    EXPECT_FALSE(k->isRepel);
    // Destruction takes effect at the end of a frame, so frames must pass before the component and
    // the guide point can be looked for.
    world.RunFrames(2);
    EXPECT_FALSE(go->GetComponent<JiTui>()) << "the component goes at the end of the frame";
    EXPECT_FALSE(GameObject::Find("repelGo"));
    EXPECT_EQ(ends, 1) << "its own destruction does not run the end again";
  }
}

// Covers the two short runs: a routine that finds another one running on the same component, and
// one whose start already lies within the arrival range.
TEST_F(KnockBackTest, ASecondRoutineEndsAtOnceAndANearPointEndsAtTheFirstStep) {
  int ends = 0;
  auto k = Repel({0, 0, 0}, {8, 0, 0}, &ends);
  auto first = group.StartCoroutine(JiTui::Repel(k), true);
  // Three steps of about 0.67 cover at most 2 of the 8 units, so the first routine is surely still
  // under way when the second starts.
  world.RunFrames(3);
  const Vector3 before = k->transform()->position();
  auto second = group.StartCoroutine(JiTui::Repel(k), true);
  world.RunFrames(1);
  EXPECT_FALSE(second->Running()) << "a running knock-back is not restarted";
  EXPECT_TRUE(first->Running());
  EXPECT_GT(k->transform()->position().x, before.x) << "the first one goes on";

  int nearEnds = 0;
  // The offsets 0.2, 0.2 and 0.1 give a distance of 0.3, which is under the arrival limit of 0.5.
  auto near = Repel({3, 0.5f, 3}, {3.2f, 0.7f, 3.1f}, &nearEnds);
  auto go = near->gameObjectRef();
  group.StartCoroutine(JiTui::Repel(near), true);
  ASSERT_TRUE(world.RunUntil([&] { return near->isRepel; }, 3));  // the guide point is made
  EXPECT_EQ(nearEnds, 0);
  world.RunFrames(1);  // the first step after it: already there
  EXPECT_EQ(nearEnds, 1);
  // x and z keep their starting values because no flight step is made; 0.7 lies inside 0.1 to 1
  // and is taken unclamped.
  EXPECT_EQ(go->transform()->position(), (Vector3{3, 0.7f, 3})) << "only the height rule moves it";
}

// Covers the mode that moves a real unit, then the Init overload that works out the target point
// from a distance.
TEST_F(KnockBackTest, WithoutPositionModeTheUnitIsMovedThroughItsCollider) {
  auto unit = Unit({}, {});
  unit->transform()->set_position({0, 0, 0});
  auto k = unit->gameObject()->AddComponent<JiTui>();
  k->Init(nullptr, Vector3{5, 0, 0}, 20, false, 70);
  // Init was given no caster, so this unit can only have been found on the component's own object.
  ASSERT_TRUE(k->target) << "the unit on the object";
  int ends = 0;
  k->OnDestroyCallback = [&ends] { ++ends; };
  group.StartCoroutine(JiTui::Repel(k), true);
  ASSERT_TRUE(world.RunUntil([&] { return ends > 0; }, 60));
  // Slightly wider than the arrival limit of 0.5, as the unit follows the guide point through its
  // collider instead of being placed on it.
  EXPECT_NEAR(unit->transform()->position().x, 5, 0.6f);

  // The distance form aims along the caster's forward, on the ground.
  auto caster = Unit({}, {});
  // A yaw of 90 degrees turns forward to +x, so 4 units from (1, 2, 1) lead to x = 5 with z still
  // 1; the starting height 2 is dropped to 0.
  caster->transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));
  auto other = GameObject::Create("pushed")->AddComponent<JiTui>();
  other->transform()->set_position({1, 2, 1});
  other->Init(caster, 4.0f, 10, true, 30);
  EXPECT_NEAR(other->targetPos.x, 5, 1e-4f);
  EXPECT_EQ(other->targetPos.y, 0);
  EXPECT_NEAR(other->targetPos.z, 1, 1e-4f);
  EXPECT_EQ(other->distance, 4);
  EXPECT_EQ(other->startPos, (Vector3{1, 2, 1}));
}

// Fixture for the after-image tests: the renderer sits on a child of the hero, so the shadow has
// to find its model below its own object.
class GhostShadowTest : public SkillsTest {
 protected:
  Ref<GhostShadow> Shadow(bool play) {
    auto go = GameObject::Create("hero");
    auto model = GameObject::Create("model");
    model->transform()->SetParent(go->transform(), false);
    auto r = model->AddComponent<engine::Renderer>();
    auto m = engine::New<engine::Material>("Hero/Battle");
    r->set_sharedMaterial(m);
    auto g = go->AddComponent<GhostShadow>();
    g->Play(play);
    return g;
  }
};

// Follows one after-image from its request through its fade to its removal, then checks how many
// are alive at once in steady play.
TEST_F(GhostShadowTest, WhilePlayingAfterImagesAppearOnTheTimerAndFadeFromRed) {
  auto g = Shadow(true);
  EXPECT_EQ(g->mghostShader, "MyShader/GhostShadow");
  world.RunFrames(1);  // the requested one
  ASSERT_EQ(g->Ghosts().size(), 1u);
  auto first = g->Ghosts().front();
  EXPECT_EQ(first->name(), "hero_Ghost");
  auto material = first->GetComponent<engine::Renderer>()->sharedMaterial();
  EXPECT_EQ(material->shader(), "MyShader/GhostShadow");
  const float alpha0 = material->GetColor("_Color").a;
  // Six frames are about 0.2 s of the 0.5 s life, so the image is partly faded but still there.
  world.RunFrames(6);
  const engine::Color mid = material->GetColor("_Color");
  EXPECT_LT(mid.a, alpha0) << "fading";
  EXPECT_GT(mid.r, 0.5f);
  EXPECT_EQ(mid.g, 0);
  world.RunFrames(30);  // 1 s more: about six made on the timer, each gone after 0.5 s
  // The reference is still held here; it tests false because the object behind it has been
  // destroyed.
  EXPECT_FALSE(first) << "an after-image lives 0.5 s";
  // About six images a second, each living 0.5 s, leave about three alive; the bounds allow one
  // either way for the timer's phase.
  EXPECT_GE(g->Ghosts().size(), 2u);
  EXPECT_LE(g->Ghosts().size(), 4u);
}

TEST_F(GhostShadowTest, TurningPlayOffOrDestroyingTheShadowRemovesTheLivingAfterImages) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "play off");
    auto g = Shadow(true);
    world.RunFrames(10);
    ASSERT_FALSE(g->Ghosts().empty());
    // Copied, because the shadow's own list changes or goes away with it, and the images must
    // still be checked afterwards.
    std::vector<Ref<GameObject>> alive = g->Ghosts();
    if (destroy) {
      engine::Destroy(g);
    } else {
      g->Play(false);
    }
    world.RunFrames(2);
    for (const auto& ghost : alive) EXPECT_FALSE(ghost);
    if (!destroy) {
      // About 0.4 s, long enough for the timer to come round at least once with play off.
      world.RunFrames(12);
      EXPECT_TRUE(g->Ghosts().empty()) << "timed ones made while not playing go at once";
    }
  }
}

}  // namespace
}  // namespace OmbrelClient::Skills::test
