#include <gtest/gtest.h>

#include "core/bases/NewMono.h"
#include "core/text/NotFoundException.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "engine/test/World.h"

namespace {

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
  EXPECT_EQ(mono->getChild("X"), deep);
  EXPECT_EQ(mono->getChild("Holder"), holder) << "the object itself is searched first";

  // The cache answers later calls, even after the child was renamed or destroyed.
  deep->set_name("renamed");
  EXPECT_EQ(mono->getChild("X"), deep);
  engine::DestroyImmediate(deep);
  EXPECT_EQ(mono->getChild("X"), nullptr) << "no new search: the other X is not taken";
}

TEST_F(NewMonoTest, GetChildSearchesActiveDescendantsOnly) {
  auto hidden = Child(holder, "Hidden");
  hidden->SetActive(false);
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
  EXPECT_EQ(leaf->getComponentInParent<Marker>(), added) << "the nearest ancestor's";
  engine::DestroyImmediate(added);
  EXPECT_EQ(leaf->getComponentInParent<Marker>(), onRoot);
}

TEST_F(NewMonoTest, TransOfAComponentWhoseObjectIsGone) {
  engine::DestroyImmediate(holder);
  EXPECT_FALSE(mono->trans());
}

}  // namespace
