/*
 * Checks two things against a simulated client world: how an obstacle component finds, enables and
 * releases its obstacles, and how MultiObstacleHelper lays out a centred row of them. The tests
 * build objects, change public settings and mostly run one frame before looking, because the row
 * follows its settings at the frame and a destroyed component is checked after one. The row
 * fixture extends the obstacle fixture, so both groups share the world and the child builder.
 */
#include "ai/NavgationMeshObstacle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/MultiObstacleHelper.h"
#include "engine/base/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "testsupport/ClientWorld.h"

namespace OmbrelClient::Character {
namespace {

using engine::NavMeshObstacle;
using engine::Ref;

int32_t DynamicObstacle() { return engine::LayerMask::NameToLayer("DynamicObstacle"); }

class ObstacleTest : public ::testing::Test {
 protected:
  // Parents with false, which keeps the local pose, so the new child sits at its parent's origin.
  static Ref<engine::GameObject> Child(const Ref<engine::GameObject>& parent, const std::string& name) {
    auto go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  // gtest builds a new fixture for each test, so no test sees objects or log lines left by
  // another.
  test::ClientWorld world;
};

// Made on waking with isAutoCreate: the own object and every obstacle in it
// and its children, enabled and carving; destroying the component disables
// them and nothing else.
TEST_F(ObstacleTest, AnAutoCreatedObstacleCarvesUntilItsComponentGoes) {
  auto tpl = engine::GameObject::CreateTemplate("Gate");
  auto own = tpl->AddComponent<NavMeshObstacle>();
  auto deep = engine::GameObject::Create("Post");
  deep->transform()->SetParent(tpl->transform(), false);
  deep->AddComponent<NavMeshObstacle>()->enabled();
  auto component = tpl->AddComponent<NavgationMeshObstacle>();
  // Set on the template because Awake reads the flag just once; the copy made by Instantiate
  // already carries it when it wakes.
  component->isAutoCreate = true;

  auto gate = engine::Instantiate(tpl);
  auto made = gate->GetComponent<NavgationMeshObstacle>();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->mobstacle, gate);
  EXPECT_EQ(gate->layer(), DynamicObstacle());
  // One obstacle from Gate itself and one from its child Post.
  ASSERT_EQ(made->obstacle_components.size(), 2u);
  for (const auto& o : made->obstacle_components) {
    EXPECT_TRUE(o->enabled());
    EXPECT_TRUE(o->carving);
  }
  // A copy of the list, since OnDestroy empties the component's own and the obstacles must still
  // be reachable afterwards.
  auto kept = made->obstacle_components;
  engine::Destroy(made);
  world.RunFrames(1);
  for (const auto& o : kept) {
    ASSERT_TRUE(o) << "the obstacles stay";
    EXPECT_FALSE(o->enabled());
  }
  EXPECT_TRUE(gate);
}

// With a child "Obstacle" it becomes the obstacle; without one a new
// "Obstacle" is made under root. A radius of 0 leaves the radius alone.
TEST_F(ObstacleTest, CreateObstacleUsesTheChildNamedObstacleOrMakesOne) {
  auto host = engine::GameObject::Create("Host");
  auto component = host->AddComponent<NavgationMeshObstacle>();
  auto root = engine::GameObject::Create("Root");
  // Away from the origin, so the zero local position below shows that the child was placed
  // relative to Root; left at the world origin it would read (-5, 0, -5).
  root->transform()->set_position({5, 0, 5});
  component->CreateObstacle(root->transformRef(), 0);
  auto made = root->transform()->Find("Obstacle");
  ASSERT_TRUE(made);
  EXPECT_EQ(made->gameObject()->layer(), DynamicObstacle());
  EXPECT_NEAR(made->localPosition().magnitude(), 0, 1e-6f);
  ASSERT_EQ(component->obstacle_components.size(), 1u);
  EXPECT_EQ(component->obstacle_components[0]->gameObjectRef(), made->gameObjectRef());
  EXPECT_FLOAT_EQ(component->obstacle_components[0]->radius, 0.5f) << "radius 0: unchanged";
  // Creating alone does not carve; that takes EnableObstacle(true).
  EXPECT_FALSE(component->obstacle_components[0]->carving);

  // From here Host has its own child "Obstacle", so the same call takes the other branch. The list
  // then holds a and b in place of the obstacle under Root, which stays in the scene.
  auto child = Child(host, "Obstacle");
  auto a = child->AddComponent<NavMeshObstacle>();
  auto b = Child(child, "Inner")->AddComponent<NavMeshObstacle>();
  component->CreateObstacle(root->transformRef(), 2.5f);
  EXPECT_EQ(component->mobstacle, child);
  EXPECT_EQ(child->layer(), DynamicObstacle());
  ASSERT_EQ(component->obstacle_components.size(), 2u);
  EXPECT_FLOAT_EQ(a->radius, 2.5f);
  EXPECT_FLOAT_EQ(b->radius, 2.5f);
  EXPECT_EQ(root->transform()->childCount(), 1) << "nothing new under root";

  // Disabling leaves carving as it was; enabling switches it on.
  a->carving = true;
  // The two start with opposite values, so a disable that wrote either value to both would fail
  // one of the checks.
  b->carving = false;
  component->EnableObstacle(false);
  EXPECT_FALSE(a->enabled() || b->enabled());
  EXPECT_TRUE(a->carving);
  EXPECT_FALSE(b->carving);
  component->EnableObstacle(true);
  EXPECT_TRUE(a->enabled() && b->enabled() && a->carving && b->carving);
  component->DestroyObstacle();
  EXPECT_FALSE(a->enabled() || b->enabled());
  EXPECT_FALSE(component->mobstacle);
  EXPECT_TRUE(component->obstacle_components.empty());
  EXPECT_TRUE(a) << "nothing is destroyed";
}

// A row helper with its template and `extra` copies beside it.
class RowTest : public ObstacleTest {
 protected:
  // The settings are assigned after the component is added, so callers run a frame before they
  // read the row.
  Ref<MultiObstacleHelper> Row(int32_t num, float interval, MultiObstacleHelper::Axis axis) {
    auto go = engine::GameObject::Create("Row");
    auto helper = go->AddComponent<MultiObstacleHelper>();
    helper->Num = num;
    helper->Interval = interval;
    helper->axis = axis;
    return helper;
  }
  // Collects one local coordinate of each child in child order (0 is x, 1 is y, anything else z),
  // so the order of the row is checked along with its spacing.
  static std::vector<float> Along(const MultiObstacleHelper& h, int axis) {
    std::vector<float> out;
    for (int i = 0; i < h.transform()->childCount(); ++i) {
      const engine::Vector3 p = h.transform()->GetChild(i)->localPosition();
      out.push_back(axis == 0 ? p.x : axis == 1 ? p.y : p.z);
    }
    return out;
  }
};

TEST_F(RowTest, TheRowIsCentredOnItsObject) {
  struct Case {
    int32_t num;
    float interval;
    std::vector<float> want;
  } cases[] = {{4, 2, {-3, -1, 1, 3}}, {3, 1, {-1, 0, 1}}, {2, 1, {-0.5f, 0.5f}}, {1, 5, {0}}, {5, 0.5f, {-1, -0.5f, 0, 0.5f, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.num);
    auto h = Row(c.num, c.interval, MultiObstacleHelper::Axis::x);
    world.RunFrames(1);
    // The comparison is exact, which works because the expected values are multiples of one half
    // and a float holds those without rounding.
    EXPECT_EQ(Along(*h, 0), c.want);
    for (int i = 0; i < h->transform()->childCount(); ++i) {
      auto child = h->transform()->GetChild(i)->gameObject();
      EXPECT_EQ(child->name(), "Sub_Obstacle");
      auto o = child->GetComponent<NavMeshObstacle>();
      ASSERT_TRUE(o);
      EXPECT_TRUE(o->carving);
    }
    // Removed at once rather than at a frame, so the next case starts without this row.
    engine::DestroyImmediate(h->gameObjectRef());
  }
}

// Run-time changes: a count of 0 goes back to the last count at the next
// frame; fewer copies remove the front of the row, after which the first
// remaining copy is the template; a new axis re-lays the row and keeps the
// coordinate on the former axis.
TEST_F(RowTest, TheRowFollowsItsSettingsEveryFrame) {
  auto h = Row(4, 2, MultiObstacleHelper::Axis::x);
  world.RunFrames(1);
  ASSERT_EQ(h->transform()->childCount(), 4);
  // Kept to show later that the template survives a count of 0 but not a shorter row.
  auto first = h->template_;

  h->Num = 0;
  world.RunFrames(1);
  EXPECT_EQ(h->Num, 4);
  EXPECT_EQ(h->transform()->childCount(), 4) << "nothing is destroyed";
  EXPECT_EQ(h->template_, first);

  h->Interval = 1;
  world.RunFrames(1);
  EXPECT_EQ(Along(*h, 0), (std::vector<float>{-1.5f, -0.5f, 0.5f, 1.5f}));

  h->axis = MultiObstacleHelper::Axis::z;
  // Only z is laid out now. With x left over from before, the row runs diagonally from -1.5 to 1.5
  // on both axes.
  world.RunFrames(1);
  EXPECT_EQ(Along(*h, 2), (std::vector<float>{-1.5f, -0.5f, 0.5f, 1.5f}));
  EXPECT_EQ(Along(*h, 0), (std::vector<float>{-1.5f, -0.5f, 0.5f, 1.5f})) << "the old coordinate stays";

  h->Num = 3;
  // One copy too many, so the front one goes, and that is the template. The three left are centred
  // again: -1, 0, 1.
  world.RunFrames(1);
  EXPECT_EQ(h->transform()->childCount(), 3);
  EXPECT_FALSE(first) << "the template was first in the row";
  ASSERT_TRUE(h->template_);
  EXPECT_EQ(h->template_, h->transform()->GetChild(0));
  EXPECT_EQ(Along(*h, 2), (std::vector<float>{-1, 0, 1}));

  // Growing again after the template was replaced shows that the new one can be copied; five at
  // interval 1 run from -2 to 2.
  h->Num = 5;
  world.RunFrames(1);
  EXPECT_EQ(h->transform()->childCount(), 5);
  EXPECT_EQ(Along(*h, 2), (std::vector<float>{-2, -1, 0, 1, 2}));
}

// The template is the child named sub_obstacle_name, given an obstacle when
// it has none; disabling the helper logs it.
TEST_F(RowTest, AnExistingTemplateIsUsedAndDisablingIsLogged) {
  auto go = engine::GameObject::Create("Row");
  auto sub = Child(go, "Sub_Obstacle");
  // The height of 0.5 tells the template from its copies: the layout along x leaves it alone, and
  // a copy does not take it over.
  sub->transform()->set_localPosition({0, 0.5f, 7});
  auto helper = go->AddComponent<MultiObstacleHelper>();
  // Checked before any frame has run, so adding the helper is enough to find the template and give
  // it a carving obstacle.
  EXPECT_EQ(helper->template_, sub->transformRef());
  ASSERT_TRUE(sub->GetComponent<NavMeshObstacle>());
  EXPECT_TRUE(sub->GetComponent<NavMeshObstacle>()->carving);
  helper->Num = 2;
  world.RunFrames(1);
  ASSERT_EQ(go->transform()->childCount(), 2);
  EXPECT_FLOAT_EQ(go->transform()->GetChild(1)->localPosition().y, 0) << "copies start at the origin";
  EXPECT_FLOAT_EQ(go->transform()->GetChild(0)->localPosition().y, 0.5f);
  EXPECT_EQ(Along(*helper, 0), (std::vector<float>{-0.5f, 0.5f}));
  // Emptied first, so the count below covers only what disabling writes.
  world.log().Clear();
  helper->set_enabled(false);
  EXPECT_EQ(world.log().Count("MultiObstacleHelper : OnDisable!!"), 1u);
}

}  // namespace
}  // namespace OmbrelClient::Character
