// The toolkit's add-child and child search, and widget fields set from templates.
#include <gtest/gtest.h>

#include "engine/base/TypeRegistry.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "engine/test/World.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UITools.h"

namespace engine {
namespace {

TEST(UiTools, AddChildClonesTheTemplateUnderTheParentAtTheOriginOnTheParentsLayer) {
  test::World world;
  auto parent = GameObject::Create("Root");
  parent->set_layer(5);
  auto prefab = GameObject::CreateTemplate("Window");
  prefab->transform()->set_localPosition(Vector3(10, 20, 30));
  prefab->transform()->set_localScale(Vector3(3, 3, 3));
  auto label = GameObject::CreateTemplate("Title");
  label->transform()->SetParent(prefab->transform(), false);
  label->AddComponent<UILabel>()->text = "hello";

  auto child = UITools::AddChild(parent, prefab);
  ASSERT_TRUE(child);
  EXPECT_EQ(child->transform()->parent(), parent->transformRef());
  EXPECT_EQ(child->transform()->localPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(child->transform()->localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(child->layer(), 5);
  EXPECT_TRUE(child->activeInHierarchy());

  child->transform()->Find("Title")->gameObject()->SetActive(false);
  auto found = UITools::FindInChild<UILabel>(child, "Title");
  ASSERT_TRUE(found) << "inactive children are searched too";
  EXPECT_EQ(found->text, "hello");
  EXPECT_FALSE(UITools::FindInChild<UILabel>(child, ""));
  EXPECT_FALSE(UITools::FindInChild<UILabel>(child, "Missing"));
  EXPECT_FALSE(UITools::AddChild(parent, Ref<GameObject>()));
  EXPECT_EQ(UITools::AddChild(parent)->transform()->parent(), parent->transformRef());
}

TEST(UiTools, TemplatesSetWidgetAndPanelFieldsByName) {
  test::World world;
  auto go = GameObject::Create("Panel");
  auto panel = go->AddComponent(std::string_view("UIPanel")).As<UIPanel>();
  ASSERT_TRUE(panel) << "the toolkit's kinds are known by short name";
  auto* info = TypeRegistry::Of(*panel);
  info->FindField("renderQueue")->set(panel.raw(), Variant(1));
  info->FindField("startingRenderQueue")->set(panel.raw(), Variant(4001));
  EXPECT_EQ(panel->renderQueue, UIPanel::RenderQueue::StartAt);
  auto label = go->AddComponent<UILabel>();
  label->depth = 3;
  EXPECT_EQ(label->drawCallRenderQueue(), 4001);
  EXPECT_EQ(TypeRegistry::Of(*label)->FindField("depth")->get(label.raw()).as<int32_t>(), 3) << "inherited widget field";
}

TEST(UiWidgets, TheSliderClampsItsValueAndReportsOnlyChanges) {
  test::World world;
  auto slider = GameObject::Create("Progress")->AddComponent<UISlider>();
  int changes = 0;
  slider->onChange.Add([&] { ++changes; });
  struct Case {
    float set, value;
    int changes;
  };
  const Case cases[] = {{0.25f, 0.25f, 1}, {0.25f, 0.25f, 1}, {-3, 0, 2}, {7, 1, 3}, {1, 1, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    slider->set_value(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.value);
    EXPECT_EQ(changes, c.changes);
  }
  TypeRegistry::Of(*slider)->FindField("value")->set(slider.raw(), Variant(0.5));
  EXPECT_FLOAT_EQ(slider->value(), 0.5f) << "templates set it through the same clamp";
}

}  // namespace
}  // namespace engine
