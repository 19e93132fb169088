/*
 * Exercises NewMono on a component attached to Holder, a child of Root. The cases cover lookup by
 * name and its lasting cache, conversions between time and frames, component lookups on the object
 * and its ancestors, and the debug text's placement. A shared template runs the same
 * destroy-and-refetch sequence on several cached getters, passed as member function pointers.
 */
#include <gtest/gtest.h>

#include "core/bases/NewMono.h"
#include "core/text/NotFoundException.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/GUI.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "engine/test/World.h"

namespace {

// Carries no data; it gives the lookups a type that no other fixture component matches.
struct Marker : engine::Behaviour {};

class NewMonoTest : public ::testing::Test {
 protected:
  engine::test::World world;
  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::GameObject> holder;
  engine::Ref<NewMono> mono;

  void SetUp() override {
    root = engine::GameObject::Create("Root");
    holder = Child(root, "Holder");
    mono = holder->AddComponent<NewMono>();
  }
  static engine::Ref<engine::GameObject> Child(const engine::Ref<engine::GameObject>& parent, std::string name) {
    auto go = engine::GameObject::Create(std::move(name));
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }
};

TEST_F(NewMonoTest, GetChildFindsTheFirstMatchDepthFirstAndKeepsIt) {
  auto a = Child(holder, "A");
  auto deep = Child(a, "X");      // met first: depth-first below A
  auto second = Child(holder, "X");
  // The walk goes Holder, A, the X under A, then the X beside A, so deep wins over the shallower
  // second.
  EXPECT_EQ(mono->getChild("X"), deep);
  EXPECT_EQ(mono->getChild("Holder"), holder) << "the object itself is searched first";

  // The cache answers later calls, even after the child was renamed or destroyed.
  deep->set_name("renamed");
  // The cache is keyed by the name that was asked for, so the rename does not affect the hit.
  EXPECT_EQ(mono->getChild("X"), deep);
  engine::DestroyImmediate(deep);
  EXPECT_EQ(mono->getChild("X"), nullptr) << "no new search: the other X is not taken";
}

TEST_F(NewMonoTest, GetChildSearchesActiveDescendantsOnly) {
  auto hidden = Child(holder, "Hidden");
  hidden->SetActive(false);
  // Caught by hand rather than with EXPECT_THROW because the text is compared too. The failed
  // search leaves nothing in the cache.
  try {
    mono->getChild("Hidden");
    FAIL() << "an inactive child is not found";
  } catch (const NotFoundException& e) {
    // Both names padded on the right to 15 characters; the first is the parent's.
    EXPECT_EQ(e.errInfo, "Root           's child gameObject:Hidden          is not found!");
  }
  EXPECT_THROW(mono->getChild("Nowhere"), NotFoundException);
}

TEST_F(NewMonoTest, TimeAndFrames) {
  EXPECT_EQ(NewMono::time2Frame(0.5f, 30), 15);
  // Just past 15 frames; rounding to nearest would give 15 here.
  EXPECT_EQ(NewMono::time2Frame(0.51f, 30), 16);
  EXPECT_EQ(NewMono::time2Frame(0.0f, 30), 0);
  EXPECT_FLOAT_EQ(NewMono::frame2Time(15, 30), 0.5f);
  EXPECT_FLOAT_EQ(NewMono::frame2Time(1, 4), 0.25f);
}

TEST_F(NewMonoTest, ComponentLookups) {
  EXPECT_EQ(mono->trans().raw(), holder->transform());
  EXPECT_FALSE(mono->getComponent<Marker>(false));
  auto added = mono->getComponent<Marker>(true);
  ASSERT_TRUE(added);
  EXPECT_EQ(mono->getComponent<Marker>(true), added) << "added only when missing";
  EXPECT_EQ(holder->GetComponents<Marker>().size(), 1u);

  auto onRoot = root->AddComponent<Marker>();
  auto leaf = Child(holder, "Leaf")->AddComponent<NewMono>();
  // The walk starts at Leaf, which has no Marker, and stops at Holder before reaching Root.
  EXPECT_EQ(leaf->getComponentInParent<Marker>(), added) << "the nearest ancestor's";
  engine::DestroyImmediate(added);
  // getComponentInParent keeps no cache, so with Holder's Marker destroyed the same walk continues
  // one parent further.
  EXPECT_EQ(leaf->getComponentInParent<Marker>(), onRoot);
}

// Each cached component: the object's own when it has one, added when it
// has none, kept while it lives and fetched again once it is gone.
template <class T>
void CheckCache(NewMono& mono, engine::GameObject& go, engine::Ref<T> (NewMono::*read)()) {
  // Taken before the first read, since that read may itself add the component.
  const size_t before = go.GetComponents<T>().size();
  auto first = (mono.*read)();
  ASSERT_TRUE(first);
  EXPECT_EQ(go.GetComponents<T>().size(), before == 0 ? 1u : before) << "added only when missing";
  EXPECT_EQ((mono.*read)(), first) << "cached";
  // first still holds its Ref to the destroyed component, so the comparison below can tell old
  // from new.
  engine::DestroyImmediate(first);
  auto again = (mono.*read)();
  ASSERT_TRUE(again) << "a gone component is fetched again";
  EXPECT_NE(again, first);
}

TEST_F(NewMonoTest, CachedComponentsAreAddedWhenMissingAndFetchedAgainWhenGone) {
  auto own = holder->AddComponent<engine::Rigidbody>();
  // This read also fills the cache, so the rb check below starts with one body and expects the
  // count to stay 1.
  EXPECT_EQ(mono->rb(), own) << "the object's own body";
  {
    SCOPED_TRACE("audioSource");
    CheckCache<engine::AudioSource>(*mono, *holder, &NewMono::audioSource);
  }
  {
    SCOPED_TRACE("anim");
    CheckCache<engine::Animation>(*mono, *holder, &NewMono::anim);
  }
  {
    SCOPED_TRACE("mator");
    CheckCache<engine::Animator>(*mono, *holder, &NewMono::mator);
  }
  {
    SCOPED_TRACE("rb");
    CheckCache<engine::Rigidbody>(*mono, *holder, &NewMono::rb);
  }
  {
    SCOPED_TRACE("rd");
    CheckCache<engine::Renderer>(*mono, *holder, &NewMono::rd);
  }
}

// 200 x 100 screen, a 90-degree main camera at the origin: the object at
// (1, 0.5, 1) is at screen (150, 75), so a 41 x 21 area starts at
// (150 - 20, 100 - 75 - 10).
TEST_F(NewMonoTest, GuiLogCentresItsTextOnTheObjectsScreenPosition) {
  engine::Screen::SetResolution(200, 100, false);
  holder->transform()->set_position(engine::Vector3(1, 0.5f, 1));
  mono->guiLog(41, 21, engine::Variant(7));
  world.RunFrames(1);
  EXPECT_TRUE(engine::GUI::LastDrawn().empty() || engine::GUI::LastDrawn().back().kind != "TextArea")
      << "no main camera, nothing drawn";

  auto camGo = engine::GameObject::Create("Main");
  camGo->set_tag("MainCamera");
  // At 90 degrees the view's half-height equals the depth: at z = 1, y = 0.5 lies halfway up from
  // the centre, 50 + 25 = 75; the 2:1 aspect puts x = 1 halfway across the right half, 100 + 50 =
  // 150.
  camGo->AddComponent<engine::Camera>()->fieldOfView = 90.0f;
  mono->guiLog(41, 21, engine::Variant(7));
  const auto drawn = engine::GUI::LastDrawn();
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back().kind, "TextArea");
  EXPECT_EQ(drawn.back().label, "7");
  EXPECT_NEAR(drawn.back().position.x, 130.0f, 1e-3);
  EXPECT_NEAR(drawn.back().position.y, 15.0f, 1e-3);
  EXPECT_FLOAT_EQ(drawn.back().position.width, 41.0f);
  EXPECT_FLOAT_EQ(drawn.back().position.height, 21.0f);
}

TEST_F(NewMonoTest, TransOfAComponentWhoseObjectIsGone) {
  engine::DestroyImmediate(holder);
  // trans() has not run before in this test, so there is no earlier cached transform to answer it.
  EXPECT_FALSE(mono->trans());
}

}  // namespace
